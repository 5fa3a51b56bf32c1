// Properties and methods of windows and controls, by name.
#include "toolkit/properties.h"

#include "toolkit/error_handler.h"
#include "toolkit/labels.h"
#include "toolkit/push_buttons.h"
#include "toolkit/window_registry.h"

namespace tk {

// A number counts as true when it is not zero; a text is always false, so a stored "1" gives
// false.
bool PropertyValue::AsLogical() const {
  if (auto b = std::get_if<bool>(&value_)) return *b;
  if (auto n = std::get_if<int>(&value_)) return *n != 0;
  return false;
}

// A logical gives 1 or 0; a text is not parsed and gives 0, so "42" gives 0.
int PropertyValue::AsNumber() const {
  if (auto n = std::get_if<int>(&value_)) return *n;
  if (auto b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
  return 0;
}

// A logical or a number is written through AsNumber, so true becomes "1", not "true".
std::string PropertyValue::AsText() const {
  if (auto t = std::get_if<std::string>(&value_)) return *t;
  return std::to_string(AsNumber());
}

// lstrcmpiA ignores letter case, so "Caption", "caption" and "CAPTION" all match.
static bool Is(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// The message reads, for example, "Unknown property size"; being [[noreturn]], it lets GETPROPERTY
// and DOMETHOD end without a return.
[[noreturn]] static void UnknownName(const std::string& what, const std::string& name) {
  RuntimeError("Unknown " + what + " " + name);
}

// "caption" and "value" do the same here for every control kind: both replace the window text.
void SETPROPERTY(const std::string& window, const std::string& control, const std::string& property,
                 const std::string& value) {
  Control& c = ControlNamedOrFail(window, control);
  if (!Is(property, "caption") && !Is(property, "value")) UnknownName("property", property);
  if (c.kind == ControlKind::Label) {
    SetWindowTextA(c.hwnd, value.c_str());
    // Refitted before the invalidation, so the erase and repaint cover the label at its new size.
    FitLabelToText(c);
    InvalidateRect(c.hwnd, nullptr, TRUE);
  } else {
    SetWindowTextA(c.hwnd, value.c_str());
    // Shown at once, without waiting for the message loop: a long step may follow.
    RedrawWindow(c.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

// Only the stored definition changes; InvalidateRect then asks for a repaint with the background
// erased.
void SETPROPERTY(const std::string& window, const std::string& control, const std::string& property,
                 Rgb value) {
  Control& c = ControlNamedOrFail(window, control);
  if (!Is(property, "fontcolor")) UnknownName("property", property);
  c.def.fontColor = value;
  InvalidateRect(c.hwnd, nullptr, TRUE);
}

// The buffer has room for the terminating zero. It is cut to the count GetWindowTextA copied, so
// "OK" gives a buffer of 3 that ends as 2 characters.
static std::string TextOf(HWND hwnd) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd, &text[0], static_cast<int>(text.size()))));
  return text;
}

// With an empty control name the window's outer rectangle is read, in screen coordinates. For a
// check box "value" gives a logical while "caption" still gives its text.
PropertyValue GETPROPERTY(const std::string& window, const std::string& control, const std::string& property) {
  if (control.empty()) {
    Window& w = WindowNamedOrFail(window);
    RECT r;
    GetWindowRect(w.hwnd, &r);
    if (Is(property, "row")) return PropertyValue(static_cast<int>(r.top));
    if (Is(property, "col")) return PropertyValue(static_cast<int>(r.left));
    UnknownName("property", property);
  }
  Control& c = ControlNamedOrFail(window, control);
  // Only BST_CHECKED counts, so an indeterminate box reads as false.
  if (Is(property, "value") && c.kind == ControlKind::CheckBox)
    return PropertyValue(SendMessageA(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED);
  if (Is(property, "value") || Is(property, "caption")) return PropertyValue(TextOf(c.hwnd));
  UnknownName("property", property);
}

// On a 1920 by 1080 screen, a 400 by 300 window moves to (760, 390).
static void CenterOnScreen(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  // The whole primary screen counts: the task bar is not subtracted.
  SetWindowPos(hwnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window is enabled again and marked as releasing before the close is posted. WM_CLOSE then
// arrives through the message loop, after the running action has returned.
static void Release(Window& w) {
  EnableWindow(w.hwnd, TRUE);
  w.releasing = true;
  PostMessageA(w.hwnd, WM_CLOSE, 0, 0);
}

static void SetFocusTo(Window& w, Control& c) {
  // A window not shown yet must not be activated by SetFocus: its activation
  // gives the noted control the focus.
  if (IsWindowVisible(w.hwnd)) SetFocus(c.hwnd);
  // After the focus step, because the default mark goes on whether or not the window is visible
  // yet.
  if (c.kind == ControlKind::PushButton) MarkDefaultButton(w, c);
  w.notedFocus = c.hwnd;  // activation gives it back, also to a window not shown yet
}

// The window is looked up first, even for a control method, so an unknown window fails before the
// control name is checked.
void DOMETHOD(const std::string& window, const std::string& control, const std::string& method) {
  Window& w = WindowNamedOrFail(window);
  if (control.empty()) {
    if (Is(method, "Center")) return CenterOnScreen(w.hwnd);
    if (Is(method, "release")) return Release(w);
    UnknownName("method", method);
  }
  Control& c = ControlNamedOrFail(window, control);
  if (Is(method, "setfocus")) return SetFocusTo(w, c);
  UnknownName("method", method);
}

}  // namespace tk
