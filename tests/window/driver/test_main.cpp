// The shared main() of window-test executables.
#include "driver/test_main.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "driver/input.h"
#include "driver/screenshot.h"

namespace driver {
namespace {

// Keys a test left held would reach the next test's program.
class ReleaseInputAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { ReleaseHeldInput(); }
};

}  // namespace

int RunWindowTests(int argc, char** argv, const std::string& build_dir) {
  testing::InitGoogleTest(&argc, argv);
  InstallFailureScreenshots(ScreenshotFolder(build_dir));
  testing::UnitTest::GetInstance()->listeners().Append(new ReleaseInputAfterEachTest);
  // Wine closes its virtual desktop a moment after the prefix's last window
  // is gone, and a program starting just then can fail to open its windows.
  // A message-only window (never enumerated, never broadcast to, so it needs
  // no message loop) keeps the desktop alive between the tests' programs.
  HWND desktopKeeper = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  const int result = RUN_ALL_TESTS();
  if (desktopKeeper) DestroyWindow(desktopKeeper);
  return result;
}

}  // namespace driver
