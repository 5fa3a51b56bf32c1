// Activating windows and the message loops.
#include "toolkit/activation.h"

#include <windows.h>

#include "toolkit/hot_keys.h"
#include "toolkit/modal.h"
#include "toolkit/process_messages.h"
#include "toolkit/window_registry.h"

namespace tk {

void RunMessageLoop(const std::function<bool()>& ended) {
  MSG msg;
  while (!ended()) {
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the outer loop
      return;
    }
    HWND active = GetActiveWindow();
    if (IsToolkitWindow(active) && IsDialogMessageA(active, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

static void FocusFirstTabStopIfNone(Window& w) {
  HWND focus = GetFocus();
  if (focus && IsChild(w.hwnd, focus)) return;
  if (HWND first = GetNextDlgTabItem(w.hwnd, nullptr, FALSE)) SetFocus(first);
}

void _ACTIVATEWINDOW(const std::string& name) {
  Window& w = WindowNamedOrFail(name);
  if (w.modal) {
    RunModalWindow(w);
    return;
  }
  const HWND hwnd = w.hwnd;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  PROCESSMESSAGES();
  if (Window* still = FindWindowOf(hwnd)) {
    if (auto init = still->def.onInit) init();
  }
  if (Window* still = FindWindowOf(hwnd)) FocusFirstTabStopIfNone(*still);
  RunMessageLoop([] { return false; });
  RELEASEALLWINDOWS();  // WM_QUIT: the program has nothing left to do
}

void RELEASEALLWINDOWS() {
  // The program defines no release handlers; the windows are not destroyed
  // one by one: the process ends at once.
  UnregisterAllHotKeys();
  ExitProcess(0);
}

}  // namespace tk
