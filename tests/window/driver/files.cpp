// Files and folders through the ANSI Win32 functions.
#include "driver/files.h"

#include <vector>

namespace driver {
namespace {

// EnvironmentVariable treats a returned length at or above this buffer size as a value that did
// not fit.
constexpr DWORD kMaxPath = 32768;

// Closes a file handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  // Closes only a real handle; ok() rejects both null and INVALID_HANDLE_VALUE, which CreateFileA
  // returns on failure.
  ~FileHandle() { if (ok()) ::CloseHandle(h_); }
  // Copying is deleted so that one handle is never closed twice.
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// Both slash kinds count, so paths mixing Unix and Windows separators split the same way.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
  // An empty folder yields the bare name, e.g. ("", "y") gives "y"; ("C:\x\", "y") gives "C:\x\y"
  // with no doubled separator.
  if (folder.empty()) return name;
  if (IsSeparator(folder.back())) return folder + name;
  return folder + "\\" + name;
}

std::string ParentOf(const std::string& path) {
  // The last separator of either kind decides: "C:\x/y" gives "C:\x", and "C:\" gives "C:".
  const auto at = path.find_last_of("\\/");
  if (at == std::string::npos) return "";
  return path.substr(0, at);
}

std::string WindowsPathOf(const std::string& path) {
  // Only a leading '/' marks a Unix path; "C:/a" comes back unchanged.
  if (path.empty() || path[0] != '/') return path;
  std::string out = "Z:" + path;
  for (char& c : out) if (c == '/') c = '\\';
  return out;
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  std::vector<char> buffer(kMaxPath);
  const DWORD n = ::GetEnvironmentVariableA(name.c_str(), buffer.data(), kMaxPath);
  // A return of 0 covers both an unset variable and a failed call; a value too long for the buffer
  // returns the size it needs, which is at least kMaxPath.
  if (n == 0 || n >= kMaxPath) return std::nullopt;
  return std::string(buffer.data(), n);
}

std::string TempFolder() {
  char buffer[MAX_PATH + 1] = {};
  // GetTempPathA returns the length without the terminator, and 0 on failure, which yields an
  // empty string.
  std::string out(buffer, ::GetTempPathA(sizeof buffer, buffer));
  while (!out.empty() && IsSeparator(out.back())) out.pop_back();
  return out;
}

std::string ExecutableFolder() {
  std::vector<char> buffer(kMaxPath);
  // A null module handle asks for the path of this process's own executable.
  const DWORD n = ::GetModuleFileNameA(nullptr, buffer.data(), kMaxPath);
  return ParentOf(std::string(buffer.data(), n));
}

bool FileExists(const std::string& path) {
  const DWORD a = ::GetFileAttributesA(path.c_str());
  // A missing path gives false here and in FolderExists.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD a = ::GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  // Share everything: the program under test may have the file open.
  FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return std::nullopt;
  std::string out;
  char chunk[4096];
  // Reads 4096-byte chunks until a read returns zero bytes; an empty file yields "", and a read
  // error yields nullopt even after partial data.
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) return out;
    out.append(chunk, got);
  }
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS truncates an existing file, so no old bytes survive past the new end; empty
  // bytes leave an empty file and return true.
  FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    const DWORD want = static_cast<DWORD>(bytes.size() - done);
    // A write reporting zero bytes counts as failure, so the loop cannot spin forever.
    if (!::WriteFile(file.get(), bytes.data() + done, want, &wrote, nullptr) || wrote == 0)
      return false;
    done += wrote;
  }
  return true;
}

bool RemoveFile(const std::string& path) {
  ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::DeleteFileA(path.c_str());
  return ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  if (FolderExists(path)) return true;
  const std::string parent = ParentOf(path);
  // Stop at a drive root ("C:") or a relative start.
  if (!parent.empty() && parent.back() != ':' && !MakeFolders(parent)) return false;
  ::CreateDirectoryA(path.c_str(), nullptr);
  return FolderExists(path);
}

bool CopyFileTo(const std::string& source, const std::string& target) {
  const std::string folder = ParentOf(target);
  // A bare file name has no parent, so no folders are made.
  if (!folder.empty() && !MakeFolders(folder)) return false;
  // FALSE for fail-if-exists makes the copy overwrite an existing target.
  return ::CopyFileA(source.c_str(), target.c_str(), FALSE) != FALSE;
}

bool SetFileAttrs(const std::string& path, DWORD attributes) {
  // Replaces the whole attribute set rather than adding to it.
  return ::SetFileAttributesA(path.c_str(), attributes) != FALSE;
}

std::optional<DWORD> FileAttrs(const std::string& path) {
  const DWORD a = ::GetFileAttributesA(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return a;
}

// "a\r\nb\n" gives {"a", "b"}, "\n\n" gives {"", ""} and "" gives no lines; only a '\r' directly
// before the '\n' or the text end is dropped.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

bool RemoveTree(const std::string& path) {
  const DWORD a = ::GetFileAttributesA(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return true;
  // A missing path counts as already removed, and a plain file goes through RemoveFile.
  if (!(a & FILE_ATTRIBUTE_DIRECTORY)) return RemoveFile(path);
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA(JoinPath(path, "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // "." and ".." are skipped, or the walk would recurse into the folder itself and its parent.
      if (name == "." || name == "..") continue;
      // Failures on children are not checked here; the final existence check reports whether the
      // whole tree went.
      RemoveTree(JoinPath(path, name));
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::RemoveDirectoryA(path.c_str());
  return ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace driver
