// The toolkit's global state: defaults for windows and controls, the text
// table in the run-time language, the single-instance result, the date
// format and the names of the error logs.
#include "toolkit/toolkit_state.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "toolkit/paths.h"
#include "toolkit/single_instance.h"

namespace tk {

namespace {

// INIT puts these back each time it runs.
constexpr char kDefaultFontName[] = "Arial";
constexpr int kDefaultFontSize = 9;
// The run-time environment starts with the American date format.
constexpr char kStartDateFormat[] = "mm/dd/yy";
constexpr char kErrorLogName[] = "ErrorLog.htm";

// The toolkit's texts, in the order the program addresses them by number.
const char* const kEnglishTexts[] = {
    "Are you sure ?",
    "Close window",
    "Close not allowed",
    "Program already running",
    "Edit",
    "OK",
    "Cancel",
    "Apply",
    "Page",
    "Operation completed",
};
// Same order as the English set: text n means the same thing in both.
const char* const kCroatianTexts[] = {
    "Jeste li sigurni ?",
    "Zatvori prozor",
    "Zatvaranje nije dozvoljeno",
    "Program je već pokrenut",
    "Uredi",
    "U redu",
    "Prekid",
    "Primijeni",
    "Stranica",
    "Operacija završena",
};
// Both are arrays of pointers, so equal sizes mean equal counts. FillTexts copies the English
// count from either set.
static_assert(sizeof kEnglishTexts == sizeof kCroatianTexts, "both text sets have every text");

// INIT leaves the language, the internal log path, the date format and the century as they are.
// runningTested keeps the single-instance test to the first INIT.
struct State {
  std::string fontName = kDefaultFontName;
  int fontSize = kDefaultFontSize;
  bool multipleInstances = true;
  bool runningTested = false;
  bool alreadyRunning = false;
  std::string errorLogPath;
  std::string internalErrorLogPath;
  Language language = Language::English;
  std::vector<std::string> texts;
  std::string dateFormat = kStartDateFormat;
  bool century = false;
};

// Built on first use, so its getters also work before INIT has run.
State& TheState() {
  static State state;
  return state;
}

// The folder and the name are joined with one backslash.
std::string InProgramFolder(const char* name) { return ProgramFolder() + "\\" + name; }

// Every language other than Croatian gets the English set.
void FillTexts(Language language) {
  const char* const* set = language == Language::Croatian ? kCroatianTexts : kEnglishTexts;
  std::vector<std::string>& texts = TheState().texts;
  texts.assign(set, set + sizeof kEnglishTexts / sizeof kEnglishTexts[0]);
}

// Only the text side is lowered, so each token must be given in lower case. A text that ends
// before the token does gives false.
bool StartsWithNoCase(const std::string& text, size_t at, const char* token) {
  for (size_t i = 0; token[i] != '\0'; ++i) {
    if (at + i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != token[i]) return false;
  }
  return true;
}

// Only the last two digits are kept: 2024 gives "24", and 7 gives "07".
std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
  return buffer;
}

}  // namespace

void INIT() {
  State& state = TheState();
  state.fontName = kDefaultFontName;
  state.fontSize = kDefaultFontSize;
  FillTexts(Language::English);
  state.multipleInstances = true;
  if (!state.runningTested) {
    state.alreadyRunning = ISEXERUNNING(ExecutablePath());
    state.runningTested = true;
  }
  state.errorLogPath = InProgramFolder(kErrorLogName);
}

const std::string& DefaultFontName() { return TheState().fontName; }
int DefaultFontSize() { return TheState().fontSize; }
// A reference, so a caller can assign false through it.
bool& MultipleInstancesAllowed() { return TheState().multipleInstances; }
bool AlreadyRunning() { return TheState().alreadyRunning; }

// Before INIT the path is still empty, and the name in the program folder is given instead.
std::string ErrorLogPath() {
  const std::string& path = TheState().errorLogPath;
  return path.empty() ? InProgramFolder(kErrorLogName) : path;
}

std::string InternalErrorLogPath() {
  const std::string& path = TheState().internalErrorLogPath;
  return path.empty() ? InProgramFolder(kInternalErrorLogName) : path;
}

void SetInternalErrorLogPath(const std::string& path) { TheState().internalErrorLogPath = path; }

void SetLanguage(Language language) { TheState().language = language; }
Language CurrentLanguage() { return TheState().language; }

void INITMESSAGES() { FillTexts(TheState().language); }

// When the table is still empty, English is used. n = 4 gives "Program already running"; 0 or 11
// give the shared empty string.
const std::string& ToolkitText(int n) {
  static const std::string kNone;
  const std::vector<std::string>& texts = TheState().texts;
  if (texts.empty()) FillTexts(Language::English);
  if (n < 1 || n > static_cast<int>(texts.size())) return kNone;
  return texts[static_cast<size_t>(n - 1)];
}

int ToolkitTextCount() { return static_cast<int>(sizeof kEnglishTexts / sizeof kEnglishTexts[0]); }

void SetDateFormat(const std::string& format) { TheState().dateFormat = format; }
const std::string& DateFormat() { return TheState().dateFormat; }
bool CenturyOn() { return TheState().century; }
void SetCentury(bool on) { TheState().century = on; }

// "yyyy" is tested before "yy", so four y's are never read as two years. "dd.mm.yyyy" with 2024,
// 5, 7 gives "07.05.2024", and "mm/dd/yy" gives "05/07/24". A single y, m or d is copied as it
// stands.
std::string FormatDate(const std::string& format, int year, int month, int day) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    if (StartsWithNoCase(format, i, "yyyy")) {
      char buffer[16];
      // The year is padded to four digits: 987 gives "0987".
      std::snprintf(buffer, sizeof buffer, "%04d", year);
      out += buffer;
      i += 4;
    } else if (StartsWithNoCase(format, i, "yy")) {
      out += TwoDigits(year);
      i += 2;
    } else if (StartsWithNoCase(format, i, "mm")) {
      out += TwoDigits(month);
      i += 2;
    } else if (StartsWithNoCase(format, i, "dd")) {
      out += TwoDigits(day);
      i += 2;
    } else {
      out += format[i++];
    }
  }
  return out;
}

}  // namespace tk
