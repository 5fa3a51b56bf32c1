// Where a picture goes inside an image control: scaled with its aspect
// ratio kept and centred, the rest left in the button-face colour.
#pragma once
#include <windows.h>

namespace tk {

// Control of W x H, bitmap of w x h: the rectangle the bitmap is stretched into.
RECT FitImage(int controlWidth, int controlHeight, int bitmapWidth, int bitmapHeight);

}  // namespace tk
