// The main window as the user sees it right after start.
#include <gtest/gtest.h>
#include <windows.h>

#include "driver/input.h"
#include "driver/message_box.h"
#include "driver/pixels.h"
#include "driver/window_query.h"
#include "launcher/launcher_fixture.h"

namespace {

// Kind picks which class and style checks the loop in HasItsNineteenControlsInOrder applies to a
// control; every control is also checked for rect, text and visibility.
enum Kind { kImage, kOwnerButton, kLabel, kCheckBox };

// One row of kControls: col and row are the top-left corner that the control's rect must have, and
// the expected rect spans width by height from there.
struct Expected {
  const char* name;
  Kind kind;
  int col, row, width, height;  // width -1: the label's text width in its font
  const char* text;  // nullptr: the user name the launcher inherits
  // fontSize and bold are read only when width is -1, where they feed LabelTextWidth; rows with
  // width 0 or a fixed width ignore them.
  int fontSize;
  bool bold;
};

// The 19 controls in definition order, which is also their Tab order, once
// the start-up filling has written the workstation lines (no internet here).
const Expected kControls[] = {
    {"image1", kImage, 0, 0, 420, 80, "", 0, false},
    {"button1", kOwnerButton, 100, 100, 200, 60, kConnectCaption.c_str(), 12, true},
    {"image2", kImage, 0, 180, 420, 1, "", 0, false},
    {"lKlijent", kLabel, 30, 190, -1, 28, "Klijent:", 12, true},
    {"labklijent", kLabel, 120, 190, 0, 28, "", 12, true},
    {"lreconnect", kLabel, 30, 215, -1, 28, "Reconnect:", 12, true},
    {"checkreconnect", kCheckBox, 120, 211, 20, 28, "", 10, false},
    {"lsistem5", kLabel, 30, 240, -1, 28, "Internet:", 12, true},
    {"sistem5", kLabel, 120, 240, -1, 28, "Ne", 12, true},
    {"sistem6", kLabel, 170, 240, 0, 28, "", 12, true},
    {"lsistem1", kLabel, 190, 190, -1, 28, "Računalo:", 12, true},
    {"sistem1", kLabel, 260, 190, -1, 28, "ZELVAN-WS", 12, true},
    {"lsistem2", kLabel, 190, 215, -1, 28, "Korisnik:", 12, true},
    {"sistem2", kLabel, 260, 215, -1, 28, nullptr, 12, true},
    {"lsistem3", kLabel, 190, 240, -1, 28, "OS:", 12, true},
    {"sistem3", kLabel, 260, 240, -1, 28, "Win 7 SP 1", 12, true},
    {"lsistem4", kLabel, 190, 265, -1, 28, "Adresa:", 12, true},
    {"sistem4", kLabel, 260, 265, -1, 28, "127.0.1.7", 12, true},
    {"labver", kLabel, 327, 293, -1, 22, "verzija 1.9", 10, false},
};


// "Username" of this process, which the launcher inherits ("" when unset).
std::string UserName() {
  // 256 bytes, zero-filled, so a name that fills it exactly has no room for its terminator.
  char name[256] = {};
  const DWORD n = GetEnvironmentVariableA("Username", name, sizeof name);
  // GetEnvironmentVariableA returns the copied length on success, 0 when the variable is unset and
  // the needed size when the buffer is too small; so a 5-character name gives n=5 and that string,
  // while a name of 256 or more characters gives n>=256 and the empty string.
  return n < sizeof name ? std::string(name, n) : std::string();
}

class MainWindow : public LauncherTest {};

TEST_F(MainWindow, IsCentredFixedFrameWithoutMaximizeBox) {
  driver::Process launcher = StartLauncher();
  HWND win = WaitMainWindow(launcher);
  ASSERT_NE(win, nullptr);
  RECT r = driver::ScreenRect(win);
  EXPECT_EQ(r.right - r.left, 420);
  EXPECT_EQ(r.bottom - r.top, 350);
  // Integer division centres the window with the odd pixel on the right: a screen 1025 wide gives
  // (1025-420)/2 = 302.
  EXPECT_EQ(r.left, (kScreenWidth - 420) / 2);
  EXPECT_EQ(r.top, (kScreenHeight - 350) / 2);
  EXPECT_EQ(driver::TextOf(win), "Zelvan");
  EXPECT_TRUE(driver::HasStyle(win, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  // With no maximize box and no thick frame the window can be neither maximized nor resized.
  EXPECT_FALSE(driver::StyleOf(win) & WS_MAXIMIZEBOX);
  EXPECT_FALSE(driver::StyleOf(win) & WS_THICKFRAME);
  EXPECT_FALSE(driver::ExStyleOf(win) & WS_EX_TOPMOST);
}

TEST_F(MainWindow, HasItsNineteenControlsInOrder) {
  driver::Process launcher = StartLauncher();
  HWND win = WaitMainWindow(launcher);
  ASSERT_NE(win, nullptr);
  const auto controls = driver::ControlsOf(win);
  // The size is asserted before the loop indexes both arrays in step, and on a mismatch the whole
  // child tree is printed.
  ASSERT_EQ(controls.size(), std::size(kControls)) << driver::DescribeTree(win);
  for (size_t i = 0; i < controls.size(); ++i) {
    const Expected& e = kControls[i];
    const driver::ControlInfo& c = controls[i];
    // Each failure inside the loop is tagged with the row's name, so a bad control can be told
    // apart from its neighbours.
    SCOPED_TRACE(e.name);
    const std::string text = e.text ? e.text : UserName();
    // A width of -1 is measured from the text itself, so "OS:" in bold 12 gets that string's pixel
    // width; a width of 0 stays 0 for the empty value labels.
    const int width = e.width >= 0 ? e.width : LabelTextWidth(text, e.fontSize, e.bold);
    // Rects are compared as text so that a failure prints both rectangles readably.
    EXPECT_EQ(driver::RectText(c.rect), driver::RectText(RECT{e.col, e.row, e.col + width, e.row + e.height}));
    EXPECT_EQ(c.text, text);
    EXPECT_TRUE(c.visible);
    const LONG_PTR type = c.style & BS_TYPEMASK;
    switch (e.kind) {
      case kImage:
        EXPECT_EQ(c.class_name, "Static");
        EXPECT_EQ(c.style & SS_TYPEMASK, SS_BITMAP);
        EXPECT_FALSE(c.style & WS_TABSTOP);
        break;
      case kLabel:
        EXPECT_EQ(c.class_name, "Static");
        EXPECT_EQ(c.style & SS_TYPEMASK, SS_LEFT);
        // A label without SS_NOPREFIX treats "&" as a mnemonic marker, and without WS_TABSTOP Tab
        // passes over it.
        EXPECT_FALSE(c.style & (WS_TABSTOP | WS_BORDER | SS_SUNKEN | SS_NOPREFIX));
        break;
      case kOwnerButton:
        EXPECT_EQ(c.class_name, "Button");
        EXPECT_EQ(type, BS_OWNERDRAW);
        EXPECT_TRUE(c.style & WS_TABSTOP);
        break;
      case kCheckBox:
        EXPECT_EQ(c.class_name, "Button");
        EXPECT_EQ(type, BS_AUTOCHECKBOX);
        EXPECT_TRUE(c.style & WS_TABSTOP);
        // The reconnect box must already be ticked when the window first appears.
        EXPECT_EQ(driver::CheckStateOf(c.hwnd), BST_CHECKED);
        break;
    }
  }
}

TEST_F(MainWindow, PaintsButtonFaceSeparatorAndLabelColours) {
  driver::Process launcher = StartLauncher();
  HWND win = WaitMainWindow(launcher);
  ASSERT_NE(win, nullptr);
  // Indices 1 and 3 are the kControls rows for the owner-drawn button and the first caption label.
  HWND button = driver::ChildAt(win, 1), label = driver::ChildAt(win, 3);
  // Sampling waits until the button holds the focus, so every pixel is read in that one settled
  // state.
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::FocusedControlOf(win) == button; }));
  // The face inside the edge, left of the caption: (30,30,30).
  EXPECT_EQ(driver::ColorText(driver::ClientPixel(button, 12, 30)), driver::ColorText(RGB(30, 30, 30)));
  // The separator: one solid line of (182,84,78) across the client area.
  for (int x : {0, 100, 200, 300, 413})
    EXPECT_EQ(driver::ColorText(driver::ClientPixel(win, x, 180)), driver::ColorText(RGB(182, 84, 78))) << x;
  // Row 181 must differ, so the separator is exactly one pixel high, like image2 in the table.
  EXPECT_NE(driver::ColorText(driver::ClientPixel(win, 100, 181)), driver::ColorText(RGB(182, 84, 78)));
  // The logo keeps its aspect: 3-pixel margins of the button face on the left.
  EXPECT_EQ(driver::ClientPixel(win, 1, 40), GetSysColor(COLOR_BTNFACE));
  // Caption labels are written in (150,150,150), and the caption in (250,250,250).
  auto hasPixel = [](HWND w, COLORREF colour) {
    // Scans every client pixel row by row and stops at the first exact colour match.
    const RECT r = driver::ClientRect(w);
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x)
        if (driver::ClientPixel(w, x, y) == colour) return true;
    return false;
  };
  EXPECT_TRUE(hasPixel(label, RGB(150, 150, 150)));
  EXPECT_TRUE(hasPixel(button, RGB(250, 250, 250)));
}

