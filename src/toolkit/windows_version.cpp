// WINDOWSVERSION: the version record mapped to Windows names and editions.
#include "toolkit/windows_version.h"

#include <windows.h>

#include <cstring>

namespace tk {
namespace {

constexpr char kUnknown[] = "Unknown Operating System";
constexpr char kServicePack6[] = "Service Pack 6";
constexpr char kServicePack6a[] = "Service Pack 6a";
constexpr char kQ246009Key[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009";
// For example, 0x040A08AE & 0xFFFF gives 2222, so the text reads "Build 2222".
constexpr unsigned long kBuildNumberMask = 0xFFFF;  // the 95 family keeps the version above

constexpr unsigned short kSuitePersonal = 0x0200;
constexpr unsigned short kSuiteDatacenter = 0x0080;
constexpr unsigned short kSuiteEnterprise = 0x0002;
constexpr unsigned short kSuiteBlade = 0x0400;

constexpr unsigned char kWorkstation = 1;
constexpr unsigned char kDomainController = 2;

bool Has(unsigned short mask, unsigned short bit) { return (mask & bit) != 0; }

// The NT name part; empty for a version the table does not know.
std::string NtName(unsigned long major, unsigned long minor, bool server) {
  // Each name ends in a space so an edition can be appended directly. For example, 5.1 workstation
  // with the personal suite bit gives "Windows XP Home Edition ". Only the 6.x versions name a
  // server differently.
  if (major == 6 && minor == 2) return server ? "Windows Server 2012 " : "Windows 8 ";
  if (major == 6 && minor == 1) return server ? "Windows Server 2008 R2 " : "Windows 7 ";
  if (major == 6 && minor == 0) return server ? "Windows Server 2008 " : "Windows Vista ";
  if (major == 5 && minor == 2) return "Windows Server 2003 family ";
  if (major == 5 && minor == 1) return "Windows XP ";
  if (major == 5 && minor == 0) return "Windows 2000 ";
  // Any minor version of major 4 is taken as NT.
  if (major == 4) return "Windows NT ";
  return "";
}

std::string WorkstationEdition(const VersionRecord& r) {
  // For major 6 and above no edition text is added.
  if (r.major == 4) return "Workstation 4.0 ";
  if (r.major == 5) return Has(r.suiteMask, kSuitePersonal) ? "Home Edition " : "Professional ";
  return "";
}

std::string ServerEdition(const VersionRecord& r) {
  if (r.major == 5 && r.minor == 2) {
    // The bits are tested in this order, so a mask with both the datacenter and enterprise bits
    // names Datacenter.
    if (Has(r.suiteMask, kSuiteDatacenter)) return "Datacenter Edition ";
    if (Has(r.suiteMask, kSuiteEnterprise)) return "Enterprise Edition ";
    if (Has(r.suiteMask, kSuiteBlade)) return "Web Edition ";
    return "Standard Edition ";
  }
  if (r.major == 5 && r.minor == 0) {
    if (Has(r.suiteMask, kSuiteDatacenter)) return "Datacenter Server ";
    if (Has(r.suiteMask, kSuiteEnterprise)) return "Advanced Server ";
    return "Server ";
  }
  if (r.major == 4) return Has(r.suiteMask, kSuiteEnterprise) ? "Server 4.0, Enterprise Edition " : "Server 4.0 ";
  return "";
}

// Without the extended record the product type is unknown: the name alone.
std::string NtNameAndEdition(const VersionRecord& r) {
  if (!r.extended) return NtName(r.major, r.minor, false);
  if (r.productType == kWorkstation) return NtName(r.major, r.minor, false) + WorkstationEdition(r);
  // Domain controllers get the server name with no edition text.
  if (r.productType == kDomainController) return NtName(r.major, r.minor, true);
  return NtName(r.major, r.minor, true) + ServerEdition(r);
}

char SecondCharacter(const std::string& text) { return text.size() > 1 ? text[1] : '\0'; }

std::array<std::string, 3> Windows95Family(const VersionRecord& r, const std::string& build) {
  // The release letter is read from the service-pack text's second character, e.g. " C" gives 'C'.
  // A shorter text gives '\0', which matches no case.
  const char mark = SecondCharacter(r.servicePack);
  if (r.major == 4 && r.minor == 0) {
    if (mark == 'B' || mark == 'C') return {std::string("Windows 95 ") + mark, "OSR2", build};
    return {"Windows 95", "OSR1", build};
  }
  if (r.major == 4 && r.minor == 10) {
    if (mark == 'A') return {"Windows 98 A", "Second Edition", build};
    return {"Windows 98", "First Edition", build};
  }
  if (r.major == 4 && r.minor == 90) return {"Windows ME", "", build};
  // Other versions of this platform give only the build text.
  return {"", "", build};
}

// Only whether the key opens matters; it is closed at once.
bool KeyOpens(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool NeedsQ246009(const VersionRecord& r) {
  // An exact, case-sensitive comparison with "Service Pack 6". Any other text skips the hotfix
  // check.
  return r.platformId == VER_PLATFORM_WIN32_NT && r.major == 4 && r.servicePack == kServicePack6;
}

std::optional<VersionRecord> AskWindows() {
  // The extended structure is tried first; its size field tells GetVersionExA which layout to
  // fill.
  OSVERSIONINFOEXA extended{};
  extended.dwOSVersionInfoSize = sizeof extended;
  VersionRecord r;
  // Deprecated in newer SDKs, but it is what reports the version the manifest allows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended))) {
    r.extended = true;
    r.productType = extended.wProductType;
    r.suiteMask = extended.wSuiteMask;
  } else {
    // The basic record is copied into the extended one so the code below reads one structure.
    // extended stays false, and product type and suite mask stay 0.
    OSVERSIONINFOA basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    if (!GetVersionExA(&basic)) return std::nullopt;
    extended.dwMajorVersion = basic.dwMajorVersion;
    extended.dwMinorVersion = basic.dwMinorVersion;
    extended.dwBuildNumber = basic.dwBuildNumber;
    extended.dwPlatformId = basic.dwPlatformId;
    // lstrcpynA truncates to the buffer size and ends the copy with a zero.
    lstrcpynA(extended.szCSDVersion, basic.szCSDVersion, sizeof extended.szCSDVersion);
  }
#pragma GCC diagnostic pop
  r.major = extended.dwMajorVersion;
  r.minor = extended.dwMinorVersion;
  r.build = extended.dwBuildNumber;
  r.platformId = extended.dwPlatformId;
  // szCSDVersion is not promised to end in a zero when it is full.
  r.servicePack.assign(extended.szCSDVersion, strnlen(extended.szCSDVersion, sizeof extended.szCSDVersion));
  return r;
}

}  // namespace

std::array<std::string, 3> WindowsVersionTexts(const std::optional<VersionRecord>& record, bool hasQ246009) {
  // With no record only the first text is filled.
  if (!record) return {kUnknown, "", ""};
  const VersionRecord& r = *record;
  const std::string build = "Build " + std::to_string(r.build & kBuildNumberMask);
  if (r.platformId == VER_PLATFORM_WIN32_WINDOWS) return Windows95Family(r, build);
  // A platform that is neither family gets empty name and service-pack texts.
  if (r.platformId != VER_PLATFORM_WIN32_NT) return {"", "", build};
  std::string servicePack = r.servicePack;
  // NeedsQ246009 is tested here too, so a true hasQ246009 changes nothing outside NT 4 with
  // "Service Pack 6".
  if (NeedsQ246009(r) && hasQ246009) servicePack = kServicePack6a;
  return {NtNameAndEdition(r), servicePack, build};
}

std::array<std::string, 3> WINDOWSVERSION() {
  const std::optional<VersionRecord> record = AskWindows();
  // The registry is opened only when its answer could change the texts.
  const bool hotfix = record && NeedsQ246009(*record) && KeyOpens(HKEY_LOCAL_MACHINE, kQ246009Key);
  return WindowsVersionTexts(record, hotfix);
}

}  // namespace tk
