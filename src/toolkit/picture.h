// Pictures for image controls.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// A bitmap of exactly width x height in the button-face colour with the named
// bitmap (a resource of the program, failing that a file) fitted into it.
// Null when the bitmap can be found neither way.
HBITMAP MakeFittedPicture(const std::string& name, int width, int height);

}  // namespace tk
