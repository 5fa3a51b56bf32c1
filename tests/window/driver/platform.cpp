// The test environment's word on the platform (see platform.h).
#include "driver/platform.h"

#include <windows.h>

namespace driver {

bool CpuIsEmulated() {
  char value[64];
  const DWORD length = GetEnvironmentVariableA("ZELVAN_CPU_EMULATOR", value, sizeof value);
  return length > 0 && length < sizeof value;
}

}  // namespace driver
