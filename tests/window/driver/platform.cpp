// The test environment's word on the platform (see platform.h).
#include "driver/platform.h"

#include <windows.h>

#include <cstdlib>

namespace driver {

bool CpuIsEmulated() {
  char value[64];
  const DWORD length = GetEnvironmentVariableA("ZELVAN_CPU_EMULATOR", value, sizeof value);
  return length > 0 && length < sizeof value;
}

int Slowdown() {
  char value[16];
  const DWORD length = GetEnvironmentVariableA("ZELVAN_SLOWDOWN", value, sizeof value);
  if (length == 0 || length >= sizeof value) return 1;
  const int factor = std::atoi(value);
  return factor > 0 ? factor : 1;
}

}  // namespace driver
