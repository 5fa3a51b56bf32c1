// Whole-screen screenshots into 24-bit BMP files, and the gtest listener
// that takes one for each failed test.
#include "driver/screenshot.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "driver/files.h"
#include "driver/window_query.h"

namespace driver {
namespace {

constexpr WORD kBitsPerPixel = 24;
constexpr WORD kBmpMagic = 0x4D42;  // "BM"

// Row length of a 24-bit DIB, padded to whole DWORDs.
DWORD StrideOf(int width) { return ((static_cast<DWORD>(width) * 3u) + 3u) & ~3u; }

// The picture is taken at a test's first failure, while what the test
// started is still on screen (its programs end before the test does).
class FailureScreenshots : public testing::EmptyTestEventListener {
 public:
  explicit FailureScreenshots(std::string folder) : folder_(std::move(folder)) {}

  void OnTestStart(const testing::TestInfo&) override { taken_ = false; }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (taken_ || !result.failed()) return;
    taken_ = true;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return;
    const std::string path =
        JoinPath(folder_, ScreenshotFileName(info->test_suite_name(), info->name()));
    if (SaveScreenshot(path))
      std::printf("[ screenshot ] %s\n", path.c_str());
    else
      std::printf("[ screenshot ] could not save %s\n", path.c_str());
    // What was in front, as text, for when the picture is not at hand.
    std::printf("[ foreground ] %s", DescribeTree(::GetForegroundWindow()).c_str());
    std::fflush(stdout);
  }

 private:
  std::string folder_;
  bool taken_ = false;
};

}  // namespace

bool SaveScreenshot(const std::string& bmp_path) {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  if (width <= 0 || height <= 0) return false;

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files store rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  const DWORD image_size = StrideOf(width) * static_cast<DWORD>(height);
  info.bmiHeader.biSizeImage = image_size;

  HDC screen = ::GetDC(nullptr);
  if (!screen) return false;
  HDC memory = ::CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (memory && bitmap && bits) {
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    copied = ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) != FALSE;
    ::GdiFlush();
    ::SelectObject(memory, old);
  }

  std::string file;
  if (copied) {
    BITMAPFILEHEADER header = {};
    header.bfType = kBmpMagic;
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + image_size;
    file.append(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    file.append(static_cast<const char*>(bits), image_size);
  }
  if (bitmap) ::DeleteObject(bitmap);
  if (memory) ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  if (!copied) return false;

  const std::string folder = ParentOf(bmp_path);
  return (folder.empty() || MakeFolders(folder)) && WriteFileBytes(bmp_path, file);
}

std::string ScreenshotFolder(const std::string& build_dir) {
  if (const auto chosen = EnvironmentVariable("ZELVAN_SCREENSHOTS"); chosen && !chosen->empty())
    return WindowsPathOf(*chosen);
  std::string build = build_dir;
  if (build.empty()) build = WindowsPathOf(EnvironmentVariable("ZELVAN_BUILD").value_or(""));
  if (build.empty()) return JoinPath(TempFolder(), "screenshots");
  return JoinPath(JoinPath(build, "testenv"), "screenshots");
}

std::string ScreenshotFileName(const std::string& suite, const std::string& test) {
  std::string name = suite + "." + test;
  for (char& c : name)
    if (std::strchr("/\\:*?\"<>|", c) || static_cast<unsigned char>(c) < ' ') c = '_';
  return name + ".bmp";
}

void InstallFailureScreenshots(const std::string& folder) {
  // gtest owns listeners once appended.
  testing::UnitTest::GetInstance()->listeners().Append(
      new FailureScreenshots(folder.empty() ? ScreenshotFolder() : folder));
}

}  // namespace driver
