// The size of an autosized label.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// Height of a label for its font size: size + 16, or size + 12 for sizes
// below 12 when the label is first defined; a later value always gives + 16.
int LabelHeight(int fontSize, bool atDefinition);

// Width of the label's text in its font (an "&" marks a mnemonic and takes
// no room), plus one blank when the text is bold and a visual theme is on.
int LabelWidth(HFONT font, const std::string& text, bool bold, bool themed);

}  // namespace tk
