// The window-test driver: everything a window test needs, in one include.
//   #include "driver/driver.h"
// Link zelvan_window_driver. Test mains call driver::RunWindowTests.
//
// A test, in outline (every wait is bounded; see wait.h):
//   driver::ProgramFolder folder(driver::TempFolder(), "Zelvan test čć");
//   ASSERT_TRUE(folder.CopyIn(ZELVAN_EXE, "zelvan.exe"));
//   ASSERT_TRUE(folder.CopyIn(WINVNC_EXE, "ultravnc\\winvnc.exe"));
//   driver::TcpListener help_desk(5500);
//   auto app = driver::Process::Start(folder.PathOf("zelvan.exe"), "", folder.path());
//   HWND main = driver::WaitForTopWindow(app.id(), driver::TopWindowQuery::ByTitle("..."));
//   ASSERT_TRUE(driver::BringToForeground(main));
//   driver::PressKey(VK_F9);
//   ASSERT_TRUE(help_desk.WaitForBytes(0, 250));
// Declare `app` after `folder` (or Kill() it first): a running program keeps
// its folder from being removed.
#pragma once

#include "driver/files.h"
#include "driver/hosts_file.h"
#include "driver/input.h"
#include "driver/message_box.h"
#include "driver/pixels.h"
#include "driver/platform.h"
#include "driver/process.h"
#include "driver/program_folder.h"
#include "driver/screenshot.h"
#include "driver/stalled_listener.h"
#include "driver/tcp_listener.h"
#include "driver/wait.h"
#include "driver/window_query.h"
#include "driver/test_main.h"
