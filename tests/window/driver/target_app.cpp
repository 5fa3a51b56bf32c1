// A small window program the driver's self-tests drive: a titled window
// with a push button, a label, a check box, an edit box and a painted
// square; F2 and F3 open message boxes. Its command line:
//   --exit N    write target.log and exit with N, no window
//   --spawn     also start a copy of itself with --child (a second window)
//   --child     title the window kChildTitle
// At start it writes its working directory and command line to target.log
// in its working directory.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/target_app_ids.h"

namespace {

using namespace target_app;

constexpr int kWindowX = 100, kWindowY = 100, kWindowWidth = 420, kWindowHeight = 350;

struct State {
  HWND label = nullptr;
  int clicks = 0;
  int answers = 0;
};
State g_state;

void WriteLog(const char* command_line) {
  char cwd[MAX_PATH] = {};
  ::GetCurrentDirectoryA(sizeof cwd, cwd);
  const std::string text = std::string(cwd) + "\n" + command_line + "\n";
  HANDLE file = ::CreateFileA(kLogFile, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD wrote = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
  ::CloseHandle(file);
}

HWND AddControl(HWND parent, const char* cls, const char* text, DWORD style, const RECT& r,
                int id) {
  return ::CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ::GetModuleHandleA(nullptr), nullptr);
}

void OnCreate(HWND window) {
  AddControl(window, "Button", kButtonText, WS_TABSTOP | BS_PUSHBUTTON, kButtonRect, kButtonId);
  g_state.label = AddControl(window, "Static", kLabelText, SS_LEFT, kLabelRect, kLabelId);
  AddControl(window, "Button", kCheckText, WS_TABSTOP | BS_AUTOCHECKBOX, kCheckRect, kCheckId);
  AddControl(window, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kEditRect, kEditId);
}

void SetLabel(const std::string& text) { ::SetWindowTextA(g_state.label, text.c_str()); }

void OnCommand(WPARAM wparam) {
  if (LOWORD(wparam) == kButtonId && HIWORD(wparam) == BN_CLICKED)
    SetLabel(kClickedPrefix + std::to_string(++g_state.clicks));
}

void OnClientClick(bool twice) {
  static int clicks = 0;
  SetLabel(twice ? std::string(kDoubleClickText) : kClientClickPrefix + std::to_string(++clicks));
}

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(window, &ps);
  HBRUSH brush = ::CreateSolidBrush(kSquareColor);
  ::FillRect(dc, &kSquareRect, brush);
  ::DeleteObject(brush);
  ::EndPaint(window, &ps);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_COMMAND: OnCommand(wparam); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_LBUTTONDOWN: OnClientClick(false); return 0;
    case WM_LBUTTONDBLCLK: OnClientClick(true); return 0;
    case WM_DESTROY: ::PostQuitMessage(kClosedExitCode); return 0;
    default: return ::DefWindowProcA(window, message, wparam, lparam);
  }
}

// F2/F3 are the program's own keys, looked at before dialog navigation.
bool HandleKey(HWND window, const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  if (msg.wParam == VK_F2) {
    const int answer = ::MessageBoxA(window, kBoxText, kBoxTitle, MB_OKCANCEL);
    SetLabel(kAnswerPrefix + std::to_string(answer));
    return true;
  }
  if (msg.wParam == VK_F3) {
    ::MessageBoxA(window, kUntitledBoxText, "", MB_OK);
    return true;
  }
  return false;
}

void SpawnChild() {
  char exe[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string line = std::string("\"") + exe + "\" --child";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (::CreateProcessA(exe, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info)) {
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  const char* command_line = ::GetCommandLineA();
  WriteLog(command_line);
  if (const char* exit_at = std::strstr(command_line, "--exit "))
    return std::atoi(exit_at + std::strlen("--exit "));
  const bool child = std::strstr(command_line, "--child") != nullptr;
  if (std::strstr(command_line, "--spawn")) SpawnChild();

  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kWindowClass;
  if (!::RegisterClassA(&wc)) return 1;
  const int offset = child ? kWindowWidth / 2 : 0;
  HWND window = ::CreateWindowExA(0, kWindowClass, child ? kChildTitle : kTitle,
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  kWindowX + offset, kWindowY + offset, kWindowWidth,
                                  kWindowHeight, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ::ShowWindow(window, show);
  ::UpdateWindow(window);
  // A plain window keeps the focus itself: start on the first control, as a dialog does.
  ::SetFocus(::GetWindow(window, GW_CHILD));

  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (HandleKey(window, msg)) continue;
    if (::IsDialogMessageA(window, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
