// Formats and appends the stand-in server's log line.
#include "log_line.h"

#include <cstdio>

#include "handle.h"
#include "object_names.h"

namespace winvnc {
namespace {

constexpr std::size_t kTimeStampSize = sizeof("YYYY-MM-DD HH:MM:SS.mmm");
// Longer than any one append takes; past it the line is written regardless.
constexpr DWORD kLogLockWaitMs = 5000;

// Holds the log's lock while it lives, when it could be taken in time.
class LogLock {
 public:
  explicit LogLock(const std::string& logPath)
      : mutex_(CreateMutexA(nullptr, FALSE, LogLockName(logPath).c_str())) {
    if (!mutex_) return;
    const DWORD result = WaitForSingleObject(mutex_.get(), kLogLockWaitMs);
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
  }
  ~LogLock() {
    if (held_) ReleaseMutex(mutex_.get());
  }
  LogLock(const LogLock&) = delete;
  LogLock& operator=(const LogLock&) = delete;

 private:
  UniqueHandle mutex_;
  bool held_ = false;
};

}  // namespace

std::string FormatLogLine(const SYSTEMTIME& time, const std::string& workingDirectory,
                          const std::string& parameters) {
  char stamp[kTimeStampSize];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u",
                static_cast<unsigned>(time.wYear) % 10000u, time.wMonth % 100u, time.wDay % 100u,
                time.wHour % 100u, time.wMinute % 100u, time.wSecond % 100u,
                time.wMilliseconds % 1000u);
  return std::string(stamp) + '\t' + workingDirectory + '\t' + parameters + "\r\n";
}

bool AppendLogLine(const std::string& logPath, const std::string& line) {
  // Append access moves every write to the end of the file. Under Wine two
  // processes appending at once can still land on the same offset (a line
  // was lost in the overlap test), so runs of one folder take turns.
  const LogLock lock(logPath);
  UniqueHandle file(CreateFileA(logPath.c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
         written == line.size();
}

}  // namespace winvnc
