// Where the launcher's hot keys act: F9 only while the main window is the
// active window, not over the launcher's own question, input box or message
// boxes, nor while another program is in front; the question's Esc only
// while the question is in front.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "driver/input.h"
#include "driver/message_box.h"
#include "driver/window_query.h"
#include "launcher/launcher_fixture.h"

namespace {

// Another program's window: a window of this test process, on a thread of
// its own, that counts the presses of each key it receives.
class OtherProgramWindow {
 public:
  OtherProgramWindow() : thread_([this] { Run(); }) {
    driver::WaitUntil([this] { return hwnd_.load() || finished_.load(); }, kLauncherTimeout);
  }
  ~OtherProgramWindow() {
    driver::WaitUntil([this] { return hwnd_.load() || finished_.load(); }, kLauncherTimeout);
    if (HWND w = hwnd_.load()) PostMessageA(w, WM_CLOSE, 0, 0);
    thread_.join();
  }
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

  HWND hwnd() const { return hwnd_.load(); }
  int Presses(WORD key) const { return presses_[key & 0xFF].load(); }

 private:
  static constexpr char kClass[] = "ZelvanTestOtherProgram";

  static LRESULT CALLBACK Procedure(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<OtherProgramWindow*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (message == WM_KEYDOWN && self) ++self->presses_[wParam & 0xFF];
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(w, message, wParam, lParam);
  }

  void Run() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClass;
    RegisterClassA(&windowClass);  // an earlier test may have registered it
    HWND w = CreateWindowA(kClass, "Drugi program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
    if (w) {
      SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
      hwnd_ = w;
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    finished_ = true;
  }

  std::atomic<HWND> hwnd_{nullptr};
  std::atomic<bool> finished_{false};
  std::atomic<int> presses_[256] = {};
  std::thread thread_;
};

// True while no program holds `key` (without modifier keys) as a system hot key.
bool IsFree(WORD key) {
  constexpr int kProbeId = 0x7F09;
  if (!RegisterHotKey(nullptr, kProbeId, 0, key)) return false;
  UnregisterHotKey(nullptr, kProbeId);
  return true;
}

// Brings `other` to the front and presses `key` there: the launcher must have
// let the key go, and the key must reach `other`.
testing::AssertionResult KeyReachesOtherProgram(OtherProgramWindow& other, WORD key, const char* name) {
  if (other.hwnd() == nullptr) return testing::AssertionFailure() << "no other program";
  if (!driver::BringToForeground(other.hwnd(), kLauncherTimeout))
    return testing::AssertionFailure() << "the other program did not come to the front";
  if (!driver::WaitUntil([key] { return IsFree(key); }, kLauncherTimeout))
    return testing::AssertionFailure() << "the launcher holds " << name << " while another program is in front";
  driver::PressKey(key);
  if (!driver::WaitUntil([&] { return other.Presses(key) == 1; }, kLauncherTimeout))
    return testing::AssertionFailure() << name << " did not reach the program in front";
  return testing::AssertionSuccess();
}

class HotKeyScope : public LauncherTest {
 protected:
  static bool NoInputBox(const driver::Process& launcher) {
    return driver::TopWindowsOf(launcher.id(), {std::string(""), std::string("ZelvanToolkitWindow")}).empty();
  }
};

// Over each of the launcher's own windows, F9 is pressed and then the key or
// button that closes that window: an F9 that acted would have opened its
// input box before that answer was taken, and the answer would not have
// closed the window (or another input box would be left).
TEST_F(HotKeyScope, F9ActsOnlyWhileTheMainWindowIsActive) {
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("12345")));
  driver::Process launcher = StartLauncher();

  // The start-up question.
  HWND question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(driver::BringToForeground(question, kLauncherTimeout));
  driver::PressKey(VK_F9);
  driver::PressKey('N');
  ASSERT_TRUE(driver::WaitWindowGone(question, kLauncherTimeout)) << "the question did not take its answer";
  EXPECT_TRUE(NoInputBox(launcher)) << "F9 acted over the question";

