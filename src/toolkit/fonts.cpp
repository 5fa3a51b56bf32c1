// Fonts by face name and size in points.
#include "toolkit/fonts.h"

#include <vector>

#include "toolkit/gdi_handles.h"

namespace tk {

int FontPixelHeight(int points, int dotsPerInch) {
  return MulDiv(points, dotsPerInch, 72);  // MulDiv rounds to the nearest
}

int ScreenDotsPerInch() {
  static const int dotsPerInch = [] {
    ScopedGetDC screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
  }();
  return dotsPerInch;
}

HFONT CreatePointFont(const std::string& face, int points, bool bold) {
  // A negative height asks for the character height, not the cell height.
  return CreateFontA(-FontPixelHeight(points, ScreenDotsPerInch()), 0, 0, 0,
                     bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

HFONT SharedPointFont(const std::string& face, int points, bool bold) {
  struct SharedFont {
    std::string face;
    int points;
    bool bold;
    HFONT font;
  };
  // A handful at most: the faces and sizes the program's windows name.
  static std::vector<SharedFont> fonts;
  for (const SharedFont& f : fonts)
    if (f.points == points && f.bold == bold && lstrcmpiA(f.face.c_str(), face.c_str()) == 0) return f.font;
  HFONT font = CreatePointFont(face, points, bold);
  if (font) fonts.push_back(SharedFont{face, points, bold, font});
  return font;
}

}  // namespace tk
