// Screen pixel colours, as the user sees them (what was painted, exactly).
#pragma once
#include <windows.h>

#include <string>

namespace driver {

// GetPixel on the screen DC; CLR_INVALID outside the screen.
COLORREF ScreenPixel(int x, int y);
// The pixel at (x, y) of `window`'s client area.
COLORREF ClientPixel(HWND window, int x, int y);
// "RGB(r, g, b)" for failure messages.
std::string ColorText(COLORREF color);

}  // namespace driver
