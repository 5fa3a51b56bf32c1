// The profile-file bracket.
#include "toolkit/profile_file.h"

#include <optional>

#include "toolkit/message_boxes.h"
#include "toolkit/paths.h"

namespace tk {

namespace {

constexpr DWORD kValueBufferSize = 1024;  // 1023 characters and the NUL
constexpr DWORD kLargestShownCode = 99;
// Codes the runtime reports as access denied.
constexpr DWORD kAlreadyExists = 183;
constexpr DWORD kPrivilegeNotHeld = 1314;
constexpr char kOpenErrorText[] = "Error opening a file INI. DOS ERROR: ";

std::optional<std::string> g_current;  // the current profile file

HANDLE OpenExisting(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Never truncates: a file that appears after the existence test, or one
// whose attributes could not be read, is opened as it is, so every entry
// that the caller does not write afterwards stays.
HANDLE OpenOrCreate(const std::string& path) {
  if (FileExists(path)) return OpenExisting(path);
  const HANDLE created = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (created == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) return OpenExisting(path);
  return created;
}

}  // namespace

std::string DosErrorText(DWORD code) {
  if (code == kAlreadyExists || code == kPrivilegeNotHeld) code = ERROR_ACCESS_DENIED;
  if (code > kLargestShownCode) return "**";
  std::string digits = std::to_string(code);
  return digits.size() < 2 ? " " + digits : digits;
}

int _BEGININI(const std::string& path) {
  const HANDLE file = OpenOrCreate(path);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();  // before the box can change it
    MSGINFO(kOpenErrorText + DosErrorText(error));
    return -1;
  }
  CloseHandle(file);
  g_current = path;
  return 0;
}

std::string _GETINI(const std::string& section, const std::string& key) {
  if (!g_current) return "";
  char value[kValueBufferSize];
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, kValueBufferSize,
                                                g_current->c_str());
  return std::string(value, length);
}

void _SETINI(const std::string& section, const std::string& key, const std::string& value) {
  if (!g_current) return;
  WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), g_current->c_str());
}

void _ENDINI() { g_current.reset(); }

}  // namespace tk
