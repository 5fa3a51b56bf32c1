// COMPUTERNAME, GETREGVAR and WINVER.
#include "zelvan/workstation_facts.h"

#include <array>

#include "toolkit/registry.h"
#include "toolkit/routine_trace.h"
#include "toolkit/text_code_page.h"
#include "toolkit/windows_version.h"
#include "zelvan/text_rules.h"

#undef WINVER  // the Windows headers' macro; here WINVER is the routine

namespace {

constexpr char kComputerNameKey[] = "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";
constexpr char kComputerNameValue[] = "Computername";

// Every `from` replaced by `to`, left to right, never looking again at what
// a replacement put in.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  size_t start = 0;
  // Each search resumes in the original text just past the last match, so the output is never
  // searched again. For example, ReplaceAll("aaa", "aa", "a") gives "a" plus the leftover "a",
  // which is "aa".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  return out;
}

}  // namespace

std::string GETREGVAR(std::optional<HKEY> root, const std::string& path, const std::string& valueName,
                      std::optional<std::string> defaultValue) {
  TK_ROUTINE("GETREGVAR");
  tk::TReg32 key;
  key.Create(root.value_or(HKEY_CURRENT_USER), path, false);
  const std::string value = key.Get(valueName, defaultValue.value_or(""));
  key.Close();
  return value;
}

std::string COMPUTERNAME() {
  TK_ROUTINE("COMPUTERNAME");
  // The root is passed explicitly instead of the current-user default, and no default value is
  // given, so a missing value upper-cases to "".
  return tk::UpperCase(GETREGVAR(HKEY_LOCAL_MACHINE, kComputerNameKey, kComputerNameValue));
}

std::string OperatingSystemLine(const std::string& nameAndEdition, const std::string& servicePack) {
  // For example, "Windows 10 Pro " and "Service Pack 1" join as "Windows 10 Pro Service Pack 1"
  // and end as "Win 10 Pro SP 1". An empty service pack leaves a trailing blank, and removing
  // "Build" keeps the blanks that surrounded it.
  std::string line = TrimText(nameAndEdition) + " " + TrimText(servicePack);
  line = ReplaceAll(line, "Windows", "Win");
  line = ReplaceAll(line, "Build", "");
  return ReplaceAll(line, "Service Pack", "SP");
}

std::string WINVER() {
  TK_ROUTINE("WINVER");
  // Only the first two of the three texts feed the line.
  const std::array<std::string, 3> version = tk::WINDOWSVERSION();
  return OperatingSystemLine(version[0], version[1]);
}
