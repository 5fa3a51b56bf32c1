// A message-only window for the tests: it is never shown, and it records
// every posted or sent message it is given, in order.
#pragma once
#include <windows.h>

#include <vector>

namespace probe_test {

constexpr UINT kTestMessage = WM_APP + 1;

class MessageWindow {
 public:
  MessageWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);  // fails harmlessly for the second window
    hwnd = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~MessageWindow() { DestroyWindow(hwnd); }
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // The messages of interest seen so far (WM_APP range and keyboard ones).
  std::vector<MSG> seen;
  HWND hwnd = nullptr;
  // Run for kTestMessage, when set.
  void (*onTestMessage)(MessageWindow& window, WPARAM wParam) = nullptr;

  bool Saw(UINT message) const {
    for (const MSG& m : seen)
      if (m.message == message) return true;
    return false;
  }

 private:
  static constexpr const char* kClassName = "ZelvanProbeTestWindow";
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self != nullptr && (message >= WM_APP || message == WM_KEYDOWN || message == WM_CHAR)) {
      MSG m = {};
      m.hwnd = hwnd;
      m.message = message;
      m.wParam = wParam;
      m.lParam = lParam;
      self->seen.push_back(m);
      if (message == kTestMessage && self->onTestMessage != nullptr) self->onTestMessage(*self, wParam);
      return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
};

// True when a message is still waiting in this thread's queue.
inline bool QueueHasMessages() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

}  // namespace probe_test
