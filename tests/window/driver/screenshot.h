// Screenshots of the whole (virtual) screen as 24-bit BMP files: on demand,
// and automatically for every failed test once the listener is installed.
#pragma once
#include <string>

namespace driver {

// Saves the whole screen to `bmp_path` (folders made as needed).
bool SaveScreenshot(const std::string& bmp_path);

// Where failure screenshots go: the folder in ZELVAN_SCREENSHOTS if set
// (a Unix or Windows path), else `build_dir`\testenv\screenshots; with no
// `build_dir`, the test environment's ZELVAN_BUILD, else the temp folder.
std::string ScreenshotFolder(const std::string& build_dir = "");

// A file name made from a test's name: "Suite.Name" with characters that
// cannot be in a file name (/ \ : * ? " < > |) replaced by '_', plus ".bmp".
std::string ScreenshotFileName(const std::string& suite, const std::string& test);

// Appends a gtest listener that saves a screenshot into `folder` (default:
// ScreenshotFolder()) after each failed test. Call after InitGoogleTest.
void InstallFailureScreenshots(const std::string& folder = "");

}  // namespace driver
