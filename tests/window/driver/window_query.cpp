// Window and control inspection across processes.
#include "driver/window_query.h"

#include <cstdio>
#include <vector>

namespace driver {
namespace {

// A sent message to a hung program must not hang the test.
constexpr UINT kSendTimeoutMs = 2000;
// Buffer size for GetClassNameA; a longer class name comes back cut to fit.
constexpr size_t kMaxClassName = 256;

// False when the send failed or timed out, or when the target counts as hung (SMTO_ABORTIFHUNG
// returns at once then); callers treat false as no answer.
bool SendBounded(HWND window, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR* result) {
  return ::SendMessageTimeoutA(window, message, wparam, lparam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                               result) != 0;
}

// Checks run from cheapest to dearest: visibility, class name, then the title, which costs a
// bounded message to the window's thread.
bool Matches(HWND window, const TopWindowQuery& query) {
  if (query.visible_only && !::IsWindowVisible(window)) return false;
  if (query.class_name && ClassOf(window) != *query.class_name) return false;
  if (query.title && TextOf(window) != *query.title) return false;
  return true;
}

struct EnumState {
  DWORD pid;
  const TopWindowQuery* query;
  std::vector<HWND> found;
};

// Always returns TRUE, so EnumWindows visits every top-level window; matches are kept in
// enumeration order.
BOOL CALLBACK CollectTopWindow(HWND window, LPARAM state_ptr) {
  auto* state = reinterpret_cast<EnumState*>(state_ptr);
  if ((state->pid == kAnyProcess || ProcessOf(window) == state->pid) && Matches(window, *state->query))
    state->found.push_back(window);
  return TRUE;
}

std::string Hex(unsigned long long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%llX", value);
  return buffer;
}

}  // namespace

std::vector<HWND> TopWindowsOf(DWORD pid, const TopWindowQuery& query) {
  EnumState state{pid, &query, {}};
  ::EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&state));
  return state.found;
}

HWND WaitForTopWindow(DWORD pid, const TopWindowQuery& query, Millis timeout) {
  HWND found = nullptr;
  // found is set on each poll, so the result is the frontmost match of the last poll, or nullptr
  // when that poll matched nothing.
  WaitUntil([&] {
    const auto windows = TopWindowsOf(pid, query);
    found = windows.empty() ? nullptr : windows.front();
    return found != nullptr;
  }, timeout);
  return found;
}

bool WaitWindowGone(HWND window, Millis timeout, bool or_hidden) {
  return WaitUntil([&] {
    // A destroyed handle fails IsWindow; with or_hidden, a window that is only hidden also counts
    // as gone.
    return !::IsWindow(window) || (or_hidden && !::IsWindowVisible(window));
  }, timeout);
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  // Only direct children: GW_HWNDNEXT walks siblings and never descends into grandchildren.
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

HWND FindChild(HWND parent, const std::string& class_name, const std::string& text) {
  for (HWND child : ChildrenOf(parent))
    if (ClassOf(child) == class_name && TextOf(child) == text) return child;
  return nullptr;
}

HWND FindChildByClass(HWND parent, const std::string& class_name) {
  for (HWND child : ChildrenOf(parent))
    if (ClassOf(child) == class_name) return child;
  return nullptr;
}

HWND ChildAt(HWND parent, size_t index) {
  const auto children = ChildrenOf(parent);
  return index < children.size() ? children[index] : nullptr;
}

HWND ChildById(HWND parent, int id) {
  for (HWND child : ChildrenOf(parent))
    if (ControlIdOf(child) == id) return child;
  return nullptr;
}

std::string ClassOf(HWND window) {
  char buffer[kMaxClassName] = {};
  const int n = ::GetClassNameA(window, buffer, static_cast<int>(sizeof buffer));
  // GetClassNameA returns 0 on failure, which gives an empty string; n excludes the terminator.
  return std::string(buffer, n > 0 ? n : 0);
}

std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  // A failed or timed-out message gives "", the same as a window with no text.
  if (!SendBounded(window, WM_GETTEXTLENGTH, 0, 0, &length)) return "";
  // WM_GETTEXTLENGTH may overstate (it counts for the wider form): read into
  // a buffer of that size and trust WM_GETTEXT's count.
  std::vector<char> buffer(length + 1);
  DWORD_PTR copied = 0;
  if (!SendBounded(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                   &copied))
    return "";
  // copied excludes the terminator and is clamped below the buffer size; e.g. a length of 10 gives
  // an 11-byte buffer, and a copy of 6 yields those 6 bytes.
  return std::string(buffer.data(), copied < buffer.size() ? copied : buffer.size() - 1);
}

std::string TextNow(HWND window) {
  wchar_t wide[256];
  // InternalGetWindowText reads the text the system keeps for the window, without a message to its
  // thread; at most 255 characters plus the terminator fit.
  const int n = InternalGetWindowText(window, wide, 256);
  char narrow[512];
  // Converts the n characters read (no terminator, since n is passed) to code page 1250; m is the
  // byte count written, 0 on failure, which yields an empty string.
  const int m = WideCharToMultiByte(1250, 0, wide, n, narrow, sizeof narrow, nullptr, nullptr);
  return std::string(narrow, static_cast<size_t>(m));
}

