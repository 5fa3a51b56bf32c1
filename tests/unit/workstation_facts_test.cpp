// GETREGVAR and TReg32 against a key of the test's own, and the
// upper-casing rules of the text code pages.
#include "zelvan/workstation_facts.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "case_name.h"
#include "toolkit/registry.h"
#include "toolkit/text_code_page.h"

namespace {

// A key under HKEY_CURRENT_USER for one test, deleted with everything under it.
class RegistryValues : public testing::Test {
 protected:
  void SetUp() override {
    path_ = std::string("Software\\ZelvanUnitTests\\") + testing::UnitTest::GetInstance()->current_test_info()->name();
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    if (key_) RegCloseKey(key_);
    // Only this test's key: CTest runs the others side by side in their own
    // processes. The common parent goes once it is empty.
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\ZelvanUnitTests");
  }
  void Set(const char* name, DWORD type, const std::string& bytes) {
    ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
  }
  std::string Read(const char* name, std::optional<std::string> fallback = std::nullopt) {
    return GETREGVAR(HKEY_CURRENT_USER, path_, name, fallback);
  }
  std::string path_;
  HKEY key_ = nullptr;
};

TEST_F(RegistryValues, DataUpToTheFirstZeroWhateverTheType) {
  Set("text", REG_SZ, std::string("Računalo-7\0", 11));
  Set("inner zero", REG_SZ, std::string("ab\0cd\0", 6));
  Set("multi", REG_MULTI_SZ, std::string("one\0two\0\0", 9));
  Set("no zero", REG_BINARY, "xyz");
  Set("dword", REG_DWORD, std::string("\x43\x42\x41\x00", 4));
  Set("dword inner zero", REG_DWORD, std::string("\x42\x42\x00\x41", 4));
  Set("empty", REG_SZ, "");
  EXPECT_EQ(Read("text"), "Računalo-7");  // the bytes as stored, no conversion
  EXPECT_EQ(Read("TEXT"), "Računalo-7");  // names match in any letter case
  EXPECT_EQ(Read("inner zero"), "ab");
  EXPECT_EQ(Read("multi"), "one");
  EXPECT_EQ(Read("no zero"), "xyz");
  EXPECT_EQ(Read("dword"), "CBA");
  EXPECT_EQ(Read("dword inner zero"), "BB");
  EXPECT_EQ(Read("empty", std::string("default")), "");
}

TEST_F(RegistryValues, MissingValueGivesTheDefault) {
  EXPECT_EQ(Read("missing", std::string("default")), "default");
  EXPECT_EQ(Read("missing"), "");
  // The root key defaults to HKEY_CURRENT_USER.
  Set("here", REG_SZ, "found");
  EXPECT_EQ(GETREGVAR(std::nullopt, path_, "here"), "found");
}

TEST_F(RegistryValues, MissingKeyIsCreatedAndGivesTheDefault) {
  const std::string sub = path_ + "\\new\\deeper";
  EXPECT_EQ(GETREGVAR(HKEY_CURRENT_USER, sub, "x", std::string("d")), "d");
  HKEY opened = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_READ, &opened), ERROR_SUCCESS);
  if (opened) RegCloseKey(opened);
}

TEST(Registry, KeyThatCannotBeOpenedGivesTheDefaultWithoutABox) {
  const HKEY bogus = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7654320));
  EXPECT_EQ(GETREGVAR(bogus, "Software", "x", std::string("fallback")), "fallback");
  tk::TReg32 key;
  EXPECT_FALSE(key.Create(bogus, "Software", false));
  EXPECT_TRUE(key.failed());
  EXPECT_EQ(key.Get("x", "d"), "d");
  EXPECT_FALSE(key.Close());
}

TEST_F(RegistryValues, ClosedObjectReadsNothingMore) {
  Set("v", REG_SZ, "value");
  tk::TReg32 key;
  ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, path_, false));
  EXPECT_EQ(key.Get("v"), "value");
  EXPECT_TRUE(key.Close());
  EXPECT_EQ(key.Get("v", "gone"), "gone");
  EXPECT_FALSE(key.Close());
}

