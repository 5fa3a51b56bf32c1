// Modal windows.
#include "toolkit/modal.h"

#include "toolkit/activation.h"

namespace tk {

// Every registered window but `except`, its owner included.
static void EnableOtherWindows(const Window& except, bool enable) {
  for (auto& w : AllWindows())
    if (w.get() != &except) EnableWindow(w->hwnd, enable);
}

void RunModalWindow(Window& window) {
  const HWND hwnd = window.hwnd;
  EnableOtherWindows(window, false);
  // Enabled explicitly, because EnableOtherWindows leaves the modal window as it was.
  EnableWindow(hwnd, TRUE);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  SetActiveWindow(hwnd);
  // The loop ends once the handle is no longer valid, that is after DestroyWindow in
  // CloseModalWindow.
  RunMessageLoop([hwnd] { return !IsWindow(hwnd); });
}

void CloseModalWindow(Window& window) {
  const HWND hwnd = window.hwnd, owner = window.owner;
  // Enabling comes first because a disabled owner cannot take the focus.
  for (auto& w : AllWindows()) EnableWindow(w->hwnd, TRUE);
  if (owner) SetFocus(owner);
  DestroyWindow(hwnd);
}

}  // namespace tk
