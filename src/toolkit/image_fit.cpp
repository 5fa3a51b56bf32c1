// Where a picture goes inside an image control.
#include "toolkit/image_fit.h"

namespace tk {

RECT FitImage(int W, int H, int w, int h) {
  // A bitmap with no width or height gives an empty rectangle, and the divisions below never
  // divide by zero.
  if (w <= 0 || h <= 0) return RECT{0, 0, 0, 0};
  const int widthAtFullHeight = (w * H) / h;
  int drawnWidth, drawnHeight;
  // Control 200 x 100, bitmap 400 x 100: full height would need width 400, so the width is 200 and
  // the height 50, giving {0, 25, 200, 75}.
  if (W < widthAtFullHeight) {
    drawnWidth = W;
    drawnHeight = (h * W) / w;
  } else {
    drawnWidth = widthAtFullHeight;
    drawnHeight = H;
  }
  const int left = (W - drawnWidth) / 2, top = (H - drawnHeight) / 2;
  return RECT{left, top, left + drawnWidth, top + drawnHeight};
}

}  // namespace tk
