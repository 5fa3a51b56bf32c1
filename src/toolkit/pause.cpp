// A pause that takes no window message.
#include "toolkit/pause.h"

#include <windows.h>

namespace tk {

void Pause(unsigned milliseconds) {
  constexpr DWORD kStep = 20;
  const ULONGLONG start = GetTickCount64();
  while (GetTickCount64() - start < milliseconds) Sleep(kStep);
}

}  // namespace tk
