// Painting the owner-drawn button: never by the visual theme, no hot-tracking.
#pragma once
#include <windows.h>

#include <string>

#include "toolkit/colour.h"

namespace tk {

void PaintOwnerButton(const DRAWITEMSTRUCT& item, const std::string& caption, HFONT font,
                      Rgb face, Rgb text);

}  // namespace tk
