// The input box.
#include "toolkit/input_box.h"

#include <windows.h>

#include "toolkit/activation.h"
#include "toolkit/properties.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_definition.h"
#include "toolkit/window_registry.h"

namespace tk {

namespace {

// The box and its field are addressed by these names in the DOMETHOD and GETPROPERTY calls below.
constexpr char kBoxName[] = "_InputBox";
constexpr char kFieldName[] = "_InputBoxField";
constexpr int kMaxTyped = 255;
constexpr int kWidth = 360, kHeight = 150;  // outer size
constexpr int kMargin = 12;
// Field width: 360 - 2 x 12 - 6 = 330.
constexpr int kFieldRow = 36, kFieldWidth = kWidth - 2 * kMargin - 6, kFieldHeight = 22;
constexpr int kButtonRow = 72, kButtonWidth = 80, kButtonHeight = 26, kButtonGap = 10;

// The toolkit window that is active now: the box is modal over it.
std::string ActiveWindowName() {
  // Null when the active window is none of the toolkit's; the name is then empty.
  Window* w = FindWindowOf(GetActiveWindow());
  return w ? w->def.name : std::string();
}

// Releasing the box is what lets _ACTIVATEWINDOW in INPUTBOX return.
void Close() { DOMETHOD(kBoxName, "", "release"); }

}  // namespace

std::string INPUTBOX(const std::string& prompt, const std::string& title, const std::string& startText) {
  // The button actions write this by reference; they run inside _ACTIVATEWINDOW while this frame
  // is still alive. Esc and the close box leave it empty.
  std::string result;

  WindowDef win;
  win.name = kBoxName;
  win.title = title;
  win.width = kWidth;
  win.height = kHeight;
  _DEFINEMODALWINDOW(win, ActiveWindowName());

  _DEFINEHOTKEY(0, VK_ESCAPE, Close);
  _DEFINELABEL(ControlAt("_InputBoxPrompt", kMargin, kMargin, 0, 0, prompt));
  ControlDef field = ControlAt(kFieldName, kMargin, kFieldRow, kFieldWidth, kFieldHeight, startText);
  field.maxLength = kMaxTyped;
  _DEFINETEXTBOX(field);
  // OK at 12 + 330 - 160 - 10 = 172 and Cancel at 262, so Cancel ends at 342, the field's right
  // edge.
  const int okCol = kMargin + kFieldWidth - 2 * kButtonWidth - kButtonGap;
  ControlDef ok = ControlAt("_InputBoxOk", okCol, kButtonRow, kButtonWidth, kButtonHeight,
                          ToolkitText(kTextInputBoxOk));
  // The field is read before Close releases the box.
  ok.action = [&result] {
    result = GETPROPERTY(kBoxName, kFieldName, "value").AsText();
    Close();
  };
  _DEFINEBUTTON(ok);
  ControlDef cancel = ControlAt("_InputBoxCancel", okCol + kButtonWidth + kButtonGap, kButtonRow, kButtonWidth,
                              kButtonHeight, ToolkitText(kTextInputBoxCancel));
  cancel.action = [&result] {
    result.clear();
    Close();
  };
  _DEFINEBUTTON(cancel);
  _ENDWINDOW();

  // Centring and focusing come before _ACTIVATEWINDOW, which does not return until the box is
  // gone.
  DOMETHOD(kBoxName, "", "Center");
  DOMETHOD(kBoxName, kFieldName, "setfocus");
  _ACTIVATEWINDOW(kBoxName);  // returns once the box is destroyed
  return result;
}

}  // namespace tk
