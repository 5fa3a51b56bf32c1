// Colours as the toolkit takes them: an RGB triple of 0-255 components.
#pragma once
#include <windows.h>

namespace tk {

struct Rgb {
  int red = 0, green = 0, blue = 0;
  COLORREF ToColorRef() const { return RGB(red, green, blue); }
  bool operator==(const Rgb& o) const { return red == o.red && green == o.green && blue == o.blue; }
};

}  // namespace tk
