// The window-test driver: everything a window test needs, in one include.
//   #include "driver/driver.h"
// Link zelvan_window_driver. Test mains call driver::RunWindowTests.
#pragma once

#include "driver/files.h"
#include "driver/hosts_file.h"
#include "driver/input.h"
#include "driver/message_box.h"
#include "driver/pixels.h"
#include "driver/process.h"
#include "driver/program_folder.h"
#include "driver/screenshot.h"
#include "driver/tcp_listener.h"
#include "driver/wait.h"
#include "driver/window_query.h"
#include "driver/test_main.h"
