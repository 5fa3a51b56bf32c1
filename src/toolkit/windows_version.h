// WINDOWSVERSION: the running Windows as three texts (name and edition,
// service pack, build), from the version record Windows gives.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace tk {

// What GetVersionExA answered. `extended` is false when only the basic
// record (no product type, suite mask) was given.
struct VersionRecord {
  unsigned long major = 0, minor = 0, build = 0;
  unsigned long platformId = 0;  // VER_PLATFORM_WIN32_WINDOWS or _NT
  bool extended = false;
  unsigned char productType = 0;  // VER_NT_WORKSTATION, _DOMAIN_CONTROLLER, _SERVER
  unsigned short suiteMask = 0;
  std::string servicePack;        // szCSDVersion
};

// The texts: [0] name part and edition part, [1] the service-pack text,
// [2] "Build " and the build number. `record` empty: Windows answered
// neither query. `hasQ246009`: the NT 4 hotfix key can be opened (only
// asked of NT 4 with "Service Pack 6").
std::array<std::string, 3> WindowsVersionTexts(const std::optional<VersionRecord>& record, bool hasQ246009);

// The texts for the running Windows.
std::array<std::string, 3> WINDOWSVERSION();

}  // namespace tk
