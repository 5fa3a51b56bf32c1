// Message box inspection and button presses.
#include "driver/message_box.h"

#include "driver/window_query.h"

namespace driver {

HWND WaitForMessageBox(DWORD pid, const std::string& title, Millis timeout) {
  return WaitForTopWindow(pid, TopWindowQuery{title, std::string(kDialogClass), true}, timeout);
}

HWND AnyMessageBoxOf(DWORD pid) {
  const auto boxes = TopWindowsOf(pid, TopWindowQuery{std::nullopt, std::string(kDialogClass), true});
  // Of several matching windows, the first one TopWindowsOf returns.
  return boxes.empty() ? nullptr : boxes.front();
}

std::string MessageBoxText(HWND box) {
  HWND text = ::GetDlgItem(box, kMessageBoxTextId);
  // A box without a control of that id gives "", the same as an empty message.
  return text ? TextOf(text) : "";
}

std::vector<DialogButton> ButtonsOf(HWND box) {
  std::vector<DialogButton> buttons;
  for (HWND child : ChildrenOf(box)) {
    if (ClassOf(child) != "Button") continue;
    // BS_TYPEMASK keeps only the button type, so check boxes, radio buttons and group boxes, which
    // share the class "Button", are left out.
    const LONG_PTR kind = StyleOf(child) & BS_TYPEMASK;
    if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON) continue;
    buttons.push_back(DialogButton{ControlIdOf(child), TextOf(child), child});
  }
  return buttons;
}

bool PressDialogButton(HWND box, int id, PressBy how) {
  HWND button = ::GetDlgItem(box, id);
  if (!button) return false;
  // Posting returns once the message is queued: true means queued, not that the button has acted.
  if (how == PressBy::kClick) return ::PostMessageA(button, BM_CLICK, 0, 0) != FALSE;
  // The same WM_COMMAND a button sends its parent when clicked: its id with BN_CLICKED, and its
  // own handle as lParam.
  return ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button)) != FALSE;
}

}  // namespace driver
