// The shared main() of window-test executables.
#include "driver/test_main.h"

#include <gtest/gtest.h>

#include "driver/screenshot.h"

namespace driver {

int RunWindowTests(int argc, char** argv, const std::string& build_dir) {
  testing::InitGoogleTest(&argc, argv);
  InstallFailureScreenshots(ScreenshotFolder(build_dir));
  return RUN_ALL_TESTS();
}

}  // namespace driver
