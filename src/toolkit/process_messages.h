// Catching up on the GUI thread's queue in the middle of a long step.
#pragma once

namespace tk {

// Takes each message waiting in the calling thread's queue, for any of its
// windows, translates and dispatches it, until none is left. A WM_QUIT taken
// on the way is posted again before returning, so the message loop that
// owns the thread still ends.
void PROCESSMESSAGES();

}  // namespace tk
