// Geometry and colours of the owner-drawn button in each of its states.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/colour.h"

namespace tk {

struct OwnerButtonLayout {
  bool blackFrame;        // the outermost pixel row, while focused
  RECT darkShadowFrame;   // outer frame of the two-tone edge
  RECT highlightFrame;    // inner frame of the two-tone edge
  RECT face;              // filled with the face colour
  RECT captionArea;       // the caption lines are centred in here
  bool focusRectangle;    // a dotted rectangle while focused or pressed
  RECT focusRect;
};

OwnerButtonLayout LayOutOwnerButton(const RECT& item, bool focused, bool pressed);

// Face colour while pressed: each component x 97 / 100, to the nearest.
Rgb PressedFace(Rgb face);

// The caption's lines (separated by CR LF).
std::vector<std::string> CaptionLines(const std::string& caption);

}  // namespace tk
