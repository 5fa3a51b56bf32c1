// Rewriting and restoring the test environment's hosts file.
#include "driver/hosts_file.h"

#include <windows.h>

#include "driver/files.h"

namespace driver {

std::optional<std::string> HostsFilePath() {
  const auto unix_path = EnvironmentVariable("ZELVAN_HOSTS_FILE");
  // An unset variable and an empty one both give nullopt, so an override made then does nothing
  // and its ok() stays false.
  if (!unix_path || unix_path->empty()) return std::nullopt;
  return WindowsPathOf(*unix_path);
}

bool RewriteFileInPlace(const std::string& path, const std::string& bytes) {
  // OPEN_EXISTING makes a missing file a failure instead of creating a new one; the write position
  // starts at offset 0, so the bytes overwrite the file from its beginning.
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    DWORD wrote = 0;
    // A call that reports zero bytes written ends the loop as a failure instead of repeating the
    // same call forever.
    ok = ::WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote,
                     nullptr) && wrote > 0;
    done += wrote;
  }
  // SetEndOfFile cuts the file at the current position, just after the last byte written: 10 new
  // bytes over a 30-byte file leave a 10-byte file, with no old tail.
  ok = ok && ::SetEndOfFile(file);
  ::CloseHandle(file);
  return ok;
}

HostsFileOverride::HostsFileOverride(const std::string& content) {
  const auto path = HostsFilePath();
  if (!path) return;
  path_ = *path;
  const auto original = ReadFileBytes(path_);
  if (!original) return;
  original_ = *original;
  // Set once the original is read, even if the rewrite below fails, so the destructor restores a
  // partly written file too.
  saved_ = true;
  ok_ = RewriteFileInPlace(path_, content);
}

HostsFileOverride::~HostsFileOverride() {
  if (saved_) RewriteFileInPlace(path_, original_);
}

bool HostsFileOverride::Rewrite(const std::string& content) {
  // Before the original is saved there is nothing to restore, so no rewrite is attempted.
  return saved_ && RewriteFileInPlace(path_, content);
}

}  // namespace driver
