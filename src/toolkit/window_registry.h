// The toolkit's own record of its windows and controls (not for programs:
// they use names through window_definition.h and properties.h).
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/gdi_handles.h"
#include "toolkit/window_definition.h"

namespace tk {

enum class ControlKind { Image, OwnerButton, PushButton, Label, CheckBox, TextBox };

struct Control {
  ControlDef def;
  ControlKind kind = ControlKind::Label;
  HWND hwnd = nullptr;
  int id = 0;
  HFONT font = nullptr;      // shared with every control of that face and size (fonts.h)
  ScopedBrush backBrush;     // labels with a background colour of their own
  ScopedBitmap picture;      // images: the fitted picture of the control's size
};

struct HotKey {
  UINT modifiers = 0, virtualKey = 0;
  int id = 0;
  std::function<void()> action;
};

struct RoundRectDrawing {
  RECT bounds;
  int cornerWidth, cornerHeight;
  Rgb outline, fill;
};

struct Window {
  WindowDef def;
  HWND hwnd = nullptr;
  bool modal = false;
  HWND owner = nullptr;
  std::vector<std::unique_ptr<Control>> controls;
  std::vector<HotKey> hotKeys;
  std::vector<RoundRectDrawing> drawings;
  ScopedBrush backBrush;
  HWND notedFocus = nullptr;      // the control to give the focus back to
  bool releasing = false;         // a close request made by the program itself
};

std::vector<std::unique_ptr<Window>>& AllWindows();
Window* FindWindowNamed(const std::string& name);
Window* FindWindowOf(HWND hwnd);
Control* FindControlNamed(Window& window, const std::string& name);
Control* FindControlOf(Window& window, HWND hwnd);
Window& WindowNamedOrFail(const std::string& name);
Control& ControlNamedOrFail(const std::string& window, const std::string& control);
bool IsToolkitWindow(HWND hwnd);

// Names the window whose control or hot-key action runs, for THISWINDOW().
class EventWindowScope {
 public:
  explicit EventWindowScope(const std::string& windowName);
  ~EventWindowScope();
  EventWindowScope(const EventWindowScope&) = delete;
  EventWindowScope& operator=(const EventWindowScope&) = delete;

 private:
  std::string previous_;
};
void ForgetWindow(HWND hwnd);

}  // namespace tk
