// Processes a window test starts: the program under test and its helpers.
// A Process owns its process and everything that process starts (one job
// object each), so a test never leaves a program running behind it.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/wait.h"

namespace driver {

class Process {
 public:
  Process() = default;
  // Starts `exe` with the command line `"exe" arguments` (just `"exe"` when
  // `arguments` is empty) in `working_dir` (empty: this process's folder).
  static Process Start(const std::string& exe, const std::string& arguments = "",
                       const std::string& working_dir = "");
  // Starts with exactly `command_line`; `application` is CreateProcessA's
  // first argument (empty: the program is looked up from the command line).
  static Process StartCommandLine(const std::string& command_line,
                                  const std::string& working_dir = "",
                                  const std::string& application = "");
  // Ends the process and what it started, if still running.
  ~Process();
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool ok() const { return process_ != nullptr; }
  // GetLastError() of a failed start.
  DWORD start_error() const { return start_error_; }
  DWORD id() const { return id_; }
  DWORD main_thread_id() const { return thread_id_; }
  HANDLE handle() const { return process_; }

  bool Running() const;
  // True once the process has ended (within `timeout`).
  bool WaitExit(Millis timeout = kDefaultTimeout) const;
  // The exit code, once the process has ended.
  std::optional<DWORD> ExitCode() const;
  // WaitForInputIdle: the first message loop is waiting for input.
  bool WaitInputIdle(Millis timeout = kDefaultTimeout) const;
  // Ends the process and every process it started (exit code `code`), and
  // waits (bounded) until the process has gone.
  void Kill(UINT code = kKilledExitCode);

  static constexpr UINT kKilledExitCode = 0xDEAD;

 private:
  void Close();

  HANDLE process_ = nullptr;
  HANDLE job_ = nullptr;
  DWORD id_ = 0;
  DWORD thread_id_ = 0;
  DWORD start_error_ = 0;
};

// Ids of running processes whose image lies under `folder` (case-insensitive
// prefix match of the full image path).
std::vector<DWORD> ProcessesUnder(const std::string& folder);
// Ends every process whose image lies under `folder`; returns how many.
// For programs a test did not start itself (e.g. a server left resident).
int KillProcessesUnder(const std::string& folder, Millis timeout = kDefaultTimeout);

}  // namespace driver
