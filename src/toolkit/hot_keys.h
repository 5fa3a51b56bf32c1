// System hot keys of the toolkit's windows. Every hot key of the program is
// given up whenever one of its windows is deactivated, and a window's own
// are registered again when that window itself receives the focus, so a hot
// key never takes a key from another program that is in front.
#pragma once
#include "toolkit/window_registry.h"

namespace tk {

int NewHotKeyId();
void RegisterHotKeysOf(Window& window);
void UnregisterAllHotKeys();
// A WM_HOTKEY for the window: runs the action while the window is active.
void RunHotKey(Window& window, int id);

}  // namespace tk
