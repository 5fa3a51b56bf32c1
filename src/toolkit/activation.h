// Activating windows and the message loops.
#pragma once
#include <functional>
#include <string>

namespace tk {

// Main window: shows it, dispatches what waits (so it is painted), runs its
// init event, puts the focus on its first tab stop when no control has it,
// and runs the message loop until the process ends. Modal window: shows it
// and waits in a nested loop until it has been destroyed.
void _ACTIVATEWINDOW(const std::string& name);

// Every message goes first to the active toolkit window's dialog keyboard
// handling, the rest is translated and dispatched; returns when ended() says
// so after a message, or when WM_QUIT arrives (which is posted again).
void RunMessageLoop(const std::function<bool()>& ended);

// The end of the program: release handlers, hot keys given up, ExitProcess(0).
[[noreturn]] void RELEASEALLWINDOWS();

}  // namespace tk
