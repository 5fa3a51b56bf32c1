// Bounded polling waits.
#include "driver/wait.h"

#include <windows.h>

namespace driver {

bool WaitUntil(const std::function<bool()>& done, Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return done();
    ::Sleep(static_cast<DWORD>(kPollInterval.count()));
  }
}

void Pause(Millis duration) { ::Sleep(static_cast<DWORD>(duration.count())); }

}  // namespace driver
