// The toolkit's global state: defaults for windows and controls, the text
// table in the run-time language, the single-instance result, the date
// format and the names of the error logs. Created by INIT at start-up; used
// from the GUI thread only.
#pragma once
#include <string>

namespace tk {

enum class Language { English, Croatian };

// Creates the state with its defaults, fills the text table in English,
// allows multiple instances, names the error log and, the first time only,
// runs the single-instance test for this executable.
void INIT();

// Font for controls that name none of their own.
const std::string& DefaultFontName();
int DefaultFontSize();

// Set to false, a second copy from the same path stops
// (StopIfAlreadyRunning); true after INIT.
bool& MultipleInstancesAllowed();
// Whether another copy from the same executable path was running when INIT
// first ran (computed once: a second test would find our own mutex).
bool AlreadyRunning();

// "ErrorLog.htm" in the program folder: the run-time error log.
std::string ErrorLogPath();
// The log for unrecoverable internal errors, in the program folder.
inline constexpr char kInternalErrorLogName[] = "error.log";
// Its full path. The error handler names it when it is installed.
std::string InternalErrorLogPath();
void SetInternalErrorLogPath(const std::string& path);

// The run-time environment's language; it also selects the language of the
// descriptions of run-time errors.
void SetLanguage(Language language);
Language CurrentLanguage();

// Refills the text table from the current language.
void INITMESSAGES();
// Text `n` (1-based) of the table; "" outside the table.
const std::string& ToolkitText(int n);
int ToolkitTextCount();

// Numbers of the texts the program uses by position.
inline constexpr int kTextAlreadyRunning = 4;
inline constexpr int kTextInputBoxOk = 6;
inline constexpr int kTextInputBoxCancel = 7;

// Date format of the run-time environment: "dd", "mm", "yy" and "yyyy"
// (any case) stand for day, month and year; other characters are kept.
void SetDateFormat(const std::string& format);
const std::string& DateFormat();
// The century display (four-digit years); off at start.
bool CenturyOn();
void SetCentury(bool on);

// A date written in `format` (see SetDateFormat).
std::string FormatDate(const std::string& format, int year, int month, int day);

}  // namespace tk
