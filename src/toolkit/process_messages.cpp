// Catching up on the GUI thread's queue in the middle of a long step.
#include "toolkit/process_messages.h"

#include <windows.h>

namespace tk {

void PROCESSMESSAGES() {
  bool quitTaken = false;
  int exitCode = 0;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Re-posting at once would hand it straight back to this loop: keep
      // it until the queue is empty.
      quitTaken = true;
      exitCode = static_cast<int>(msg.wParam);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (quitTaken) PostQuitMessage(exitCode);
}

}  // namespace tk
