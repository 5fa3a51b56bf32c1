// Painting the owner-drawn button.
#include "toolkit/owner_button.h"

#include "toolkit/gdi_handles.h"
#include "toolkit/owner_button_layout.h"

namespace tk {

static void Frame(HDC dc, const RECT& r, HBRUSH brush) { FrameRect(dc, &r, brush); }

void PaintOwnerButton(const DRAWITEMSTRUCT& item, const std::string& caption, HFONT font,
                      Rgb face, Rgb text) {
  HDC dc = item.hDC;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const OwnerButtonLayout l = LayOutOwnerButton(item.rcItem, focused, pressed);

  // The frames go from the outside in, and the face is filled inside them.
  if (l.blackFrame) Frame(dc, item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Frame(dc, l.darkShadowFrame, GetSysColorBrush(COLOR_3DDKSHADOW));
  Frame(dc, l.highlightFrame, GetSysColorBrush(COLOR_3DHILIGHT));
  // Pressed face: a component of 200 becomes 194. The brush is deleted when faceBrush leaves
  // scope.
  ScopedBrush faceBrush(CreateSolidBrush((pressed ? PressedFace(face) : face).ToColorRef()));
  FillRect(dc, &l.face, faceBrush.get());

  // The font stays selected until the function returns and is then swapped back out.
  ScopedSelect selectFont(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text.ToColorRef());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const auto lines = CaptionLines(caption);
  const int lineHeight = metrics.tmHeight;
  const RECT& area = l.captionArea;
  // The block of lines is centred vertically: a 20-pixel area with two 16-pixel lines gives top =
  // area.top + (20 - 32) / 2 = area.top - 6, and DT_NOCLIP lets the overflow show.
  int top = area.top + ((area.bottom - area.top) - lineHeight * static_cast<int>(lines.size())) / 2;
  for (const auto& line : lines) {
    // Each line is centred horizontally in its own row, one text height tall.
    RECT lineRect{area.left, top, area.right, top + lineHeight};
    DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &lineRect,
              DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    top += lineHeight;
  }
  // Drawn last, over the face and the caption.
  if (l.focusRectangle) DrawFocusRect(dc, &l.focusRect);
}

}  // namespace tk