TEST_F(MainWindow, TabMovesBetweenButtonAndCheckBoxOnlyAndEscDoesNothing) {
  driver::Process launcher = StartLauncher();
  HWND win = WaitMainWindow(launcher);
  ASSERT_NE(win, nullptr);
  // Keys go to the foreground window, so without this the Tabs could land elsewhere.
  ASSERT_TRUE(driver::BringToForeground(win));
  HWND button = driver::ChildAt(win, 1), check = driver::ChildAt(win, 6);
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::FocusedControlOf(win) == button; }));
  // Tab alternates between only the checkbox and the button, the two controls with WS_TABSTOP,
  // wrapping around after the checkbox.
  for (HWND expected : {check, button, check}) {
    driver::PressKey(VK_TAB);
    EXPECT_TRUE(driver::WaitUntil([&] { return driver::FocusedControlOf(win) == expected; }))
        << driver::Describe(driver::FocusedControlOf(win));
  }
  driver::PressKey(VK_TAB, driver::kShift);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::FocusedControlOf(win) == button; }));
  // Esc, then Tab: the Tab moves the focus on the main window only if Esc
  // opened no window in front of it and left the focus where it was.
  driver::PressKey(VK_ESCAPE);
  driver::PressKey(VK_TAB);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::FocusedControlOf(win) == check; }))
      << "the Tab after Esc: " << driver::Describe(driver::FocusedControlOf(win));
  EXPECT_TRUE(launcher.Running());
  // A single top-level window shows that Esc opened no dialog.
  EXPECT_EQ(driver::TopWindowsOf(launcher.id()).size(), 1u) << "Esc opened nothing";
}

