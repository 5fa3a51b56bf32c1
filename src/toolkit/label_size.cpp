// The size of an autosized label.
#include "toolkit/label_size.h"

#include "toolkit/gdi_handles.h"

namespace tk {

int LabelHeight(int fontSize, bool atDefinition) {
  return fontSize + ((atDefinition && fontSize < 12) ? 12 : 16);
}

static int TextWidth(HDC dc, const std::string& text) {
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  return r.right - r.left;
}

int LabelWidth(HFONT font, const std::string& text, bool bold, bool themed) {
  if (text.empty()) return 0;  // an empty label takes no room, not even a blank
  ScopedGetDC screen(nullptr);
  ScopedSelect select(screen.get(), font);
  int width = TextWidth(screen.get(), text);
  if (bold && themed) {
    SIZE blank{};
    GetTextExtentPoint32A(screen.get(), " ", 1, &blank);
    width += blank.cx;
  }
  return width;
}

}  // namespace tk
