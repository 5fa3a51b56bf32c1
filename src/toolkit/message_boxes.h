// The toolkit's standard message boxes: system-modal, topmost, owned by the
// window that is active when they open (none at start-up).
#pragma once
#include <string>

namespace tk {

// Stop icon, OK.
void MSGSTOP(const std::string& text, const std::string& title = "Stop");
// Information icon, OK.
void MSGINFO(const std::string& text, const std::string& title = "Information");
// Empty title, OK alone, no icon.
void MSGBOX(const std::string& text);
// Question icon, Yes and No (in the language of Windows), Yes the default.
// True only for Yes.
bool MSGYESNO(const std::string& text, const std::string& title = "");

}  // namespace tk