TEST_F(MainWindow, SecondStartFromTheSamePathStopsAndTheFirstCarriesOn) {
  driver::Process first = StartLauncher();
  HWND win = WaitMainWindow(first);
  ASSERT_NE(win, nullptr);
  const std::string captionBefore = driver::TextOf(driver::ChildAt(win, 1));
  // The settings file is snapshotted so that any write by the second copy shows up as a
  // difference.
  const auto settingsBefore = folder_->Read("Zelvan.ini");

  driver::Process second = StartLauncher("12345");
  HWND box = driver::WaitForMessageBox(second.id(), "Stop");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::MessageBoxText(box), "Program je već pokrenut");
  // The second copy must show the stop box without ever having created a main window.
  EXPECT_TRUE(driver::TopWindowsOf(second.id(), {std::string("Zelvan"), std::nullopt, false}).empty());
  ASSERT_TRUE(driver::PressDialogButton(box, IDOK));
  ASSERT_TRUE(second.WaitExit());
  // Refusing the second start still ends with exit code 0.
  EXPECT_EQ(second.ExitCode(), 0u);

  EXPECT_TRUE(first.Running());
  EXPECT_EQ(driver::TextOf(driver::ChildAt(win, 1)), captionBefore);
  EXPECT_EQ(folder_->Read("Zelvan.ini"), settingsBefore) << "the second copy touched no file";
  EXPECT_FALSE(folder_->Exists("ErrorLog.htm"));
}

TEST_F(MainWindow, CopyFromAnotherFolderRunsBeside) {
  driver::Process first = StartLauncher();
  ASSERT_NE(WaitMainWindow(first), nullptr);
  auto other = StageFolder("Zelvan other copy");
  driver::Process second = StartLauncher("", other.get());
  EXPECT_NE(WaitMainWindow(second), nullptr);
  EXPECT_EQ(driver::AnyMessageBoxOf(second.id()), nullptr);
  EXPECT_TRUE(first.Running());
  // Both copies are killed so that the first path is free again for the restart below.
  second.Kill();
  first.Kill();
  // After the first copy has ended, its path starts normally again.
  driver::Process again = StartLauncher();
  EXPECT_NE(WaitMainWindow(again), nullptr);
  EXPECT_EQ(driver::AnyMessageBoxOf(again.id()), nullptr);
}

}  // namespace
