// Paths and files of the start-up benchmark.
#include "program_files.h"

#include <windows.h>

#include "handles.h"

namespace bench {

// Only prefixes the drive and turns every forward slash into a backslash; "/a/b" becomes "Z:\a\b".
std::string WinePath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// A folder yields nullopt, just as a failed lookup does; the high and low 32-bit halves are joined
// into one 64-bit size.
std::optional<std::uint64_t> FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool MakeFolders(const std::string& folder) {
  // The search starts at index 3 to skip the backslash after a drive such as "Z:\"; each prefix
  // ending before a backslash is created in turn, and its failures, including existing folders,
  // are ignored because only the final attribute check decides.
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
    CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CopyFileOver(const std::string& source, const std::string& target) {
  return CopyFileA(source.c_str(), target.c_str(), FALSE) != FALSE;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  // A short write counts as a failure, just as a failed call does.
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  // Splits at the last slash of either kind; a path with none comes back whole.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace bench
