// A small window program for the error handler's window test: it starts
// through RunProgram and, chosen by its first argument, fails inside a
// guarded handler of its window procedure, tests for a running copy, or
// shows the standard message boxes.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "error_app_modes.h"
#include "toolkit/error_handler.h"
#include "toolkit/message_boxes.h"
#include "toolkit/paths.h"
#include "toolkit/program_start.h"
#include "toolkit/routine_trace.h"
#include "toolkit/single_instance.h"
#include "toolkit/toolkit_state.h"

namespace {

constexpr char kWindowClass[] = "ErrorAppWindow";
// A private message posted once the window exists, so that ONFAULT runs inside a message
// dispatched by MessageLoop.
constexpr UINT kRunHandler = WM_APP + 1;
// Used only by the twice mode: the timer fires while the first error's box is still open, so its
// WM_TIMER reaches WindowProc from the box's own message pumping.
constexpr UINT_PTR kSecondFaultTimer = 1;
constexpr UINT kSecondFaultDelayMs = 200;
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 200;
constexpr int kWindowLeft = 100;
constexpr int kWindowTop = 100;

// Set once by APPMAIN from the first argument and read by ONFAULT. g_window is set only on the
// fault path and used by SetTimer.
std::string g_mode;
HWND g_window = nullptr;

// Opens the file for appending, writes one line and closes it each time, so every line is on disk
// even if the process ends right after. If the file cannot be opened, the line is dropped without
// notice.
void Trace(const std::string& line) {
  std::string path = tk::ProgramFolder() + "\\" + error_app::kTraceFile;
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

// The module steps given to RunProgram. The start-order test expects both start steps in order
// before the start routine and the close steps in reverse order after it.
void STARTA() { Trace("start A"); }
void CLOSEA() { Trace("close A"); }
void STARTB() { Trace("start B"); }
void CLOSEB() { Trace("close B"); }

// noinline keeps each failing routine as its own function, with its own TK_ROUTINE entry, for the
// "Called from" lines the test checks.
[[gnu::noinline]] void THROWER() {
  TK_ROUTINE("THROWER");
  throw std::runtime_error(error_app::kThrownText);
}

[[gnu::noinline]] void WRITENULL() {
  TK_ROUTINE("WRITENULL");
  // Volatile both ways, so the compiler keeps the store.
  volatile int* volatile target = nullptr;
  *target = 1;
}

[[gnu::noinline]] void DIVIDE() {
  TK_ROUTINE("DIVIDE");
  // Volatile operands: a real division instruction.
  volatile int one = 1, zero = 0;
  volatile int result = one / zero;
  (void)result;
}

// What the processor reports for a faulting access: read (0) or write (1),
// then the address.
[[gnu::noinline]] void RaiseAccessViolation(ULONG_PTR access, ULONG_PTR address) {
  // Two parameters, as a processor fault carries them. The test expects ", writing " followed by
  // the zero address, or ", reading " followed by the padded kRaisedReadAddress.
  const ULONG_PTR information[] = {access, address};
  RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 2, information);
}

[[gnu::noinline]] void RAISEWRITE() {
  TK_ROUTINE("RAISEWRITE");
  RaiseAccessViolation(1, 0);
}

[[gnu::noinline]] void RAISEREAD() {
  TK_ROUTINE("RAISEREAD");
  RaiseAccessViolation(0, error_app::kRaisedReadAddress);
}

[[gnu::noinline]] void RAISEDIVIDE() {
  TK_ROUTINE("RAISEDIVIDE");
  // A division fault carries no parameters, so none are passed.
  RaiseException(EXCEPTION_INT_DIVIDE_BY_ZERO, 0, 0, nullptr);
}

// Volatile and never cleared, so the compiler cannot treat the recursion as endless and drop it.
// Each level then holds a 1024-byte frame until the stack runs out.
volatile bool g_recurse = true;

[[gnu::noinline]] void RECURSE(int depth) {
  TK_ROUTINE("RECURSE");
  volatile char room[1024];
  room[0] = static_cast<char>(depth);
  if (g_recurse) RECURSE(depth + 1);
  // Using room after the recursive call keeps every frame alive, so the call cannot become a jump
  // that reuses the frame.
  room[1] = room[0];
}

[[gnu::noinline]] void FAILNOW() {
  TK_ROUTINE("FAILNOW");
  tk::RuntimeError(error_app::kRuntimeErrorText);
}

// The checks run in turn. A mode matching none of them does nothing, and the guarded handler
// returns normally. In twice mode the timer must be set before THROWER, because nothing after the
// throw runs.
void ONFAULT() {
  TK_ROUTINE("ONFAULT");
  if (g_mode == error_app::kModeThrow) THROWER();
  if (g_mode == error_app::kModeTwice) {
    SetTimer(g_window, kSecondFaultTimer, kSecondFaultDelayMs, nullptr);
    THROWER();
  }
  if (g_mode == error_app::kModeNull) WRITENULL();
  if (g_mode == error_app::kModeDivide) DIVIDE();
  if (g_mode == error_app::kModeRuntimeError) FAILNOW();
  if (g_mode == error_app::kModeOverflow) RECURSE(0);
  if (g_mode == error_app::kModeRaisedWrite) RAISEWRITE();
  if (g_mode == error_app::kModeRaisedRead) RAISEREAD();
  if (g_mode == error_app::kModeRaisedDivide) RAISEDIVIDE();
}

// WM_TIMER kills the timer first so the second fault happens only once. WM_DESTROY posts the quit
// message that ends MessageLoop, so APPMAIN can return.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kRunHandler:
      tk::RunGuarded(ONFAULT);
      return 0;
    case WM_TIMER:
      KillTimer(window, kSecondFaultTimer);
      tk::RunGuarded(WRITENULL);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The class is registered on each call, and APPMAIN opens at most one window per run. Only the
// fault path keeps the handle.
HWND OpenWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA(kWindowClass, error_app::kWindowTitle, WS_OVERLAPPEDWINDOW, kWindowLeft,
                              kWindowTop, kWindowWidth, kWindowHeight, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  SetForegroundWindow(window);
  return window;
}

void MessageLoop() {
  MSG message;
  // GetMessageA returns 0 for WM_QUIT and -1 on failure, and the loop ends on both.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// No message loop runs here. Each box is modal until answered, and after the yes/no answer is
// traced, APPMAIN returns and the program ends.
void SHOWBOXES() {
  TK_ROUTINE("SHOWBOXES");
  OpenWindow();
  tk::MSGINFO(error_app::kInfoText);
  tk::MSGBOX(error_app::kPlainText);
  Trace(tk::MSGYESNO(error_app::kQuestionText) ? error_app::kAnswerYes : error_app::kAnswerNo);
}

void APPMAIN(const std::vector<std::string>& arguments) {
  TK_ROUTINE("APPMAIN");
  // With no arguments the mode is empty, so control reaches the last path: the window opens and
  // ONFAULT does nothing.
  g_mode = arguments.empty() ? std::string() : arguments[0];
  if (arguments.size() > 1 && arguments[1] == error_app::kCroatian) {
    tk::SetLanguage(tk::Language::Croatian);
    tk::INITMESSAGES();
    tk::SetDateFormat(tk::CenturyOn() ? "dd.mm.yyyy" : "dd.mm.yy");
  }
  if (g_mode == error_app::kModeOrder) {
    std::string line = "main";
    // The mode itself is the first argument traced. The start-order test expects "main [order] [x
    // y] [z]" for the command line order "x y" //SWITCH z.
    for (const std::string& argument : arguments) line += " [" + argument + "]";
    Trace(line);
    return;
  }
  if (g_mode == error_app::kModeBoxes) {
    SHOWBOXES();
    return;
  }
  if (g_mode == error_app::kModeSingle || g_mode == error_app::kModeMultiple) {
    // The allowance must be switched off before StopIfAlreadyRunning checks it. Multiple mode
    // leaves it as it is.
    if (g_mode == error_app::kModeSingle) tk::MultipleInstancesAllowed() = false;
    tk::StopIfAlreadyRunning();
    OpenWindow();
    MessageLoop();
    return;
  }
  // g_window is stored before the message is posted, so ONFAULT's SetTimer in twice mode has its
  // window.
  g_window = OpenWindow();
  PostMessageA(g_window, kRunHandler, 0, 0);
  MessageLoop();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // RunProgram receives the start routine and the start and close pairs, which the start-order
  // test sees run as A, B, main, then B and A closing.
  return tk::RunProgram(APPMAIN, {{STARTA, CLOSEA}, {STARTB, CLOSEB}});
}
