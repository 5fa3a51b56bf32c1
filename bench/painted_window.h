// The moment the benchmark counts as "main window shown and painted", one
// criterion for every program: a visible top-level window of the process
// with the expected caption whose client area, at a fixed spot, shows the
// button-face colour every window class here erases with (read back from the
// screen, so the paint has reached it), and neither the window nor any of
// its child windows with anything still waiting to be painted. Between runs
// the benchmark waits until that spot shows the desktop again, so a colour
// left by the previous program cannot count.
#pragma once
#include <windows.h>

#include <string>

namespace bench {

// The client-area spot read: left of the main window's button and below its
// logo, outside the question window that may open over it; plain background
// in both programs.
constexpr POINT kBackgroundSpot{20, 90};

// The process's visible top-level window with exactly this caption.
HWND FindShownWindow(DWORD processId, const std::string& caption);

// True when `hwnd` is shown and painted (see above); `screenSpot` receives
// the screen point read.
bool IsShownAndPainted(HWND hwnd, HDC screen, POINT* screenSpot);

// The colour the criterion waits for.
COLORREF PaintedColour();

}  // namespace bench
