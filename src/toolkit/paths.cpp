// Small path helpers: the running executable, its folder, and the two
// file-existence tests the program relies on.
#include "toolkit/paths.h"

#include <windows.h>

#include <vector>

namespace tk {

namespace {

constexpr DWORD kFirstPathBuffer = MAX_PATH;
// Long-path limit of the wide functions; no module name is longer.
constexpr DWORD kLongestPath = 32768;

bool Attributes(const std::string& path, DWORD* attributes) {
  if (path.empty()) return false;
  *attributes = GetFileAttributesA(path.c_str());
  return *attributes != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string ExecutablePath() {
  // GetModuleFileNameA truncates silently when the buffer is short: grow it
  // until the name fits.
  for (DWORD size = kFirstPathBuffer; size <= kLongestPath; size *= 2) {
    std::vector<char> buffer(size);
    DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
    if (length == 0) return std::string();
    if (length < size) return std::string(buffer.data(), length);
  }
  return std::string();
}

std::string CFILEPATH(const std::string& path) {
  size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return std::string();
  return path.substr(0, slash);
}

std::string ProgramFolder() { return CFILEPATH(ExecutablePath()); }

bool IsPlainFile(const std::string& path) {
  DWORD attributes = 0;
  if (!Attributes(path, &attributes)) return false;
  constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return (attributes & kNotPlain) == 0;
}

bool FileExists(const std::string& path) {
  DWORD attributes = 0;
  if (!Attributes(path, &attributes)) return false;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace tk
