// TReg32 over the ANSI registry calls.
#include "toolkit/registry.h"

#include <vector>

#include "toolkit/message_boxes.h"

namespace tk {
namespace {
constexpr char kCreateFailed[] = "Error creating key ";
}  // namespace

TReg32::~TReg32() { Close(); }

bool TReg32::Create(HKEY root, const std::string& path, bool showError) {
  Close();
  HKEY created = nullptr;
  if (RegCreateKeyA(root, path.c_str(), &created) != ERROR_SUCCESS) {
    if (showError) MSGSTOP(kCreateFailed + path);
    return false;
  }
  key_ = created;
  // Without administrator rights full access is refused; the first handle
  // can still read.
  HKEY full = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &full) == ERROR_SUCCESS) {
    RegCloseKey(created);
    key_ = full;
  }
  return true;
}

std::string TReg32::Get(const std::string& name, const std::string& defaultValue) const {
  if (failed()) return defaultValue;
  DWORD size = 0;
  if (RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return defaultValue;
  // One byte more than the data, so a text stored without its zero ends too.
  std::vector<char> data(static_cast<size_t>(size) + 1, '\0');
  DWORD read = size;
  if (RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &read) !=
      ERROR_SUCCESS) {
    return defaultValue;
  }
  return std::string(data.data());
}

bool TReg32::Close() {
  if (failed()) return false;
  const LONG result = RegCloseKey(key_);
  key_ = nullptr;
  return result == ERROR_SUCCESS;
}

}  // namespace tk
