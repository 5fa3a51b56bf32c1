// Reading screen pixels.
#include "driver/pixels.h"

#include <cstdio>

namespace driver {

COLORREF ScreenPixel(int x, int y) {
  HDC screen = ::GetDC(nullptr);
  // A failed GetDC gives CLR_INVALID, the same value GetPixel gives off the screen, so callers
  // test only one value.
  if (!screen) return CLR_INVALID;
  const COLORREF color = ::GetPixel(screen, x, y);
  ::ReleaseDC(nullptr, screen);
  return color;
}

COLORREF ClientPixel(HWND window, int x, int y) {
  POINT p{x, y};
  ::ClientToScreen(window, &p);
  return ScreenPixel(p.x, p.y);
}

std::string ColorText(COLORREF color) {
  if (color == CLR_INVALID) return "CLR_INVALID";
  char buffer[40];
  // The macros pick the red, green and blue bytes out of the COLORREF.
  std::snprintf(buffer, sizeof buffer, "RGB(%u, %u, %u)", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return buffer;
}

}  // namespace driver
