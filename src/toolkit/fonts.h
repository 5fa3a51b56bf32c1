// Fonts by face name and size in points.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// Character height in pixels for a size in points: size x dpi / 72, rounded.
int FontPixelHeight(int points, int dotsPerInch);

// The screen's vertical logical pixels per inch.
int ScreenDotsPerInch();

// A regular or bold font (no italic, underline or strike-out, default
// character set) whose character height follows FontPixelHeight.
HFONT CreatePointFont(const std::string& face, int points, bool bold);

}  // namespace tk
