// The launcher's own yes/no question, in a modal window over the main window.
#include "zelvan/question_window.h"

#include <windows.h>

#include "toolkit/activation.h"
#include "toolkit/properties.h"
#include "toolkit/routine_trace.h"
#include "toolkit/window_definition.h"
#include "zelvan/main_window.h"

namespace {

constexpr char kQuestionWindow[] = "Winizlaz";
constexpr char kNoButton[] = "btnne";
constexpr int kOffsetX = 60, kOffsetY = 110;  // from Win1's outer top-left
constexpr int kWidth = 320, kHeight = 150;
const tk::Rgb kBackground{252, 252, 252};
const tk::Rgb kPanelOutline{100, 100, 100};
const tk::Rgb kPanelFill{200, 200, 200};

tk::ControlDef Button(const char* name, int col, const char* caption, std::function<void()> action) {
  tk::ControlDef d = tk::ControlAt(name, col, 100, 60, 28, caption);
  d.fontName = "Arial";
  d.fontSize = 9;
  d.action = std::move(action);
  return d;
}

void ReleaseThisWindow() { tk::DOMETHOD(tk::THISWINDOW(), "", "release"); }

}  // namespace

bool PITANJE_DANE(const std::string& question) {
  TK_ROUTINE("PITANJE_DANE");
  bool answer = false;

  tk::WindowDef win;
  win.name = kQuestionWindow;
  win.title = "Izlaz";  // never shown: no caption bar, no taskbar button
  // Placed from the main window as it stands now; not moved onto the screen.
  win.col = tk::GETPROPERTY(kMainWindow, "", "col").AsNumber() + kOffsetX;
  win.row = tk::GETPROPERTY(kMainWindow, "", "row").AsNumber() + kOffsetY;
  win.width = kWidth;
  win.height = kHeight;
  win.framed = false;
  win.backColor = kBackground;
  tk::_DEFINEMODALWINDOW(win, kMainWindow);

  tk::_DEFINEHOTKEY(0, VK_ESCAPE, ReleaseThisWindow);
  tk::DRAWROUNDRECT(RECT{0, 0, 318, 148}, 6, 6, kPanelOutline, kPanelFill);

  tk::_DEFINEIMAGE(tk::ControlAt("img1", 30, 30, 48, 48, "pitanje"));
  tk::ControlDef text = tk::ControlAt("lab1", 130, 30, 180, 45, question);
  text.fontName = kLauncherFontFace;
  text.fontSize = 12;
  text.backColor = kPanelFill;
  text.wrap = true;
  tk::_DEFINELABEL(text);
  tk::_DEFINEBUTTON(Button("btnda", 130, "&Da", [&answer] { answer = true; ReleaseThisWindow(); }));
  tk::_DEFINEBUTTON(Button(kNoButton, 210, "&Ne", [&answer] { answer = false; ReleaseThisWindow(); }));
  tk::_ENDWINDOW();

  tk::DOMETHOD(kQuestionWindow, kNoButton, "setfocus");
  tk::_ACTIVATEWINDOW(kQuestionWindow);  // returns once the window is destroyed
  return answer;
}
