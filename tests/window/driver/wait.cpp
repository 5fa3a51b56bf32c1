// Bounded polling waits.
#include "driver/wait.h"

#include <windows.h>

#include "driver/platform.h"

namespace driver {

Millis Patient(Millis timeout) {
  // Slowdown() is read once, on the first call; e.g. 5000 ms with a slowdown of 4 waits 20000 ms.
  static const int slowdown = Slowdown();
  return timeout * slowdown;
}

bool WaitUntil(const std::function<bool()>& done, Millis timeout) {
  const auto deadline = Clock::now() + Patient(timeout);
  for (;;) {
    if (done()) return true;
    // A last check after the deadline catches a condition that came true during the final sleep.
    if (Clock::now() >= deadline) return done();
    ::Sleep(static_cast<DWORD>(kPollInterval.count()));
  }
}

void Pause(Millis duration) { ::Sleep(static_cast<DWORD>(duration.count())); }

}  // namespace driver