  // The main window after the question: F9 acts.
  HWND box = PressF9(launcher);
  ASSERT_NE(box, nullptr) << "F9 did nothing on the main window after the question";
  EXPECT_EQ(driver::TextOf(Field(box)), "12345");

  // The input box.
  ASSERT_TRUE(driver::BringToForeground(box, kLauncherTimeout));
  driver::PressKey(VK_F9);
  ASSERT_TRUE(PressBoxButton(box, "Prekid"));
  HWND message = driver::WaitForMessageBox(launcher.id(), "", kLauncherTimeout);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(driver::MessageBoxText(message), kWorkWithoutCode);
  EXPECT_TRUE(NoInputBox(launcher)) << "F9 acted over the input box";

  // The message box that follows it.
  ASSERT_TRUE(driver::BringToForeground(message, kLauncherTimeout));
  driver::PressKey(VK_F9);
  ASSERT_TRUE(driver::PressDialogButton(message, IDNO));
  ASSERT_TRUE(driver::WaitWindowGone(message, kLauncherTimeout)) << "the message box did not take its answer";
  EXPECT_TRUE(NoInputBox(launcher)) << "F9 acted over the message box";

  // The main window after the message box: F9 acts.
  box = PressF9(launcher);
  ASSERT_NE(box, nullptr) << "F9 did nothing on the main window after the message box";
  ASSERT_TRUE(PressBoxButton(box, "Prekid"));
  EXPECT_EQ(AnswerBox(launcher, "", IDNO), kWorkWithoutCode);

  // Another program in front: F9 is that program's key.
  OtherProgramWindow other;
  ASSERT_TRUE(KeyReachesOtherProgram(other, VK_F9, "F9"));
  EXPECT_TRUE(NoInputBox(launcher)) << "F9 acted while another program was in front";

  // The main window in front again: F9 acts.
  box = PressF9(launcher);
  EXPECT_NE(box, nullptr) << "F9 did nothing on the main window after another program";
  EXPECT_TRUE(ServerRuns().empty());
}

// With another program in front, Esc is that program's key and the question
// stays. Back in front, the question gives the focus back to the control
// that had it ("&Da", after Tab), where Enter would answer "&Da"; Esc still
// answers "&Ne". A "&Da" would start the connect run, and F9 waits in the
// queue behind it: so the box F9 opens shows that no run came.
TEST_F(HotKeyScope, EscAnswersTheQuestionOnlyWhileItIsInFront) {
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("12345")));
  driver::Process launcher = StartLauncher();
  HWND question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  HWND da = driver::FindChild(question, "Button", "&Da");
  ASSERT_NE(da, nullptr);
  ASSERT_TRUE(driver::BringToForeground(question, kLauncherTimeout));
  driver::PressKey(VK_TAB);
  ASSERT_TRUE(driver::WaitForFocus(da, kLauncherTimeout)) << driver::Describe(driver::FocusedControlOf(question));

  OtherProgramWindow other;
  ASSERT_TRUE(KeyReachesOtherProgram(other, VK_ESCAPE, "Esc"));
  EXPECT_TRUE(driver::IsVisible(question)) << "the question " << StateOf(question);

  ASSERT_TRUE(driver::BringToForeground(question, kLauncherTimeout));
  ASSERT_TRUE(driver::WaitForFocus(da, kLauncherTimeout)) << driver::Describe(driver::FocusedControlOf(question));
  driver::PressKey(VK_ESCAPE);
  ASSERT_TRUE(driver::WaitWindowGone(question, kLauncherTimeout)) << "Esc did not answer the question";
  EXPECT_NE(PressF9(launcher), nullptr) << "F9 opened no box: launcher " << StateOf(launcher);
  EXPECT_TRUE(NoServerStarted()) << "Esc answered \"&Da\"";
}

}  // namespace
