// The shared main() of window-test executables.
#include "driver/test_main.h"

#include <gtest/gtest.h>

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
  return RUN_ALL_TESTS();
}

}  // namespace driver
