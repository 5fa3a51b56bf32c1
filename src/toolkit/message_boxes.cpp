// The toolkit's standard message boxes.
#include "toolkit/message_boxes.h"

#include <windows.h>

namespace tk {

namespace {

// Added to every style that ShowBox is given.
constexpr UINT kAlwaysOnTop = MB_SYSTEMMODAL | MB_TOPMOST;

int ShowBox(const std::string& text, const std::string& title, UINT style) {
  MSGBOXPARAMSA params{};
  params.cbSize = sizeof params;
  // The box's owner is whatever window is active at the moment it opens; null when the thread has
  // none.
  params.hwndOwner = GetActiveWindow();
  params.lpszText = text.c_str();
  params.lpszCaption = title.c_str();
  params.dwStyle = style | kAlwaysOnTop;
  // The result is the ID of the pressed button, such as IDYES.
  return MessageBoxIndirectA(&params);
}

}  // namespace

void MSGSTOP(const std::string& text, const std::string& title) { ShowBox(text, title, MB_OK | MB_ICONSTOP); }

void MSGINFO(const std::string& text, const std::string& title) {
  ShowBox(text, title, MB_OK | MB_ICONINFORMATION);
}

void MSGBOX(const std::string& text) { ShowBox(text, "", MB_OK); }

bool MSGYESNO(const std::string& text, const std::string& title) {
  // IDNO, and 0 when the box cannot be shown, both give false.
  return ShowBox(text, title, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

}  // namespace tk
