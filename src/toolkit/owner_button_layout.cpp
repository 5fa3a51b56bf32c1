// Geometry and colours of the owner-drawn button in each of its states.
#include "toolkit/owner_button_layout.h"

namespace tk {

static RECT Deflate(RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

OwnerButtonLayout LayOutOwnerButton(const RECT& item, bool focused, bool pressed) {
  OwnerButtonLayout l{};
  l.blackFrame = focused;
  // Item {0, 0, 80, 26} while focused: edge {1, 1, 79, 25}, highlight {2, 2, 78, 24}, face {3, 3,
  // 77, 23}. Without focus, the face is {2, 2, 78, 24}.
  RECT edge = focused ? Deflate(item, 1) : item;  // the edge moves in by the black frame
  l.darkShadowFrame = edge;
  l.highlightFrame = Deflate(edge, 1);
  l.face = Deflate(edge, 2);
  l.captionArea = l.face;
  // Only the left and top move, so the centred caption shifts by half of that.
  if (pressed) {
    l.captionArea.left += 2;
    l.captionArea.top += 1;
  }
  l.focusRectangle = focused || pressed;
  // Always 3 in from the item: on the face's edge when focused, one pixel inside the face
  // otherwise.
  l.focusRect = Deflate(item, 3);
  return l;
}

// Rounds to the nearest: 200 gives 19450 / 100 = 194, and 255 gives 247.
static int Scaled97(int c) { return (c * 97 + 50) / 100; }

Rgb PressedFace(Rgb face) { return Rgb{Scaled97(face.red), Scaled97(face.green), Scaled97(face.blue)}; }

std::vector<std::string> CaptionLines(const std::string& caption) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    // "a\r\nb" gives "a" and "b"; an empty caption gives one empty line; a trailing CR LF adds an
    // empty last line; a lone LF does not split.
    size_t brk = caption.find("\r\n", start);
    lines.push_back(caption.substr(start, brk == std::string::npos ? std::string::npos : brk - start));
    if (brk == std::string::npos) break;
    start = brk + 2;
  }
  return lines;
}

}  // namespace tk
