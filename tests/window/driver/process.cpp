// Starting, watching and ending processes, each in its own kill-on-close job.
#include "driver/process.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace driver {
namespace {

// A job that ends its processes when its last handle closes: our safety net
// should a test crash before Kill() runs.
HANDLE MakeKillOnCloseJob() {
  // An unnamed job with default security.
  HANDLE job = ::CreateJobObjectA(nullptr, nullptr);
  if (!job) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string ImagePathOf(HANDLE process) {
  char buffer[MAX_PATH * 4] = {};
  DWORD size = sizeof buffer;
  // `size` goes in as the buffer's capacity and comes back as the length written; a failed query
  // gives "".
  if (!::QueryFullProcessImageNameA(process, 0, buffer, &size)) return "";
  return std::string(buffer, size);
}

}  // namespace

Process Process::Start(const std::string& exe, const std::string& arguments,
                       const std::string& working_dir) {
  // Quoting keeps a path with blanks one argument; `exe` is also passed as the application, so it
  // is not looked up from the line.
  std::string line = "\"" + exe + "\"";
  if (!arguments.empty()) line += " " + arguments;
  return StartCommandLine(line, working_dir, exe);
}

Process Process::StartCommandLine(const std::string& command_line, const std::string& working_dir,
                                  const std::string& application) {
  Process p;
  // CreateProcessA needs a writable command line, so the caller's string is copied.
  std::string line = command_line;  // CreateProcessA may write into it
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  // Suspended until it is in the job, so nothing it starts escapes the job.
  const BOOL started = ::CreateProcessA(
      application.empty() ? nullptr : application.c_str(), line.data(), nullptr, nullptr, FALSE,
      CREATE_SUSPENDED, nullptr, working_dir.empty() ? nullptr : working_dir.c_str(), &startup,
      &info);
  if (!started) {
    // process_ stays null, so ok() is false and Kill, Close and the waits act on nothing.
    p.start_error_ = ::GetLastError();
    return p;
  }
  p.process_ = info.hProcess;
  p.id_ = info.dwProcessId;
  p.thread_id_ = info.dwThreadId;
  p.job_ = MakeKillOnCloseJob();
  // When the process cannot join the job, the job is dropped and the process runs outside any job;
  // Kill then ends it by TerminateProcess alone.
  if (p.job_ && !::AssignProcessToJobObject(p.job_, info.hProcess)) {
    ::CloseHandle(p.job_);
    p.job_ = nullptr;
  }
  ::ResumeThread(info.hThread);
  ::CloseHandle(info.hThread);
  return p;
}

Process::~Process() {
  // Kill first, while the handles it needs are still open.
  Kill();
  Close();
}

// Members start at their defaults, so the assignment's Kill and Close act on nothing.
Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // The process this object held is ended before the other's is taken; the moved-from object is
    // left empty, so its destructor does nothing.
    Kill();
    Close();
    process_ = std::exchange(other.process_, nullptr);
    job_ = std::exchange(other.job_, nullptr);
    id_ = std::exchange(other.id_, 0);
    thread_id_ = std::exchange(other.thread_id_, 0);
    start_error_ = std::exchange(other.start_error_, 0);
  }
  return *this;
}

bool Process::Running() const {
  // A zero wait only polls: WAIT_TIMEOUT means the process has not yet signalled its end.
  return process_ && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool Process::WaitExit(Millis timeout) const {
  return process_ &&
         ::WaitForSingleObject(process_, static_cast<DWORD>(Patient(timeout).count())) == WAIT_OBJECT_0;
}

std::optional<DWORD> Process::ExitCode() const {
  // While the process runs GetExitCodeProcess reports STILL_ACTIVE (259), which could pass for a
  // real exit code, so a running process gives nullopt.
  if (!process_ || Running()) return std::nullopt;
  DWORD code = 0;
  if (!::GetExitCodeProcess(process_, &code)) return std::nullopt;
  return code;
}

bool Process::WaitInputIdle(Millis timeout) const {
  // WaitForInputIdle returns 0 on success; unlike WaitExit, the timeout is used as given.
  return process_ && ::WaitForInputIdle(process_, static_cast<DWORD>(timeout.count())) == 0;
}

void Process::Kill(UINT code) {
  // The job also holds what the process started, which may outlive it.
  if (job_) ::TerminateJobObject(job_, code);
  // Running() is false for a null handle, so this covers a process without a job and one the job
  // has already ended.
  if (Running()) ::TerminateProcess(process_, code);
  WaitExit();
}

void Process::Close() {
  // With kill-on-close, closing the job handle also ends anything still in the job.
  if (job_) ::CloseHandle(std::exchange(job_, nullptr));
  if (process_) ::CloseHandle(std::exchange(process_, nullptr));
}

std::vector<DWORD> ProcessesUnder(const std::string& folder) {
  std::vector<DWORD> ids;
  std::string prefix = Lower(folder);
  // The trailing backslash keeps "C:\app" from matching "C:\apple\x.exe"; an empty `folder` leaves
  // an empty prefix, which matches every process that can be opened.
  if (!prefix.empty() && prefix.back() != '\\') prefix += '\\';
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot, &entry); more;
       more = ::Process32Next(snapshot, &entry)) {
    // The driver's own process is never listed.
    if (entry.th32ProcessID == ::GetCurrentProcessId()) continue;
    // Processes that cannot be opened for a query are skipped.
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (!process) continue;
    // rfind(prefix, 0) == 0 is a starts-with test on the lower-cased full image path.
    if (Lower(ImagePathOf(process)).rfind(prefix, 0) == 0) ids.push_back(entry.th32ProcessID);
    ::CloseHandle(process);
  }
  ::CloseHandle(snapshot);
  return ids;
}

int KillProcessesUnder(const std::string& folder, Millis timeout) {
  int killed = 0;
  for (DWORD id : ProcessesUnder(folder)) {
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (!process) continue;
    // Only successful terminations are counted; the wait follows whether or not it succeeded,
    // bounded by `timeout`.
    if (::TerminateProcess(process, Process::kKilledExitCode)) ++killed;
    ::WaitForSingleObject(process, static_cast<DWORD>(timeout.count()));
    ::CloseHandle(process);
  }
  return killed;
}

}  // namespace driver