RECT ScreenRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

RECT ClientRect(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  return r;
}

POINT ClientOrigin(HWND window) {
  POINT p{0, 0};
  ::ClientToScreen(window, &p);
  return p;
}

RECT RectInParent(HWND child) {
  RECT r = ScreenRect(child);
  HWND parent = ::GetAncestor(child, GA_PARENT);
  // A top-level window's parent is the desktop, so its rectangle stays in screen coordinates;
  // MapWindowPoints with count 2 converts both corners of the RECT.
  if (parent && parent != ::GetDesktopWindow())
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LONG_PTR StyleOf(HWND window) { return ::GetWindowLongPtrA(window, GWL_STYLE); }
LONG_PTR ExStyleOf(HWND window) { return ::GetWindowLongPtrA(window, GWL_EXSTYLE); }
// Every bit in bits must be set: HasStyle(w, WS_VISIBLE | WS_DISABLED) is false when only
// WS_VISIBLE is set.
bool HasStyle(HWND window, LONG_PTR bits) { return (StyleOf(window) & bits) == bits; }
int ControlIdOf(HWND window) { return static_cast<int>(::GetWindowLongPtrA(window, GWLP_ID)); }
bool IsEnabled(HWND window) { return ::IsWindowEnabled(window) != FALSE; }
bool IsVisible(HWND window) { return ::IsWindowVisible(window) != FALSE; }

int CheckStateOf(HWND button) {
  DWORD_PTR state = 0;
  // -1 marks a failed or timed-out message, distinct from every BM_GETCHECK state.
  if (!SendBounded(button, BM_GETCHECK, 0, 0, &state)) return -1;
  return static_cast<int>(state);
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  return pid;
}

DWORD ThreadOf(HWND window) { return ::GetWindowThreadProcessId(window, nullptr); }

bool WaitForText(HWND window, const std::string& text, Millis timeout) {
  return WaitUntil([&] { return TextOf(window) == text; }, timeout);
}

HWND OwnerOf(HWND window) { return ::GetWindow(window, GW_OWNER); }

HWND ForegroundWindow() { return ::GetForegroundWindow(); }
// A null window is never foreground, even when GetForegroundWindow itself returns null.
bool IsForeground(HWND window) { return window && ::GetForegroundWindow() == window; }

namespace {
std::optional<GUITHREADINFO> GuiInfoOf(HWND window) {
  GUITHREADINFO info = {};
  // GetGUIThreadInfo needs cbSize set before the call; on failure callers get nullopt and return
  // nullptr.
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(ThreadOf(window), &info)) return std::nullopt;
  return info;
}
}  // namespace

HWND ActiveWindowOf(HWND window) {
  const auto info = GuiInfoOf(window);
  return info ? info->hwndActive : nullptr;
}

HWND FocusedControlOf(HWND window) {
  const auto info = GuiInfoOf(window);
  return info ? info->hwndFocus : nullptr;
}

bool WaitForFocus(HWND control, Millis timeout) {
  // The focus asked about is the one recorded for the control's own thread.
  return WaitUntil([&] { return FocusedControlOf(control) == control; }, timeout);
}

ControlInfo InfoOf(HWND window) {
  // Each field is read by its own call, so the result is not one consistent moment; the text costs
  // a bounded message.
  ControlInfo info;
  info.hwnd = window;
  info.class_name = ClassOf(window);
  info.text = TextOf(window);
  info.rect = RectInParent(window);
  info.style = StyleOf(window);
  info.ex_style = ExStyleOf(window);
  info.id = ControlIdOf(window);
  info.enabled = IsEnabled(window);
  info.visible = IsVisible(window);
  return info;
}

std::vector<ControlInfo> ControlsOf(HWND parent) {
  std::vector<ControlInfo> out;
  for (HWND child : ChildrenOf(parent)) out.push_back(InfoOf(child));
  return out;
}

std::string RectText(const RECT& r) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%ld, %ld) %ld x %ld", static_cast<long>(r.left),
                static_cast<long>(r.top), static_cast<long>(r.right - r.left),
                static_cast<long>(r.bottom - r.top));
  return buffer;
}

std::string Describe(HWND window) {
  if (!window) return "(no window)";
  if (!::IsWindow(window)) return "(destroyed window)";
  const ControlInfo info = InfoOf(window);
  // The style is cut to its low 32 bits for the hex form.
  return info.class_name + " id " + std::to_string(info.id) + " \"" + info.text + "\" " +
         RectText(info.rect) + " style " + Hex(static_cast<DWORD>(info.style)) +
         (info.enabled ? "" : " disabled") + (info.visible ? "" : " hidden");
}

std::string DescribeTree(HWND window) {
  std::string out = Describe(window) + "\n";
  // Direct children only, each indented two spaces under the window's own line.
  for (HWND child : ChildrenOf(window)) out += "  " + Describe(child) + "\n";
  return out;
}

}  // namespace driver
