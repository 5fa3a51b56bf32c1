// The text code page choice and the upper-casing it governs.
#include "toolkit/text_code_page.h"

#include <windows.h>

#include <array>
#include <map>
#include <mutex>

namespace tk {
namespace {

#ifndef LOCALE_SNAME
// Defined only when the Windows headers in use do not provide it.
#define LOCALE_SNAME 0x0000005c
#endif

constexpr unsigned kWesternEuropean = 1252;
constexpr unsigned kGreek = 1253;
constexpr unsigned kCyrillic = 1251;
constexpr unsigned kCentralEuropean = 1250;
// Room for the longest locale name together with its terminating zero.
constexpr int kLocaleNameLength = 85;  // LOCALE_NAME_MAX_LENGTH
constexpr int kByteValues = 256;
// Bytes below this are covered by the a to z rule alone.
constexpr unsigned char kFirstNonAscii = 0x80;

// One row of the language table: the part searched for in the tag, the choice it gives and the
// Windows code page that choice uses.
struct LanguageCodePage {
  const char* tagPart;
  TextCodePage choice;
  unsigned windowsCodePage;
};

// Tested in this order: the first part a tag contains decides.
constexpr LanguageCodePage kLanguages[] = {
    {"es", TextCodePage::kSpanish, kWesternEuropean},
    {"pt", TextCodePage::kPortuguese, kWesternEuropean},
    {"de", TextCodePage::kGerman, kWesternEuropean},
    {"el", TextCodePage::kGreek, kGreek},
    {"ru", TextCodePage::kRussian, kCyrillic},
    {"uk", TextCodePage::kUkrainian, kCyrillic},
    {"pl", TextCodePage::kPolish, kCentralEuropean},
    {"sl", TextCodePage::kSlovenian, kCentralEuropean},
    {"sr", TextCodePage::kSerbian, kCyrillic},
    {"bg", TextCodePage::kBulgarian, kCyrillic},
    {"hu", TextCodePage::kHungarian, kCentralEuropean},
    {"cs", TextCodePage::kCzech, kCentralEuropean},
    {"sk", TextCodePage::kSlovak, kCentralEuropean},
    {"fi", TextCodePage::kFinnish, kWesternEuropean},
};

using CaseTable = std::array<unsigned char, kByteValues>;

// Bytes of the code page whose capital (by the invariant locale) is one
// other byte of the same page get that byte; all others stay.
CaseTable BuildCaseTable(unsigned codePage) {
  // The table starts as the identity, adds a to z, then tries each byte from 0x80 up. A byte
  // changes only when it decodes to one character, the invariant capital differs, and that capital
  // encodes back to exactly one byte of the same page.
  CaseTable table{};
  for (int b = 0; b < kByteValues; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<unsigned char>(b - 'a' + 'A');
  for (int b = kFirstNonAscii; b < kByteValues; ++b) {
    const char small = static_cast<char>(b);
    wchar_t wide = 0;
    // MB_ERR_INVALID_CHARS makes a byte the page does not define fail, so it stays as it is.
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &small, 1, &wide, 1) != 1) continue;
    wchar_t capitalWide = 0;
    // The invariant locale gives the same capital whatever the user's own locale is.
    if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, &wide, 1, &capitalWide, 1) != 1) continue;
    if (capitalWide == wide) continue;
    char capital[2] = {};
    BOOL lossy = FALSE;
    // WC_NO_BEST_FIT_CHARS together with the lossy flag rejects a look-alike or default character
    // when the page has no such capital.
    const int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &capitalWide, 1, capital,
                                      sizeof capital, nullptr, &lossy);
    if (n == 1 && !lossy) table[b] = static_cast<unsigned char>(capital[0]);
  }
  return table;
}

// Each code page's table is built once and kept. std::map does not move its entries on insertion,
// so a returned reference stays valid; the mutex guards the lookup and the insertion.
const CaseTable& CaseTableOf(unsigned codePage) {
  static std::mutex guard;
  static std::map<unsigned, CaseTable> tables;
  std::lock_guard<std::mutex> lock(guard);
  auto found = tables.find(codePage);
  if (found == tables.end()) found = tables.emplace(codePage, BuildCaseTable(codePage)).first;
  return found->second;
}

// An empty tag, given on failure, matches no row and leads to the default choice.
std::string UserLanguageTag() {
  char name[kLocaleNameLength] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SNAME, name, kLocaleNameLength) <= 0) return "";
  return name;
}

}  // namespace

// The part may sit anywhere in the tag, not only at its start. "sr-Latn-RS" passes the nine rows
// before it and stops at "sr"; "en-US" contains none of the parts and gives the default.
TextCodePage CodePageForLanguageTag(const std::string& tag) {
  for (const LanguageCodePage& l : kLanguages) {
    if (tag.find(l.tagPart) != std::string::npos) return l.choice;
  }
  return TextCodePage::kDefault;
}

// Several choices share one page. kDefault has no row and gives 0.
unsigned WindowsCodePageOf(TextCodePage choice) {
  for (const LanguageCodePage& l : kLanguages) {
    if (l.choice == choice) return l.windowsCodePage;
  }
  return 0;
}

// Under the default choice no table is built: only ASCII a to z change.
std::string UpperCaseForCodePage(const std::string& text, TextCodePage choice) {
  std::string out = text;
  const unsigned codePage = WindowsCodePageOf(choice);
  if (codePage == 0) {
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
  }
  const CaseTable& table = CaseTableOf(codePage);
  // The cast keeps bytes from 0x80 up from turning into negative indexes where char is signed.
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

TextCodePage CurrentTextCodePage() {
  // The language of the user does not change while the program runs.
  static const TextCodePage choice = CodePageForLanguageTag(UserLanguageTag());
  return choice;
}

std::string UpperCase(const std::string& text) { return UpperCaseForCodePage(text, CurrentTextCodePage()); }

}  // namespace tk
