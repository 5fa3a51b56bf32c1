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
  // The virtual desktop stays open between the tests' programs: the test
  // environment keeps it for the whole suite (tools/testenv/desktop_keeper.cpp).
  return RUN_ALL_TESTS();
}

}  // namespace driver
