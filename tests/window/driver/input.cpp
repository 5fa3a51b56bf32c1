// SendInput key presses, typing and mouse clicks.
#include "driver/input.h"

#include <cstdlib>
#include <vector>

namespace driver {
namespace {

constexpr UINT kWindows1250 = 1250;
constexpr int kNormalizedRange = 65536;  // absolute mouse coordinates
constexpr Millis kForegroundRetry{200};
constexpr Millis kPointerSettle{60};

// Keys whose scan code carries the E0 prefix: without the extended flag an
// arrow arrives as a numeric-pad key.
bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_INSERT: case VK_DELETE: case VK_DIVIDE: case VK_NUMLOCK:
    case VK_RCONTROL: case VK_RMENU: case VK_LWIN: case VK_RWIN: case VK_APPS:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

INPUT UnicodeInput(wchar_t c, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wScan = static_cast<WORD>(c);
  in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return in;
}

bool Send(std::vector<INPUT> inputs) {
  if (inputs.empty()) return true;
  const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  return sent == inputs.size();
}

void AddModifiers(std::vector<INPUT>& out, unsigned modifiers, bool up) {
  const struct { Modifier flag; WORD vk; } keys[] = {
      {kCtrl, VK_CONTROL}, {kAlt, VK_MENU}, {kShift, VK_SHIFT}};
  for (const auto& k : keys)
    if (modifiers & k.flag) out.push_back(KeyInput(k.vk, up));
}

void AddPress(std::vector<INPUT>& out, WORD vk, unsigned modifiers) {
  AddModifiers(out, modifiers, false);
  out.push_back(KeyInput(vk, false));
  out.push_back(KeyInput(vk, true));
  AddModifiers(out, modifiers, true);
}

// VkKeyScanA's shift-state byte.
constexpr unsigned kScanShift = 1, kScanCtrl = 2, kScanAlt = 4;

// Normalized absolute coordinate that lands on pixel `pixel` of `extent`.
LONG Normalized(LONG pixel, int extent) {
  return static_cast<LONG>((static_cast<long long>(pixel) * kNormalizedRange + extent - 1) / extent);
}

INPUT MouseInput(POINT screen, DWORD flags) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = Normalized(screen.x, ::GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = Normalized(screen.y, ::GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
  return in;
}

// Each press and release carries the spot it is meant for. Under Wine the
// desktop process echoes every pointer move back from the X server, on a
// loaded machine late: an echo of an earlier move can arrive between a press
// and its release. A release without a position would then land where the
// echo put the pointer, and the frame's buttons (which go by the last move
// while held) would take the click as dragged off.
bool MouseButtonEvent(MouseButton button, bool up, POINT screen) {
  DWORD flags;
  if (button == MouseButton::kLeft)
    flags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  else
    flags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
  return Send({MouseInput(screen, flags)});
}

// The pointer where it should be, and a moment for the echoes of getting
// there to come back before anything is pressed.
bool MoveMouseAndSettle(POINT screen) {
  if (!MoveMouseTo(screen)) return false;
  ::Sleep(kPointerSettle.count());
  return true;
}

// The last click, so that the next one near it is not taken as its double.
struct LastClick {
  POINT at{};
  DWORD tick = 0;
  bool any = false;
};
LastClick g_last_click;

void WaitOutDoubleClick(POINT screen) {
  if (!g_last_click.any) return;
  const LONG near_x = ::GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  const LONG near_y = ::GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (std::labs(screen.x - g_last_click.at.x) > near_x ||
      std::labs(screen.y - g_last_click.at.y) > near_y)
    return;
  const DWORD since = ::GetTickCount() - g_last_click.tick;
  // Wine stamps a click when the target takes it, which on a loaded machine
  // can be well after it was sent: leave room beyond the double-click time.
  const DWORD needed = 2 * ::GetDoubleClickTime() + 200;
  if (since < needed) ::Sleep(needed - since);
}

constexpr SHORT kKeyDownBit = static_cast<SHORT>(0x8000);
bool IsDown(int vk) { return (::GetAsyncKeyState(vk) & kKeyDownBit) != 0; }

bool CursorAt(POINT p) {
  POINT now{};
  return ::GetCursorPos(&now) && now.x == p.x && now.y == p.y;
}

}  // namespace

bool KeyDown(WORD vk) { return Send({KeyInput(vk, false)}); }
bool KeyUp(WORD vk) { return Send({KeyInput(vk, true)}); }

bool PressKey(WORD vk, unsigned modifiers) {
  std::vector<INPUT> inputs;
  AddPress(inputs, vk, modifiers);
  return Send(inputs);
}

bool TypeText(const std::string& text) {
  std::vector<INPUT> inputs;
  for (char c : text) {
    const SHORT scan = ::VkKeyScanA(c);
    const unsigned shifts = scan == -1 ? 0 : (static_cast<unsigned>(scan) >> 8) & 0xFF;
    if (scan != -1 && !(shifts & (kScanCtrl | kScanAlt))) {
      AddPress(inputs, static_cast<WORD>(scan & 0xFF), (shifts & kScanShift) ? kShift : kNoModifier);
      continue;
    }
    wchar_t wide = 0;
    if (::MultiByteToWideChar(kWindows1250, 0, &c, 1, &wide, 1) != 1) return false;
    inputs.push_back(UnicodeInput(wide, false));
    inputs.push_back(UnicodeInput(wide, true));
  }
  return Send(inputs);
}

bool MoveMouseTo(POINT screen, Millis timeout) {
  if (!Send({MouseInput(screen, 0)})) return false;
  return WaitUntil([&] { return CursorAt(screen); }, timeout);
}

bool ClickAt(POINT screen, MouseButton button) {
  WaitOutDoubleClick(screen);
  const bool ok = MoveMouseAndSettle(screen) && MouseButtonEvent(button, false, screen) &&
                  MouseButtonEvent(button, true, screen);
  g_last_click = LastClick{screen, ::GetTickCount(), true};
  return ok;
}

bool DoubleClickAt(POINT screen) {
  WaitOutDoubleClick(screen);
  const bool ok = MoveMouseAndSettle(screen) && MouseButtonEvent(MouseButton::kLeft, false, screen) &&
                  MouseButtonEvent(MouseButton::kLeft, true, screen) &&
                  MouseButtonEvent(MouseButton::kLeft, false, screen) &&
                  MouseButtonEvent(MouseButton::kLeft, true, screen);
  // A third click right after would make no new double click: wait it out too.
  g_last_click = LastClick{screen, ::GetTickCount(), true};
  return ok;
}

void ReleaseHeldInput() {
  // Sided keys first; the generic code only if something still holds it.
  const WORD keys[] = {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU,
                       VK_RMENU,  VK_SHIFT,  VK_CONTROL,  VK_MENU};
  for (WORD vk : keys)
    if (IsDown(vk)) KeyUp(vk);
  POINT at{};
  ::GetCursorPos(&at);
  if (IsDown(VK_LBUTTON)) MouseButtonEvent(MouseButton::kLeft, true, at);
  if (IsDown(VK_RBUTTON)) MouseButtonEvent(MouseButton::kRight, true, at);
}

POINT CentreOf(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool ClickCentreOf(HWND window, MouseButton button) { return ClickAt(CentreOf(window), button); }

bool ClickInClient(HWND window, POINT client_point, MouseButton button) {
  ::ClientToScreen(window, &client_point);
  return ClickAt(client_point, button);
}

bool BringToForeground(HWND window, Millis timeout) {
  auto last_try = Clock::now() - kForegroundRetry;
  return WaitUntil([&] {
    if (::GetForegroundWindow() == window) return true;
    if (Clock::now() - last_try >= kForegroundRetry) {
      ::SetForegroundWindow(window);
      last_try = Clock::now();
    }
    return ::GetForegroundWindow() == window;
  }, timeout);
}

}  // namespace driver
