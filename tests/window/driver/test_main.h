// The body of a window-test executable's main().
#pragma once
#include <string>

namespace driver {

// InitGoogleTest, screenshots of failed tests (ScreenshotFolder(build_dir)),
// then RUN_ALL_TESTS. `build_dir` is a Windows path ("Z:\...") or empty.
//   int main(int argc, char** argv) { return driver::RunWindowTests(argc, argv, BUILD_DIR); }
int RunWindowTests(int argc, char** argv, const std::string& build_dir = "");

}  // namespace driver
