// System hot keys of the toolkit's windows.
#include "toolkit/hot_keys.h"

namespace tk {

int NewHotKeyId() {
  static int next = 0x100;
  return next++;
}

void RegisterHotKeysOf(Window& window) {
  for (const auto& k : window.hotKeys) RegisterHotKey(window.hwnd, k.id, k.modifiers, k.virtualKey);
}

void UnregisterAllHotKeys() {
  for (auto& w : AllWindows())
    for (const auto& k : w->hotKeys) UnregisterHotKey(w->hwnd, k.id);
}

void RunHotKey(Window& window, int id) {
  // The system reports a hot key whichever window is in front; it acts only
  // while its own window is the active one.
  if (GetActiveWindow() != window.hwnd) return;
  for (const auto& k : window.hotKeys)
    if (k.id == id && k.action) {
      EventWindowScope event(window.def.name);
      auto action = k.action;  // the action may release the window
      action();
      return;
    }
}

}  // namespace tk
