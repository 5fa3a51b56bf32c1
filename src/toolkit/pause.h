// A pause that takes no window message: input waits in the queue meanwhile.
#pragma once

namespace tk {

// Sleeps in steps of 20 ms until at least `milliseconds` have passed.
void Pause(unsigned milliseconds);

}  // namespace tk
