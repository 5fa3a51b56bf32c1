// Fonts by face name and size in points.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// Character height in pixels for a size in points: size x dpi / 72, rounded.
int FontPixelHeight(int points, int dotsPerInch);

// The screen's vertical logical pixels per inch. Asked of the screen once:
// it stays the same while the program runs.
int ScreenDotsPerInch();

// A regular or bold font (no italic, underline or strike-out, default
// character set) whose character height follows FontPixelHeight. The caller
// owns it.
HFONT CreatePointFont(const std::string& face, int points, bool bold);

// The one font of that face (compared without regard to case), size and
// weight that every control shares: made at its first use, it lives as long
// as the program, so nobody deletes it.
HFONT SharedPointFont(const std::string& face, int points, bool bold);

}  // namespace tk
