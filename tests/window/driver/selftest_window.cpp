// Self-tests of window inspection, real input, pixels and message boxes.
#include <gtest/gtest.h>

#include "selftest_target.h"

namespace selftest {
namespace {

using namespace driver;
using namespace target_app;

using WindowTest = TargetTest;

// RECT has no equality operator, so each edge is compared.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(WindowTest, ReadsTheWindowAndItsControlsInCreationOrder) {
  StartWindow();
  EXPECT_EQ(TextOf(window_), kTitle);
  EXPECT_EQ(ClassOf(window_), kWindowClass);
  const RECT outer = ScreenRect(window_);
  EXPECT_EQ(RectText(outer), "(100, 100) 420 x 350");
  EXPECT_TRUE(HasStyle(window_, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  EXPECT_FALSE(HasStyle(window_, WS_MAXIMIZEBOX));

  struct Expected { const char* cls; const char* text; RECT rect; int id; };
  // The table is in creation order, which ControlsOf is expected to keep.
  const Expected expected[] = {{"Button", kButtonText, kButtonRect, kButtonId},
                               {"Static", kLabelText, kLabelRect, kLabelId},
                               {"Button", kCheckText, kCheckRect, kCheckId},
                               {"Edit", "", kEditRect, kEditId}};
  const auto controls = ControlsOf(window_);
  ASSERT_EQ(controls.size(), std::size(expected)) << DescribeTree(window_);
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(Describe(controls[i].hwnd));
    EXPECT_EQ(controls[i].class_name, expected[i].cls);
    EXPECT_EQ(controls[i].text, expected[i].text);
    EXPECT_TRUE(SameRect(controls[i].rect, expected[i].rect)) << RectText(controls[i].rect);
    EXPECT_EQ(controls[i].id, expected[i].id);
    EXPECT_TRUE(controls[i].enabled && controls[i].visible);
  }
  // BS_TYPEMASK separates the button type from the other style bits.
  EXPECT_EQ(StyleOf(control(kCheckId)) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  EXPECT_EQ(FindChild(window_, "Button", kCheckText), control(kCheckId));
  // ChildAt counts from zero, so 3 is the fourth and last control and 4 is past the end.
  EXPECT_EQ(ChildAt(window_, 3), control(kEditId));
  EXPECT_EQ(ChildAt(window_, 4), nullptr);
  EXPECT_EQ(ForegroundWindow(), window_);
  EXPECT_EQ(ActiveWindowOf(window_), window_);
}

TEST_F(WindowTest, KeysTakeTheDialogPathAndTypingReachesTheEditBox) {
  StartWindow();
  HWND button = control(kButtonId), check = control(kCheckId), edit = control(kEditId);
  // The button is expected to hold the focus at the start, as the first control.
  ASSERT_TRUE(WaitForFocus(button)) << Describe(FocusedControlOf(window_));
  ASSERT_TRUE(PressKey(VK_TAB));
  ASSERT_TRUE(WaitForFocus(check)) << Describe(FocusedControlOf(window_));
  ASSERT_TRUE(PressKey(VK_SPACE));
  EXPECT_TRUE(WaitUntil([&] { return CheckStateOf(check) == BST_CHECKED; }));
  // Shift+Tab moves the focus back from the check box to the button.
  ASSERT_TRUE(PressKey(VK_TAB, kShift));
  ASSERT_TRUE(WaitForFocus(button));
  ASSERT_TRUE(PressKey(VK_SPACE));
  EXPECT_TRUE(WaitForText(control(kLabelId), "Pritisnut 1")) << TextOf(control(kLabelId));

  // From the button, two tabs pass the check box and reach the edit box.
  ASSERT_TRUE(PressKey(VK_TAB));
  ASSERT_TRUE(PressKey(VK_TAB));
  ASSERT_TRUE(WaitForFocus(edit));
  // Letters outside ASCII make TypeText deliver Unicode characters, not just virtual keys.
  const std::string typed = "Žaba čokoladna: 12 x ĐŠ!";
  ASSERT_TRUE(TypeText(typed));
  EXPECT_TRUE(WaitForText(edit, typed)) << TextOf(edit);
}

TEST_F(WindowTest, ClicksReachControlsAndPixelsShowThePaintedColour) {
  StartWindow();
  HWND check = control(kCheckId);
  ASSERT_EQ(CheckStateOf(check), BST_UNCHECKED);
  ASSERT_TRUE(ClickCentreOf(check));
  EXPECT_TRUE(WaitUntil([&] { return CheckStateOf(check) == BST_CHECKED; }));
  ASSERT_TRUE(ClickCentreOf(check));
  EXPECT_TRUE(WaitUntil([&] { return CheckStateOf(check) == BST_UNCHECKED; }));
  ASSERT_TRUE(ClickCentreOf(control(kButtonId)));
  EXPECT_TRUE(WaitForText(control(kLabelId), "Pritisnut 1"));

  // Two clicks on one spot stay two clicks; a double click is one.
  const POINT bare{200, 250};
  ASSERT_TRUE(ClickInClient(window_, bare));
  ASSERT_TRUE(ClickInClient(window_, bare));
  EXPECT_TRUE(WaitForText(control(kLabelId), "Klik 2")) << TextOf(control(kLabelId));
  // DoubleClickAt takes screen coordinates, so the client point is converted first.
  POINT screen = bare;
  ::ClientToScreen(window_, &screen);
  ASSERT_TRUE(DoubleClickAt(screen));
  EXPECT_TRUE(WaitForText(control(kLabelId), kDoubleClickText)) << TextOf(control(kLabelId));

  // Inside, on the edge and just outside the painted square.
  const RECT sq = kSquareRect;
  // The left and top edges are inside the square, the right and bottom edges outside, as with GDI
  // rectangles; so right-1, bottom-1 is the last painted pixel and the right column shows the
  // button-face background.
  EXPECT_EQ(ColorText(ClientPixel(window_, sq.left, sq.top)), ColorText(kSquareColor));
  EXPECT_EQ(ColorText(ClientPixel(window_, sq.right - 1, sq.bottom - 1)), ColorText(kSquareColor));
  EXPECT_EQ(ColorText(ClientPixel(window_, sq.right, sq.top)),
            ColorText(::GetSysColor(COLOR_BTNFACE)));
  const POINT origin = ClientOrigin(window_);
  // Screen coordinates are the client origin plus the client offset, 5 pixels into the square.
  EXPECT_EQ(ScreenPixel(origin.x + sq.left + 5, origin.y + sq.top + 5), kSquareColor);
}

TEST_F(WindowTest, MessageBoxesAreFoundReadAndAnswered) {
  StartWindow();
  ASSERT_TRUE(PressKey(VK_F2));
  HWND box = WaitForMessageBox(app_.id(), kBoxTitle);
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(MessageBoxText(box), kBoxText);
  EXPECT_EQ(OwnerOf(box), window_);
  // Searching across all processes finds the same box.
  EXPECT_EQ(WaitForMessageBox(kAnyProcess, kBoxTitle), box);
  EXPECT_TRUE(IsForeground(box));
  const auto buttons = ButtonsOf(box);
  ASSERT_EQ(buttons.size(), 2u) << DescribeTree(box);
  EXPECT_EQ(buttons[0].id, IDOK);
  EXPECT_EQ(buttons[0].text, "U redu");
  EXPECT_EQ(buttons[1].id, IDCANCEL);
  // The box has no Yes button, so pressing it fails.
  EXPECT_FALSE(PressDialogButton(box, IDYES));
  ASSERT_TRUE(PressDialogButton(box, IDCANCEL));
  EXPECT_TRUE(WaitWindowGone(box));
  // IDCANCEL is 2, which the label reports as the answer.
  EXPECT_TRUE(WaitForText(control(kLabelId), "Odgovor 2")) << TextOf(control(kLabelId));

  // The box has closed, so the main window is brought back to the front before the next key goes
  // to it.
  ASSERT_TRUE(BringToForeground(window_));
  ASSERT_TRUE(PressKey(VK_F3));
  // An empty title selects a box with no title.
  HWND untitled = WaitForMessageBox(app_.id(), "");
  ASSERT_NE(untitled, nullptr);
  EXPECT_EQ(MessageBoxText(untitled), kUntitledBoxText);
  EXPECT_EQ(AnyMessageBoxOf(app_.id()), untitled);
  // This time the button is pressed with a mouse click.
  ASSERT_TRUE(PressDialogButton(untitled, IDOK, PressBy::kClick));
  EXPECT_TRUE(WaitWindowGone(untitled));
  EXPECT_EQ(AnyMessageBoxOf(app_.id()), nullptr);
}

TEST(InputTest, HeldModifiersAreReleased) {
  ASSERT_TRUE(KeyDown(VK_SHIFT));
  ASSERT_TRUE(KeyDown(VK_MENU));
  // Shift must be seen down before the release, or the final check would prove nothing; the high
  // bit 0x8000 means the key is down now.
  ASSERT_TRUE(WaitUntil([] { return (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }));
  ReleaseHeldInput();
  EXPECT_TRUE(WaitUntil([] {
    return !(::GetAsyncKeyState(VK_SHIFT) & 0x8000) && !(::GetAsyncKeyState(VK_MENU) & 0x8000);
  }));
}

TEST_F(WindowTest, ScreenshotHoldsTheScreenAsA24BitBitmap) {
  StartWindow();
  const std::string path = JoinPath(folder_->path(), "shot.bmp");
  ASSERT_TRUE(SaveScreenshot(path));
  const auto bmp = ReadFileBytes(path);
  ASSERT_TRUE(bmp.has_value());
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  // Each row is padded to a multiple of 4 bytes: width 1025 gives 3075 + 3 = 3078, and clearing
  // the low two bits gives 3076.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  // A 14-byte file header, then a 40-byte info header, then the pixels.
  constexpr size_t kHeaders = 14 + 40;
  ASSERT_EQ(bmp->size(), kHeaders + stride * height);
  EXPECT_EQ(bmp->substr(0, 2), "BM");
  // The painted square's top-left pixel; rows are stored bottom-up, as BGR.
  const POINT origin = ClientOrigin(window_);
  const size_t x = origin.x + kSquareRect.left, y = origin.y + kSquareRect.top;
  // Screen row y is stored as row height-1-y; with height 768 and y 100, that is stored row 667.
  const size_t at = kHeaders + (height - 1 - y) * stride + x * 3;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>((*bmp)[at + i]); };
  // Pixels are stored blue, green, red, so the bytes are read in reverse order.
  EXPECT_EQ(RGB(byte(2), byte(1), byte(0)), kSquareColor);

  // The slash, < and > are each replaced by '_'.
  EXPECT_EQ(ScreenshotFileName("Suite/1", "Case<a>"), "Suite_1.Case_a_.bmp");
  // The current value is kept so that it can be put back at the end.
  const auto chosen = EnvironmentVariable("ZELVAN_SCREENSHOTS");
  ::SetEnvironmentVariableA("ZELVAN_SCREENSHOTS", "/tmp/shots");
  // A Unix-style setting is converted to its Z: drive form.
  EXPECT_EQ(ScreenshotFolder("Z:\\b"), "Z:\\tmp\\shots");
  ::SetEnvironmentVariableA("ZELVAN_SCREENSHOTS", nullptr);
  // With the variable unset, the folder falls back to build_dir\testenv\screenshots.
  EXPECT_EQ(ScreenshotFolder("Z:\\b"), "Z:\\b\\testenv\\screenshots");
  // The variable is put back only if it was set before; otherwise it stays unset.
  if (chosen) ::SetEnvironmentVariableA("ZELVAN_SCREENSHOTS", chosen->c_str());
}

}  // namespace
}  // namespace selftest
