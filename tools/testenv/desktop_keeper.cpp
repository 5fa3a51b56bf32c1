// Keeps the test prefix's virtual desktop open for a whole suite run.
//
// Wine closes its virtual desktop a moment after the last window on it is
// gone, and the next program that needs one starts the desktop process
// anew, handing it its own standard error. Started by a test, that process
// holds CTest's output pipe open long after the test has ended, and CTest
// waits for it. tools/testenv/inside starts this program once, before any
// test, with its output going nowhere; its message-only window (never
// enumerated, never broadcast to) keeps the desktop alive until the suite's
// wineserver ends it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  HWND keeper = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!keeper) return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
