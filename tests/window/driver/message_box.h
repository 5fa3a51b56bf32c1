// Message boxes (and other "#32770" dialogs) of the program under test:
// find by title, read the text, list and press the buttons by id (captions
// follow the locale: OK is "U redu" under hr_HR).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "driver/wait.h"

namespace driver {

inline constexpr char kDialogClass[] = "#32770";
inline constexpr int kMessageBoxTextId = 0xFFFF;

// Waits for a visible "#32770" window of `pid` titled exactly `title` ("" is
// an empty title); nullptr on time-out.
HWND WaitForMessageBox(DWORD pid, const std::string& title, Millis timeout = kDefaultTimeout);
// Any visible "#32770" window of `pid`, whatever its title; nullptr if none now.
HWND AnyMessageBoxOf(DWORD pid);
// The message: the static control with id 0xFFFF.
std::string MessageBoxText(HWND box);

struct DialogButton {
  int id = 0;
  std::string text;
  HWND hwnd = nullptr;
};
// The push buttons of a dialog, in creation order.
std::vector<DialogButton> ButtonsOf(HWND box);

enum class PressBy {
  kCommand,  // post WM_COMMAND(id, BN_CLICKED) to the dialog: no focus needed
  kClick,    // post BM_CLICK to the button: the button's own click path
};
// Presses button `id` of `box`. False when the box has no such button.
// Posted, so a button that opens another modal window cannot block the test.
bool PressDialogButton(HWND box, int id, PressBy how = PressBy::kCommand);

}  // namespace driver
