// The self-tests' fixture: the target program staged in a folder with
// blanks and Croatian letters, started, and its window brought to the front.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "driver/driver.h"
#include "driver/target_app_ids.h"

namespace selftest {

inline constexpr char kFolderName[] = "Ciljni program čćž";
inline constexpr char kExeName[] = "target.exe";

class TargetTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<driver::ProgramFolder>(driver::TempFolder(), kFolderName);
    ASSERT_TRUE(folder_->ok()) << folder_->path();
    ASSERT_TRUE(folder_->CopyIn(TARGET_APP_EXE, kExeName));
  }

  std::string exe() const { return folder_->PathOf(kExeName); }

  // Starts the target with `arguments` and waits for its window in front.
  void StartWindow(const std::string& arguments = "") {
    app_ = driver::Process::Start(exe(), arguments, folder_->path());
    ASSERT_TRUE(app_.ok()) << "start error " << app_.start_error();
    window_ = driver::WaitForTopWindow(
        app_.id(), {std::string(target_app::kTitle), std::string(target_app::kWindowClass)});
    ASSERT_NE(window_, nullptr) << "no target window";
    ASSERT_TRUE(driver::BringToForeground(window_)) << driver::Describe(driver::ForegroundWindow());
  }

  HWND control(int id) const { return driver::ChildById(window_, id); }

  // The process goes before the folder it runs from.
  void TearDown() override {
    app_.Kill();
    folder_.reset();
  }

  std::unique_ptr<driver::ProgramFolder> folder_;
  driver::Process app_;
  HWND window_ = nullptr;
};

}  // namespace selftest
