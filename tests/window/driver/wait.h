// Bounded waiting for window tests: every wait in a test ends, and says so.
#pragma once
#include <chrono>
#include <functional>

namespace driver {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// Long enough for a program start under a warm wineserver, short enough that
// a missing window fails the test quickly.
inline constexpr Millis kDefaultTimeout{5000};
inline constexpr Millis kPollInterval{20};

// How long a bounded wait for the program really waits: `timeout` as the
// test names it, times the environment's slowdown (platform.h), so a wait
// holds where the CPU is emulated too. A wait ends as soon as its condition
// holds, so only a failing test waits longer. A pause that shows nothing
// happened in a while is Pause(Patient(...)).
Millis Patient(Millis timeout);

// Polls `done` every kPollInterval until it returns true (true) or
// Patient(`timeout`) has passed (false). `done` is always asked at least once, and once more
// after the deadline, so a zero timeout is a plain check.
bool WaitUntil(const std::function<bool()>& done, Millis timeout = kDefaultTimeout);

// Sleeps for `duration`; for the rare wait that has nothing to poll
// (e.g. "nothing else arrives within 300 ms").
void Pause(Millis duration);

}  // namespace driver
