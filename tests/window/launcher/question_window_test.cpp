// The question window, opened by the exit question: its look, its keys, and
// what the main window is like afterwards.
#include <gtest/gtest.h>

#include "driver/input.h"
#include "driver/pixels.h"
#include "driver/window_query.h"
#include "launcher/launcher_fixture.h"

namespace {

// These three colours are what the question window's client area is expected to show in its
// background, panel outline and panel fill.
constexpr COLORREF kBackground = RGB(252, 252, 252);
constexpr COLORREF kPanelOutline = RGB(100, 100, 100);
constexpr COLORREF kPanelFill = RGB(200, 200, 200);

class QuestionWindow : public LauncherTest {
 protected:
  // Starts the launcher and opens the exit question with Alt+F4.
  HWND OpenExitQuestion(driver::Process& launcher) {
    // The Process is assigned into the caller's object, so the test keeps ownership and can wait
    // on it or check it afterwards.
    launcher = StartLauncher();
    main_ = WaitMainWindow(launcher);
    // Returns nullptr when the main window never appears or cannot be brought to the foreground,
    // because Alt+F4 acts only on the foreground window.
    if (!main_ || !driver::BringToForeground(main_)) return nullptr;
    driver::PressKey(VK_F4, driver::kAlt);
    return WaitQuestion(launcher);
  }
  // Set by OpenExitQuestion or directly by a test; the tests compare the question's position,
  // owner and focus against it.
  HWND main_ = nullptr;
};

TEST_F(QuestionWindow, LiesOverTheMainWindowAsDrawn) {
  driver::Process launcher;
  HWND question = OpenExitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  const RECT m = driver::ScreenRect(main_), q = driver::ScreenRect(question);
  // The question sits 60,110 inside the main window and measures 320 by 150.
  EXPECT_EQ(driver::RectText(q), driver::RectText(RECT{m.left + 60, m.top + 110, m.left + 380, m.top + 260}));
  EXPECT_FALSE(driver::StyleOf(question) & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
  EXPECT_EQ(GetWindow(question, GW_OWNER), main_);
  // An owner that is disabled while the question is open makes the question modal.
  EXPECT_FALSE(driver::IsEnabled(main_));

  // The grey panel with its rounded corners and the strip of background.
  struct PixelCase { int x, y; COLORREF colour; };
  // The outline runs from x=0 to 317 and y=0 to 147, leaving a two-pixel strip of background at
  // 318–319 and 148–149; background at (0,0) and (317,147) shows that the corners are rounded.
  for (const PixelCase& p : {PixelCase{160, 0, kPanelOutline}, PixelCase{0, 75, kPanelOutline},
                             PixelCase{317, 75, kPanelOutline}, PixelCase{160, 147, kPanelOutline},
                             PixelCase{20, 10, kPanelFill}, PixelCase{300, 140, kPanelFill},
                             PixelCase{318, 75, kBackground}, PixelCase{319, 75, kBackground},
                             PixelCase{160, 148, kBackground}, PixelCase{160, 149, kBackground},
                             PixelCase{0, 0, kBackground}, PixelCase{317, 147, kBackground}}) {
    EXPECT_EQ(driver::ColorText(driver::ClientPixel(question, p.x, p.y)), driver::ColorText(p.colour))
        << "at " << p.x << "," << p.y;
  }

  const auto controls = driver::ControlsOf(question);
  // The four children, in order: the bitmap, the question text, then the two buttons.
  ASSERT_EQ(controls.size(), 4u) << driver::DescribeTree(question);
  EXPECT_EQ(controls[0].class_name, "Static");
  EXPECT_EQ(controls[0].style & SS_TYPEMASK, SS_BITMAP);
  EXPECT_EQ(driver::RectText(controls[0].rect), driver::RectText(RECT{30, 30, 78, 78}));
  EXPECT_EQ(controls[1].text, kExitQuestion);
  EXPECT_EQ(driver::RectText(controls[1].rect), driver::RectText(RECT{130, 30, 310, 75}));
  // This point lies inside the text control's rect, so the text is drawn on the panel fill and not
  // on a background of its own.
  EXPECT_EQ(driver::ColorText(driver::ClientPixel(question, 305, 70)), driver::ColorText(kPanelFill));
  EXPECT_EQ(controls[2].text, "&Da");
  EXPECT_EQ(driver::RectText(controls[2].rect), driver::RectText(RECT{130, 100, 190, 128}));
  EXPECT_EQ(controls[2].style & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(controls[3].text, "&Ne");
  EXPECT_EQ(driver::RectText(controls[3].rect), driver::RectText(RECT{210, 100, 270, 128}));
  EXPECT_EQ(controls[3].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  // The focus starts on the default button, so Enter or Space at once gives the declining answer.
  EXPECT_EQ(driver::FocusedControlOf(question), controls[3].hwnd);
}

TEST_F(QuestionWindow, FollowsTheMainWindowWhereverItWas) {
  driver::Process launcher = StartLauncher();
  main_ = WaitMainWindow(launcher);
  ASSERT_NE(main_, nullptr);
  SetWindowPos(main_, nullptr, 700, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(driver::BringToForeground(main_));
  driver::PressKey(VK_F4, driver::kAlt);
  HWND question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  const RECT q = driver::ScreenRect(question);
  // 760,710 is the moved main window's 700,600 plus the usual 60,110 offset.
  EXPECT_EQ(q.left, 760);  // partly off the screen: not moved back onto it
  EXPECT_EQ(q.top, 710);
}

// presses are virtual keys with modifier flags, sent in order; answer is true when the sequence
// must end the launcher.
struct Keys {
  const char* name;
  std::vector<std::pair<WORD, unsigned>> presses;
  bool answer;
};
// gtest prints the parameter by this name in failure output.
void PrintTo(const Keys& k, std::ostream* os) { *os << k.name; }

class QuestionKeys : public QuestionWindow, public testing::WithParamInterface<Keys> {};

// The exit question's answer shows: "&Da" stops the server and ends the
// launcher; any other way leaves the main window as it was, and F9 then
// opens its box, which the launcher does only after it has taken the answer
// (and would not do after "&Da").
TEST_P(QuestionKeys, AnswerAsTheKeyboardTableSays) {
  driver::Process launcher;
  HWND question = OpenExitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  for (const auto& [vk, modifiers] : GetParam().presses) {
    driver::PressKey(vk, modifiers);
    // 150 ms between keys gives the window time to handle each one before the next arrives.
    driver::Pause(driver::Millis{150});
  }
  if (GetParam().answer) {
    ASSERT_TRUE(launcher.WaitExit());
    EXPECT_EQ(launcher.ExitCode(), 0u);
    EXPECT_TRUE(driver::WaitUntil([&] { return ServerRuns().size() == 1; }));
    // A "yes" answer must start the server exactly once, with "-kill" as its only parameters.
    EXPECT_EQ(ServerParameters(ServerRuns()), std::vector<std::string>{"-kill"});
    return;
  }
  ASSERT_TRUE(driver::WaitWindowGone(question));
  EXPECT_TRUE(launcher.Running());
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::IsEnabled(main_) && driver::ForegroundWindow() == main_; }));
  // Once the question closes, the focus must return to the big button and the main window must be
  // enabled and in the foreground again.
  EXPECT_EQ(driver::FocusedControlOf(main_), driver::ChildAt(main_, 1)) << "focus back on the big button";
  EXPECT_NE(PressF9(launcher), nullptr) << "launcher " << StateOf(launcher);
  EXPECT_TRUE(NoServerStarted());
}

// Tab from the focused "&Ne" reaches "&Da" and a second Tab wraps back to "&Ne", so TabEnter
// answers yes and TabTabEnter answers no; Space and Enter press whichever button has the focus.
INSTANTIATE_TEST_SUITE_P(Table, QuestionKeys, testing::Values(
  Keys{"EnterAtOpen", {{VK_RETURN, 0}}, false},
  Keys{"TabEnter", {{VK_TAB, 0}, {VK_RETURN, 0}}, true},
  Keys{"ShiftTabEnter", {{VK_TAB, driver::kShift}, {VK_RETURN, 0}}, true},
  Keys{"TabTabEnter", {{VK_TAB, 0}, {VK_TAB, 0}, {VK_RETURN, 0}}, false},
  Keys{"Space", {{VK_SPACE, 0}}, false},
  Keys{"TabSpace", {{VK_TAB, 0}, {VK_SPACE, 0}}, true},
  Keys{"D", {{'D', 0}}, true},
  Keys{"AltD", {{'D', driver::kAlt}}, true},
  Keys{"TabN", {{VK_TAB, 0}, {'N', 0}}, false},
  Keys{"AltN", {{'N', driver::kAlt}}, false},
  Keys{"Esc", {{VK_ESCAPE, 0}}, false},
  Keys{"TabEsc", {{VK_TAB, 0}, {VK_ESCAPE, 0}}, false},
  Keys{"AltF4", {{VK_F4, driver::kAlt}}, false}),
  [](const testing::TestParamInfo<Keys>& info) { return std::string(info.param.name); });

TEST_F(QuestionWindow, EveryQuestionStartsAtNe) {
  driver::Process launcher;
  HWND question = OpenExitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  driver::PressKey(VK_TAB);  // focus and mark move to "&Da"
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::TextOf(driver::FocusedControlOf(question)) == "&Da"; }));
  driver::PressKey(VK_ESCAPE);
  ASSERT_TRUE(driver::WaitWindowGone(question));

  ASSERT_TRUE(driver::BringToForeground(main_));
  driver::PressKey(VK_F4, driver::kAlt);
  question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  // Index 3 is the right-hand button, which kept the focus and the default style in the first
  // question.
  HWND ne = driver::ChildAt(question, 3);
  EXPECT_EQ(driver::FocusedControlOf(question), ne);
  EXPECT_EQ(driver::StyleOf(ne) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(driver::StyleOf(driver::ChildAt(question, 2)) & BS_TYPEMASK, BS_PUSHBUTTON);
}

// The launcher takes the Tab only after the clicks: by then a window that a
// click opened would be there, and the Tab would move its focus instead.
TEST_F(QuestionWindow, ClicksOnTheMainWindowDoNothingMeanwhile) {
  driver::Process launcher;
  HWND question = OpenExitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  driver::ClickInClient(main_, POINT{200, 40});  // the logo, not under the question
  // A click on the close box while the question is open must not start a second question or close
  // the launcher.
  ClickCloseBox(main_);
  // The clicks may have activated the main window, so the question is brought forward again to
  // receive the Tab.
  ASSERT_TRUE(driver::BringToForeground(question));
  driver::PressKey(VK_TAB);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::TextOf(driver::FocusedControlOf(question)) == "&Da"; }))
      << "the Tab after the clicks did not reach the question";
  EXPECT_TRUE(driver::IsVisible(question));
  // Exactly one window with the question's title, so the clicks opened no second question.
  EXPECT_EQ(driver::TopWindowsOf(launcher.id(), {std::string("Izlaz"), std::nullopt, true}).size(), 1u);
  EXPECT_TRUE(ServerRuns().empty());
}

}  // namespace