struct TagCase { const char* tag; tk::TextCodePage choice; };
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tag; }
class LanguageTag : public testing::TestWithParam<TagCase> {};
TEST_P(LanguageTag, ChoosesTheCodePage) {
  EXPECT_EQ(tk::CodePageForLanguageTag(GetParam().tag), GetParam().choice);
}
using P = tk::TextCodePage;
INSTANTIATE_TEST_SUITE_P(Tags, LanguageTag, testing::Values(
  TagCase{"hr-HR", P::kDefault}, TagCase{"en-US", P::kDefault}, TagCase{"", P::kDefault},
  TagCase{"es-ES", P::kSpanish}, TagCase{"pt-BR", P::kPortuguese}, TagCase{"de-AT", P::kGerman},
  TagCase{"el-GR", P::kGreek}, TagCase{"ru-RU", P::kRussian}, TagCase{"uk-UA", P::kUkrainian},
  TagCase{"pl-PL", P::kPolish}, TagCase{"sl-SI", P::kSlovenian}, TagCase{"sr-Latn-RS", P::kSerbian},
  TagCase{"bg-BG", P::kBulgarian}, TagCase{"hu-HU", P::kHungarian}, TagCase{"cs-CZ", P::kCzech},
  TagCase{"sk-SK", P::kSlovak}, TagCase{"fi-FI", P::kFinnish},
  TagCase{"DE-DE", P::kDefault},        // letter case significant
  TagCase{"pt-es", P::kSpanish},        // "es" is tested before "pt"
  TagCase{"fil-PH", P::kFinnish},       // a part anywhere in the tag counts
  TagCase{"sv-FI", P::kDefault}), case_name::ByPrintTo());     // "FI" in capitals is not "fi"

struct UpperCase { tk::TextCodePage choice; std::string in, out; };
void PrintTo(const UpperCase& c, std::ostream* os) {
  *os << static_cast<int>(c.choice) << " " << testing::PrintToString(c.in);
}
class UpperCasing : public testing::TestWithParam<UpperCase> {};
TEST_P(UpperCasing, ByteByByte) {
  EXPECT_EQ(tk::UpperCaseForCodePage(GetParam().in, GetParam().choice), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(CodePages, UpperCasing, testing::Values(
  // Default: a to z only; Croatian letters (code page 1250 bytes) stay.
  UpperCase{P::kDefault, "zelvan-ws 7_az{}", "ZELVAN-WS 7_AZ{}"},
  UpperCase{P::kDefault, "računalo šđžćč", "RAčUNALO šđžćč"},
  UpperCase{P::kDefault, "\xE4\xFF\xE0\xE1", "\xE4\xFF\xE0\xE1"},
  UpperCase{P::kDefault, std::string("a\0b", 3), std::string("A\0B", 3)},
  // Central European (1250): č š ž ł ő -> Č Š Ž Ł Ő.
  UpperCase{P::kPolish, "\xE8\x9A\x9E\xB3\xF5x", "\xC8\x8A\x8E\xA3\xD5X"},
  UpperCase{P::kCzech, "računalo", "RAČUNALO"},
  // Western (1252): ä ÿ -> Ä Ÿ; ß and µ have no one-byte capital and stay.
  UpperCase{P::kGerman, "\xE4\xFF\xDF\xB5", "\xC4\x9F\xDF\xB5"},
  UpperCase{P::kFinnish, "\xE5\xF6", "\xC5\xD6"},
  // Greek (1253): α σ ά -> Α Σ Ά.
  UpperCase{P::kGreek, "\xE1\xF3\xDC", "\xC1\xD3\xA2"},
  // Cyrillic (1251): а я ё ђ -> А Я Ё Ђ.
  UpperCase{P::kRussian, "\xE0\xFF\xB8\x90", "\xC0\xDF\xA8\x80"},
  UpperCase{P::kSerbian, "abc", "ABC"}), case_name::ByPrintTo());

}  // namespace
