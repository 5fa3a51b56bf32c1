// The input box: a modal window asking for one line of text.
#pragma once
#include <string>

namespace tk {

// Shows `prompt` above a one-line field holding `startText` (which has the
// focus), centred on the screen, modal over the program's windows. "U redu"
// gives the field's text exactly as it stands; "Prekid", Esc and the close
// box give "". At most 255 characters can be typed.
std::string INPUTBOX(const std::string& prompt, const std::string& title, const std::string& startText);

}  // namespace tk
