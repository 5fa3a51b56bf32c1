// Finding and reading windows and controls of another process: classes,
// texts (CP1250 bytes), rectangles, styles, ids, states, focus.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/wait.h"

namespace driver {

// What a top-level window must match; unset fields match anything.
struct TopWindowQuery {
  TopWindowQuery() = default;
  TopWindowQuery(std::optional<std::string> title_text,
                 std::optional<std::string> class_text = std::nullopt, bool visible = true)
      : title(std::move(title_text)), class_name(std::move(class_text)), visible_only(visible) {}
  static TopWindowQuery ByTitle(const std::string& t) { return TopWindowQuery(t); }
  static TopWindowQuery ByClass(const std::string& c) { return TopWindowQuery(std::nullopt, c); }

  std::optional<std::string> title;       // exact; "" matches an empty title
  std::optional<std::string> class_name;  // exact, e.g. "#32770"
  bool visible_only = true;
};

// A `pid` that matches windows of every process (no window belongs to 0),
// e.g. for a program started through another one.
inline constexpr DWORD kAnyProcess = 0;

// Top-level windows of process `pid` matching `query`, in z-order (front first).
// A title is asked of the window (TextOf): a window is found only once its
// thread answers, and one whose thread is blocked holds the query (see TextOf).
std::vector<HWND> TopWindowsOf(DWORD pid, const TopWindowQuery& query = {});
// Waits for the first matching top-level window of `pid`; nullptr on time-out.
HWND WaitForTopWindow(DWORD pid, const TopWindowQuery& query = {},
                      Millis timeout = kDefaultTimeout);
// Waits until `window` is destroyed (or hidden, when `or_hidden`).
bool WaitWindowGone(HWND window, Millis timeout = kDefaultTimeout, bool or_hidden = false);

// Direct children of `parent` in creation order (GW_CHILD, then GW_HWNDNEXT).
std::vector<HWND> ChildrenOf(HWND parent);
// The first direct child with this class and text; nullptr when none.
HWND FindChild(HWND parent, const std::string& class_name, const std::string& text);
// The first direct child with this class (any text); nullptr when none.
HWND FindChildByClass(HWND parent, const std::string& class_name);
// The `index`-th direct child (0 = created first); nullptr when out of range.
HWND ChildAt(HWND parent, size_t index);
// The direct child with this control id; nullptr when none.
HWND ChildById(HWND parent, int id);

std::string ClassOf(HWND window);
// WM_GETTEXT (bounded, so a hung target cannot hang the test; but under Wine
// a thread blocked in a socket call holds it until the call returns: read
// such a window with TextNow).
std::string TextOf(HWND window);
// The same without a message to the window (its thread may be busy or
// blocked), in code page 1250.
std::string TextNow(HWND window);
RECT ScreenRect(HWND window);       // GetWindowRect: outer rectangle, screen
RECT ClientRect(HWND window);       // GetClientRect: (0, 0, width, height)
POINT ClientOrigin(HWND window);    // the client area's top left, screen
// A child's outer rectangle relative to its parent's client area (the x, y,
// width, height it was created with).
RECT RectInParent(HWND child);
LONG_PTR StyleOf(HWND window);
LONG_PTR ExStyleOf(HWND window);
bool HasStyle(HWND window, LONG_PTR bits);  // all of `bits` set
int ControlIdOf(HWND window);
bool IsEnabled(HWND window);
bool IsVisible(HWND window);                // WS_VISIBLE of it and its parents
int CheckStateOf(HWND button);              // BM_GETCHECK: BST_CHECKED, ...
DWORD ProcessOf(HWND window);
DWORD ThreadOf(HWND window);

// Waits until WM_GETTEXT of `window` gives `text`.
bool WaitForText(HWND window, const std::string& text, Millis timeout = kDefaultTimeout);
// The owner of a top-level window (a message box's owner); nullptr if none.
HWND OwnerOf(HWND window);

HWND ForegroundWindow();
bool IsForeground(HWND window);
// The active window and the focused control of `window`'s thread.
HWND ActiveWindowOf(HWND window);
HWND FocusedControlOf(HWND window);
// Waits until `control` has the focus in its thread.
bool WaitForFocus(HWND control, Millis timeout = kDefaultTimeout);

// Everything a test usually asserts about one control, read at once.
struct ControlInfo {
  HWND hwnd = nullptr;
  std::string class_name;
  std::string text;
  RECT rect{};  // in the parent's client area
  LONG_PTR style = 0;
  LONG_PTR ex_style = 0;
  int id = 0;
  bool enabled = false;
  bool visible = false;
};
ControlInfo InfoOf(HWND window);
std::vector<ControlInfo> ControlsOf(HWND parent);  // ChildrenOf, read

// One line for failure messages: class, id, text, rectangle, style.
std::string Describe(HWND window);
// Describe() of a window and each of its children, one per line.
std::string DescribeTree(HWND window);
std::string RectText(const RECT& r);  // "(x, y) w x h"

}  // namespace driver
