// The version record mapped to WINDOWSVERSION's texts, and the
// operating-system line WINVER makes of them.
#include "toolkit/windows_version.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "case_name.h"
#include "zelvan/workstation_facts.h"

namespace {

// Platform identifiers the record builders store, so each row picks the NT or the 9x branch of
// WindowsVersionTexts.
constexpr unsigned long kNt = VER_PLATFORM_WIN32_NT, k9x = VER_PLATFORM_WIN32_WINDOWS;
constexpr unsigned char kWs = VER_NT_WORKSTATION, kDc = VER_NT_DOMAIN_CONTROLLER, kSrv = VER_NT_SERVER;
// Suite-mask bits the table combines; the 2003 and 2000 server rows expect Datacenter to win over
// Enterprise and Enterprise over Blade when several are set.
constexpr unsigned short kPersonal = 0x0200, kDatacenter = 0x0080, kEnterprise = 0x0002, kBlade = 0x0400;

// Builds an extended NT record; the build defaults to 1000, which is why most rows expect "Build
// 1000".
tk::VersionRecord Nt(unsigned long major, unsigned long minor, unsigned char type, unsigned short suite = 0,
                     const char* sp = "", unsigned long build = 1000) {
  tk::VersionRecord r;
  r.major = major;
  r.minor = minor;
  r.build = build;
  r.platformId = kNt;
  r.extended = true;
  r.productType = type;
  r.suiteMask = suite;
  r.servicePack = sp;
  return r;
}

// Builds a 9x record with major fixed at 4, leaving extended and product type at their defaults;
// the table uses minor 0, 10 and 90 for 95, 98 and ME.
tk::VersionRecord Win9x(unsigned long minor, const char* sp, unsigned long build) {
  tk::VersionRecord r;
  r.major = 4;
  r.minor = minor;
  r.build = build;
  r.platformId = k9x;
  r.servicePack = sp;
  return r;
}

// One table row: a nullopt record stands for a system that gave no answer, and texts are the
// expected name, service-pack text and build text, in that order.
struct VersionCase {
  const char* what;
  std::optional<tk::VersionRecord> record;
  bool hotfix;
  std::array<std::string, 3> texts;
};
// gtest prints a case by its label alone, not by the record's fields.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.what; }

class WindowsVersion : public testing::TestWithParam<VersionCase> {};
TEST_P(WindowsVersion, NamesEditionServicePackAndBuild) {
  // The three texts are compared as one array, so a failure shows all of them together.
  EXPECT_EQ(tk::WindowsVersionTexts(GetParam().record, GetParam().hotfix), GetParam().texts);
}

// Clears extended and product type, so only major, minor, platform, service pack and build remain;
// the "nt4 basic record" row then expects the bare "Windows NT " while the service pack and build
// still come through.
tk::VersionRecord Basic(tk::VersionRecord r) {
  r.extended = false;
  r.productType = 0;
  return r;
}

// The NT names end in a space and the 9x names do not. On 6.x workstations a personal bit changes
// nothing, and domain controllers get the bare family name. The hotfix flag turns "Service Pack 6"
// into "Service Pack 6a" only on NT 4.0. For 9x builds only the low 16 bits are shown: 0x040003B6
// gives 0x03B6 = 950 and 0x040A07CE gives 0x07CE = 1998. The service-pack letter counts only after
// a leading space: " A " on 98 gives Second Edition, while "A" gives First Edition.
INSTANTIATE_TEST_SUITE_P(Table, WindowsVersion, testing::Values(
  VersionCase{"8 ws", Nt(6, 2, kWs, 0, "", 9200), false, {"Windows 8 ", "", "Build 9200"}},
  VersionCase{"7 ws sp1", Nt(6, 1, kWs, 0, "Service Pack 1", 7601), false, {"Windows 7 ", "Service Pack 1", "Build 7601"}},
  VersionCase{"7 ws suite bits", Nt(6, 1, kWs, kPersonal | kEnterprise), false, {"Windows 7 ", "", "Build 1000"}},
  VersionCase{"vista ws", Nt(6, 0, kWs, 0, "Service Pack 2"), false, {"Windows Vista ", "Service Pack 2", "Build 1000"}},
  VersionCase{"2003 ws", Nt(5, 2, kWs), false, {"Windows Server 2003 family Professional ", "", "Build 1000"}},
  VersionCase{"2003 ws personal", Nt(5, 2, kWs, kPersonal), false, {"Windows Server 2003 family Home Edition ", "", "Build 1000"}},
  VersionCase{"xp pro", Nt(5, 1, kWs, 0, "Service Pack 3", 2600), false, {"Windows XP Professional ", "Service Pack 3", "Build 2600"}},
  VersionCase{"xp home", Nt(5, 1, kWs, kPersonal), false, {"Windows XP Home Edition ", "", "Build 1000"}},
  VersionCase{"2000 pro", Nt(5, 0, kWs), false, {"Windows 2000 Professional ", "", "Build 1000"}},
  VersionCase{"2000 home bit", Nt(5, 0, kWs, kPersonal), false, {"Windows 2000 Home Edition ", "", "Build 1000"}},
  VersionCase{"nt4 ws", Nt(4, 0, kWs, kPersonal), false, {"Windows NT Workstation 4.0 ", "", "Build 1000"}},
  VersionCase{"2012", Nt(6, 2, kSrv, kDatacenter), false, {"Windows Server 2012 ", "", "Build 1000"}},
  VersionCase{"2008 r2", Nt(6, 1, kSrv, 0, "Service Pack 1"), false, {"Windows Server 2008 R2 ", "Service Pack 1", "Build 1000"}},
  VersionCase{"2008", Nt(6, 0, kSrv, kEnterprise), false, {"Windows Server 2008 ", "", "Build 1000"}},
  VersionCase{"2003 datacenter first", Nt(5, 2, kSrv, kDatacenter | kEnterprise | kBlade), false, {"Windows Server 2003 family Datacenter Edition ", "", "Build 1000"}},
  VersionCase{"2003 enterprise before web", Nt(5, 2, kSrv, kEnterprise | kBlade), false, {"Windows Server 2003 family Enterprise Edition ", "", "Build 1000"}},
  VersionCase{"2003 web", Nt(5, 2, kSrv, kBlade), false, {"Windows Server 2003 family Web Edition ", "", "Build 1000"}},
  VersionCase{"2003 standard", Nt(5, 2, kSrv, kPersonal), false, {"Windows Server 2003 family Standard Edition ", "", "Build 1000"}},
  VersionCase{"2000 datacenter", Nt(5, 0, kSrv, kDatacenter | kEnterprise), false, {"Windows 2000 Datacenter Server ", "", "Build 1000"}},
  VersionCase{"2000 advanced", Nt(5, 0, kSrv, kEnterprise | kBlade), false, {"Windows 2000 Advanced Server ", "", "Build 1000"}},
  VersionCase{"2000 server", Nt(5, 0, kSrv, kBlade), false, {"Windows 2000 Server ", "", "Build 1000"}},
  VersionCase{"nt4 enterprise", Nt(4, 0, kSrv, kEnterprise), false, {"Windows NT Server 4.0, Enterprise Edition ", "", "Build 1000"}},
  VersionCase{"nt4 server", Nt(4, 0, kSrv, kDatacenter), false, {"Windows NT Server 4.0 ", "", "Build 1000"}},
  VersionCase{"dc 2003", Nt(5, 2, kDc, kDatacenter), false, {"Windows Server 2003 family ", "", "Build 1000"}},
  VersionCase{"dc 2008 r2", Nt(6, 1, kDc, kEnterprise, "Service Pack 1"), false, {"Windows Server 2008 R2 ", "Service Pack 1", "Build 1000"}},
  VersionCase{"dc 2000", Nt(5, 0, kDc, kEnterprise), false, {"Windows 2000 ", "", "Build 1000"}},
  VersionCase{"dc nt4", Nt(4, 0, kDc, kEnterprise), false, {"Windows NT ", "", "Build 1000"}},
  VersionCase{"nt4 sp6 hotfix", Nt(4, 0, kWs, 0, "Service Pack 6"), true, {"Windows NT Workstation 4.0 ", "Service Pack 6a", "Build 1000"}},
  VersionCase{"nt4 sp6 no hotfix", Nt(4, 0, kWs, 0, "Service Pack 6"), false, {"Windows NT Workstation 4.0 ", "Service Pack 6", "Build 1000"}},
  VersionCase{"nt4 sp5 hotfix", Nt(4, 0, kWs, 0, "Service Pack 5"), true, {"Windows NT Workstation 4.0 ", "Service Pack 5", "Build 1000"}},
  VersionCase{"2000 sp6 hotfix", Nt(5, 0, kWs, 0, "Service Pack 6"), true, {"Windows 2000 Professional ", "Service Pack 6", "Build 1000"}},
  VersionCase{"nt4 basic record", Basic(Nt(4, 0, kWs, 0, "Service Pack 5", 1381)), false, {"Windows NT ", "Service Pack 5", "Build 1381"}},
  VersionCase{"95", Win9x(0, " A", 0x04000457), false, {"Windows 95", "OSR1", "Build 1111"}},
  VersionCase{"95 b", Win9x(0, " B", 0x040003B6), false, {"Windows 95 B", "OSR2", "Build 950"}},
  VersionCase{"95 c", Win9x(0, " C", 0x040003B6), false, {"Windows 95 C", "OSR2", "Build 950"}},
  VersionCase{"95 empty csd", Win9x(0, "", 950), false, {"Windows 95", "OSR1", "Build 950"}},
  VersionCase{"98", Win9x(10, "", 0x040A07CE), false, {"Windows 98", "First Edition", "Build 1998"}},
  VersionCase{"98 se", Win9x(10, " A ", 2222), false, {"Windows 98 A", "Second Edition", "Build 2222"}},
  VersionCase{"98 a first char", Win9x(10, "A", 2222), false, {"Windows 98", "First Edition", "Build 2222"}},
  VersionCase{"me", Win9x(90, " ", 3000), false, {"Windows ME", "", "Build 3000"}},
  VersionCase{"no answer", std::nullopt, false, {"Unknown Operating System", "", ""}}), case_name::ByPrintTo());

// first and second are the name and service-pack texts handed to OperatingSystemLine, and line is
// the text expected back.
struct LineCase { std::string first, second, line; };
// PrintToString quotes and escapes the joined pair, so cases holding tabs or line ends still get
// readable names.
void PrintTo(const LineCase& c, std::ostream* os) { *os << testing::PrintToString(c.first + "|" + c.second); }
class OperatingSystemLineOf : public testing::TestWithParam<LineCase> {};
TEST_P(OperatingSystemLineOf, TrimsJoinsAndShortens) {
  // The table expects "Windows" to become "Win", "Service Pack" to become "SP" and "Build" to be
  // dropped, all matched in exact letter case. The two parts are joined by one space, which stays
  // even when the second part is empty. The second part loses its surrounding whitespace, but the
  // first keeps a trailing tab.
  EXPECT_EQ(OperatingSystemLine(GetParam().first, GetParam().second), GetParam().line);
}
INSTANTIATE_TEST_SUITE_P(Cases, OperatingSystemLineOf, testing::Values(
  LineCase{"Windows 7 ", "Service Pack 1", "Win 7 SP 1"},
  LineCase{"Windows 7 ", "", "Win 7 "},
  LineCase{"Unknown Operating System", "", "Unknown Operating System "},
  LineCase{"  Windows XP Home Edition  ", "\t\r\nService Pack 2  ", "Win XP Home Edition SP 2"},
  LineCase{"Windows 7\t", "", "Win 7\t "},
  LineCase{"windows WindowsWindows", "service pack Service PackService Pack", "windows WinWin service pack SPSP"},
  LineCase{"Build 7601", "Build", " 7601 "},
  // One pass, left to right: what a removal joins up is not looked at again.
  LineCase{"BuilBuildd", "WinWindowsdows", "Build WinWindows"},
  LineCase{"Service Pac", "k Service Pack", "Service Pac k SP"}), case_name::ByPrintTo());

// Records as this Windows reports them, through to the line the window shows.
struct ShownCase { const char* what; std::optional<tk::VersionRecord> record; std::string line; };
// Prints only the label, as for VersionCase.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.what; }
class WindowsLine : public testing::TestWithParam<ShownCase> {};
TEST_P(WindowsLine, IsShownAs) {
  // The hotfix flag is always false here.
  const auto texts = tk::WindowsVersionTexts(GetParam().record, false);
  // Only the name and service-pack texts reach the line; the build text, texts[2], is never shown.
  EXPECT_EQ(OperatingSystemLine(texts[0], texts[1]), GetParam().line);
}
// Rows use build numbers and service packs as reported by real systems; "8 and later" sets a suite
// bit no other row uses and still expects "Win 8 ".
INSTANTIATE_TEST_SUITE_P(Table, WindowsLine, testing::Values(
  ShownCase{"7 sp1", Nt(6, 1, kWs, 0, "Service Pack 1", 7601), "Win 7 SP 1"},
  ShownCase{"7", Nt(6, 1, kWs, 0, "", 7600), "Win 7 "},
  ShownCase{"xp pro sp3", Nt(5, 1, kWs, 0, "Service Pack 3", 2600), "Win XP Professional SP 3"},
  ShownCase{"xp home sp2", Nt(5, 1, kWs, kPersonal, "Service Pack 2", 2600), "Win XP Home Edition SP 2"},
  ShownCase{"vista sp2", Nt(6, 0, kWs, 0, "Service Pack 2", 6002), "Win Vista SP 2"},
  ShownCase{"2003 std sp2", Nt(5, 2, kSrv, 0, "Service Pack 2", 3790), "Win Server 2003 family Standard Edition SP 2"},
  ShownCase{"2008 r2 sp1", Nt(6, 1, kSrv, 0, "Service Pack 1", 7601), "Win Server 2008 R2 SP 1"},
  ShownCase{"8 and later", Nt(6, 2, kWs, 0x0100, "", 9200), "Win 8 "},
  ShownCase{"2012 and later", Nt(6, 2, kSrv, 0, "", 9200), "Win Server 2012 "},
  ShownCase{"no answer", std::nullopt, "Unknown Operating System "}), case_name::ByPrintTo());

}  // namespace
