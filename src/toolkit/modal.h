// Modal windows: while one is shown every other window of the program is
// disabled and the caller waits in a nested message loop on the GUI thread.
#pragma once
#include "toolkit/window_registry.h"

namespace tk {

// Shows the modal window and returns once it has been destroyed.
void RunModalWindow(Window& window);

// Ends the modal state: every window enabled again, the owner focused (and
// with that activated), then the modal window destroyed.
void CloseModalWindow(Window& window);

}  // namespace tk
