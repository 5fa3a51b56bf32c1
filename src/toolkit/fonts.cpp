// Fonts by face name and size in points.
#include "toolkit/fonts.h"

#include "toolkit/gdi_handles.h"

namespace tk {

int FontPixelHeight(int points, int dotsPerInch) {
  return MulDiv(points, dotsPerInch, 72);  // MulDiv rounds to the nearest
}

int ScreenDotsPerInch() {
  ScopedGetDC screen(nullptr);
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

HFONT CreatePointFont(const std::string& face, int points, bool bold) {
  // A negative height asks for the character height, not the cell height.
  return CreateFontA(-FontPixelHeight(points, ScreenDotsPerInch()), 0, 0, 0,
                     bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

}  // namespace tk
