// Derives object names from paths (a hash keeps them short: a window class
// name is limited to 256 characters, a path is not).
#include "object_names.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace winvnc {
namespace {

constexpr char kResidentPrefix[] = "ZelvanWinvncResident-";
constexpr char kLogLockPrefix[] = "ZelvanWinvncLog-";
constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr std::size_t kHashDigits = 16;

std::string PathHash(const std::string& path) {
  std::string key = path;
  if (!key.empty()) CharUpperBuffA(&key[0], static_cast<DWORD>(key.size()));
  std::uint64_t hash = kFnvOffsetBasis;
  for (unsigned char c : key) {
    hash ^= c;
    hash *= kFnvPrime;
  }
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

}  // namespace

std::string ResidentName(const std::string& folder) { return kResidentPrefix + PathHash(folder); }

std::string LogLockName(const std::string& logPath) { return kLogLockPrefix + PathHash(logPath); }

}  // namespace winvnc
