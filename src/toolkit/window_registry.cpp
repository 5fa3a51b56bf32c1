// The toolkit's own record of its windows and controls.
#include "toolkit/window_registry.h"

#include <algorithm>

#include "toolkit/error_handler.h"
#include "toolkit/properties.h"

namespace tk {

// Names match regardless of letter case. The invariant locale keeps the result the same whatever
// the user's language, and the size test rejects names of different lengths before Windows is
// asked.
static bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(),
                                                static_cast<int>(a.size()), b.c_str(),
                                                static_cast<int>(b.size())) == CSTR_EQUAL;
}

// A function-local static, so the list exists on first use. Each window is owned here, and erasing
// its entry destroys the Window with its controls.
std::vector<std::unique_ptr<Window>>& AllWindows() {
  static std::vector<std::unique_ptr<Window>> windows;
  return windows;
}

Window* FindWindowNamed(const std::string& name) {
  for (auto& w : AllWindows())
    if (SameName(w->def.name, name)) return w.get();
  return nullptr;
}

// A window whose handle is not yet set holds nullptr, so a null hwnd can match such a window here.
Window* FindWindowOf(HWND hwnd) {
  for (auto& w : AllWindows())
    if (w->hwnd == hwnd) return w.get();
  return nullptr;
}

Control* FindControlNamed(Window& window, const std::string& name) {
  for (auto& c : window.controls)
    if (SameName(c->def.name, name)) return c.get();
  return nullptr;
}

Control* FindControlOf(Window& window, HWND hwnd) {
  for (auto& c : window.controls)
    if (c->hwnd == hwnd) return c.get();
  return nullptr;
}

// A name that names nothing is a fault of the program: the error handler reports it.
Window& WindowNamedOrFail(const std::string& name) {
  if (Window* w = FindWindowNamed(name)) return *w;
  RuntimeError("Window " + name + " is not defined");
}

Control& ControlNamedOrFail(const std::string& window, const std::string& control) {
  if (Control* c = FindControlNamed(WindowNamedOrFail(window), control)) return *c;
  RuntimeError("Control " + control + " of " + window + " is not defined");
}

// The null test keeps a null handle from matching a window that has no handle yet.
bool IsToolkitWindow(HWND hwnd) { return hwnd && FindWindowOf(hwnd) != nullptr; }

static std::string& EventWindowName() {
  static std::string name;
  return name;
}

// The current name is saved and put back by the destructor. So when scopes nest, the outer name is
// in place again once the inner scope ends.
EventWindowScope::EventWindowScope(const std::string& windowName) : previous_(EventWindowName()) {
  EventWindowName() = windowName;
}

EventWindowScope::~EventWindowScope() { EventWindowName() = previous_; }

const std::string& THISWINDOW() { return EventWindowName(); }

// Called on WM_NCDESTROY. Erasing the unique_ptr frees the Window, so no pointer to it found
// earlier may be used after this returns.
void ForgetWindow(HWND hwnd) {
  auto& all = AllWindows();
  all.erase(std::remove_if(all.begin(), all.end(), [&](auto& w) { return w->hwnd == hwnd; }), all.end());
}

}  // namespace tk
