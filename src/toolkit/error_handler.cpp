// The run-time error handler: one HTML entry in ErrorLog.htm, a "Program
// Error" stop box with the call stack, then the end of the process (exit
// code 0). A failure while reporting goes to error.log instead.
#include "toolkit/error_handler.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "toolkit/paths.h"
#include "toolkit/toolkit_state.h"

namespace tk {

namespace {

constexpr UINT kCodePage852 = 852;
constexpr UINT kCodePage1250 = 1250;
constexpr ULONG kCallFirst = 1;  // AddVectoredExceptionHandler: ahead of others
// FILETIME values count 100-nanosecond ticks, so one second is ten million of them.
constexpr ULONGLONG kFileTimeTicksPerSecond = 10000000;
constexpr unsigned kSecondsPerMinute = 60;
constexpr unsigned kSecondsPerHour = 3600;
// A longer error.log line is cut to this size less one byte, which loses its closing CRLF.
constexpr size_t kInternalLineSize = 2048;
constexpr UINT kErrorBoxStyle = MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL;
// Call-stack lines the box shows from each end of a long stack.
constexpr size_t kBoxStackEnds = 10;
// EXCEPTION_RECORD of an access violation: [0] is the kind of access,
// [1] the address that was touched.
constexpr ULONG_PTR kAccessWrite = 1;
constexpr ULONG_PTR kAccessExecute = 8;
// Both ExceptionInformation entries must be present before FaultDetail reads them.
constexpr DWORD kAccessInfoCount = 2;

// Croatian descriptions stay in code page 852, as the run-time environment
// keeps them; hex escapes keep the compiler from converting them (a literal
// is split after each escape so no letter is read as a hex digit).
struct Description {
  ErrorKind kind;
  const char* english;
  const char* croatian852;
};
// Searched by kind; ErrorDescription falls back to the General row for a kind missing here.
const Description kDescriptions[] = {
    {ErrorKind::General, "Run-time error", "Gre\xE7" "ka pri izvo\xD0" "enju"},
    {ErrorKind::Exception, "Unhandled exception", "Neobra\xD0" "ena iznimka"},
    {ErrorKind::AccessViolation, "Access violation", "Nedopu\xE7" "ten pristup memoriji"},
    {ErrorKind::DivideByZero, "Division by zero", "Dijeljenje s nulom"},
    {ErrorKind::IntegerOverflow, "Integer overflow", "Preljev cijelog broja"},
    {ErrorKind::IllegalInstruction, "Illegal instruction", "Nedopu\xE7" "tena instrukcija"},
    {ErrorKind::PrivilegedInstruction, "Privileged instruction", "Povla\xE7" "tena instrukcija"},
    {ErrorKind::StackOverflow, "Stack overflow", "Preljev stoga"},
    {ErrorKind::ArrayBounds, "Array bounds exceeded", "Prekora\x9F" "ena granica polja"},
    {ErrorKind::Misalignment, "Data misalignment", "Neporavnati podaci"},
    {ErrorKind::InPageError, "In-page error", "Gre\xE7" "ka pri u\x9F" "itavanju stranice"},
    {ErrorKind::FloatingPoint, "Floating-point error", "Gre\xE7" "ka pri radu s pomi\x9F" "nim zarezom"},
};

// The exception codes that are faults of the program.
struct FaultCode {
  DWORD code;
  ErrorKind kind;
};
// Several floating-point codes share one kind. A code absent here is passed on by the vectored
// handler, and the unhandled-exception filter reports it as General.
const FaultCode kFaultCodes[] = {
    {EXCEPTION_ACCESS_VIOLATION, ErrorKind::AccessViolation},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, ErrorKind::DivideByZero},
    {EXCEPTION_INT_OVERFLOW, ErrorKind::IntegerOverflow},
    {EXCEPTION_ILLEGAL_INSTRUCTION, ErrorKind::IllegalInstruction},
    {EXCEPTION_PRIV_INSTRUCTION, ErrorKind::PrivilegedInstruction},
    {EXCEPTION_STACK_OVERFLOW, ErrorKind::StackOverflow},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, ErrorKind::ArrayBounds},
    {EXCEPTION_DATATYPE_MISALIGNMENT, ErrorKind::Misalignment},
    {EXCEPTION_IN_PAGE_ERROR, ErrorKind::InPageError},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, ErrorKind::FloatingPoint},
    {EXCEPTION_FLT_INVALID_OPERATION, ErrorKind::FloatingPoint},
    {EXCEPTION_FLT_OVERFLOW, ErrorKind::FloatingPoint},
    {EXCEPTION_FLT_UNDERFLOW, ErrorKind::FloatingPoint},
    {EXCEPTION_FLT_INEXACT_RESULT, ErrorKind::FloatingPoint},
    {EXCEPTION_FLT_DENORMAL_OPERAND, ErrorKind::FloatingPoint},
    {EXCEPTION_FLT_STACK_CHECK, ErrorKind::FloatingPoint},
};

// Our own executable image: only faults there are ours to report (Wine and
// the system DLLs catch some of their own faults on purpose).
uintptr_t g_imageStart = 0;
// Both stay 0 until FindOwnImage runs; no address is then in range, so the vectored handler passes
// every fault on.
uintptr_t g_imageEnd = 0;
// Set while a report is made: a second error then only reaches error.log.
volatile LONG g_reporting = 0;

// A stack overflow leaves too little stack for a report: it is made on a
// thread of its own from this copy of the fault.
EXCEPTION_RECORD g_overflowRecord;

// Owns one handle from CreateFileA, whose failure value is INVALID_HANDLE_VALUE rather than null;
// copying is deleted so the handle is closed exactly once, on every return path.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (ok()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// WriteFile may write less than asked, so the loop continues from where it stopped; a call that
// writes nothing counts as failure so the loop cannot spin forever, and chunks are capped at
// MAXDWORD because size_t can be wider than DWORD.
bool WriteAll(HANDLE file, const char* bytes, size_t size) {
  while (size > 0) {
    DWORD written = 0;
    DWORD chunk = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

// Opens `path` for appending. `isNew` tells whether it holds nothing yet.
HANDLE OpenForAppend(const char* path, bool* isNew) {
  // FILE_APPEND_DATA makes every write land at the end of the file, OPEN_ALWAYS creates a missing
  // file, and FILE_SHARE_READ lets others read the log while it is open.
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  LARGE_INTEGER size{};
  *isNew = !GetFileSizeEx(file, &size) || size.QuadPart == 0;
  return file;
}

// "%02u" pads to two digits but never cuts, so 123 stays "123".
std::string TwoDigits(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02u", value);
  return buffer;
}

std::string ClockText(unsigned hours, unsigned minutes, unsigned seconds) {
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// "?" when the process times cannot be read; a clock that reads earlier than the creation time
// gives 00:00:00.
std::string TimeFromStart() {
  FILETIME created{}, exited{}, kernel{}, user{}, now{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return "?";
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER from{}, to{};
  from.LowPart = created.dwLowDateTime;
  from.HighPart = created.dwHighDateTime;
  to.LowPart = now.dwLowDateTime;
  to.HighPart = now.dwHighDateTime;
  // 37,230,000,000 ticks are 3723 seconds: 3723 / 3600 = 1 hour, 123 / 60 = 2 minutes, 3723 % 60 =
  // 3 seconds, so "01:02:03". Hours do not wrap at 24: 90000 seconds gives "25:00:00".
  ULONGLONG seconds = to.QuadPart > from.QuadPart ? (to.QuadPart - from.QuadPart) / kFileTimeTicksPerSecond : 0;
  return ClockText(static_cast<unsigned>(seconds / kSecondsPerHour),
                   static_cast<unsigned>(seconds % kSecondsPerHour / kSecondsPerMinute),
                   static_cast<unsigned>(seconds % kSecondsPerMinute));
}

// A CRLF pair becomes a single <br>, as does a lone CR or LF, so "a\r\nb" becomes "a<br>b".
std::string HtmlText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "<br>";
        break;
      case '\n': out += "<br>"; break;
      default: out += c;
    }
  }
  return out;
}

// The width is two hex digits per pointer byte, so on a 64-bit build 0x1234 prints as
// 0x0000000000001234.
std::string Hex(ULONG_PTR value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%0*llX", static_cast<int>(sizeof(void*) * 2),
                static_cast<unsigned long long>(value));
  return buffer;
}

// Gives for example "exception C0000005 at 0x…, writing 0x…"; any access kind other than 1 or 8 is
// called reading.
std::string FaultDetail(const EXCEPTION_RECORD& record) {
  char code[16];
  std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(record.ExceptionCode));
  std::string detail = "exception " + std::string(code) + " at " +
                       Hex(reinterpret_cast<ULONG_PTR>(record.ExceptionAddress));
  if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= kAccessInfoCount) {
    ULONG_PTR access = record.ExceptionInformation[0];
    const char* what = access == kAccessWrite ? "writing" : access == kAccessExecute ? "executing" : "reading";
    detail += ", " + std::string(what) + " " + Hex(record.ExceptionInformation[1]);
  }
  return detail;
}

// Null for a code not in kFaultCodes.
const FaultCode* FindFault(DWORD code) {
  for (const FaultCode& fault : kFaultCodes)
    if (fault.code == code) return &fault;
  return nullptr;
}

// The call stack is taken by value and moved into the report.
ErrorReport MakeReport(ErrorKind kind, const std::string& detail, std::vector<std::string> callStack) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  ErrorReport report;
  report.program = ExecutablePath();
  report.date = FormatDate(DateFormat(), now.wYear, now.wMonth, now.wDay);
  report.time = ClockText(now.wHour, now.wMinute, now.wSecond);
  report.timeFromStart = TimeFromStart();
  report.error = ErrorLine(kind, detail);
  report.callStack = std::move(callStack);
  return report;
}

// Skips the log entry and the box but ends with the same exit code 0 as a full report.
[[noreturn]] void EndAfterInternalError(const char* text) {
  WriteInternalErrorLog(text);
  ExitProcess(0);
}

// InterlockedExchange returns the previous value, so only the first caller builds a report; a
// nested fault or a second thread goes straight to error.log. The flag is never cleared because
// every path ends the process, and MessageBoxA blocks until OK is pressed before ExitProcess runs.
[[noreturn]] void Report(ErrorKind kind, const std::string& detail, std::vector<std::string> callStack) {
  if (InterlockedExchange(&g_reporting, 1) != 0)
    EndAfterInternalError("Error inside the run-time error handler");
  try {
    ErrorReport report = MakeReport(kind, detail, std::move(callStack));
    std::string logPath = ErrorLogPath();
    if (!AppendErrorLogEntry(logPath, ErrorLogEntry(report)))
      WriteInternalErrorLog("Cannot write " + logPath + ": " + report.error);
    MessageBoxA(GetActiveWindow(), ErrorBoxText(report).c_str(), kErrorBoxTitle, kErrorBoxStyle);
  } catch (...) {
    EndAfterInternalError("Failure inside the run-time error handler");
  }
  ExitProcess(0);
}

// Thread entry for a stack-overflow report; it never returns because Report ends the process.
DWORD WINAPI ReportOverflow(void*) {
  Report(ErrorKind::StackOverflow, FaultDetail(g_overflowRecord), CurrentCallStack());
}

// The record is copied to a global because the new thread reads it after this frame's stack can no
// longer be trusted; EndAfterInternalError is reached only when the thread cannot be created or
// ends without ending the process.
[[noreturn]] void ReportFault(const EXCEPTION_RECORD& record, ErrorKind kind) {
  if (kind == ErrorKind::StackOverflow) {
    g_overflowRecord = record;
    HANDLE reporter = CreateThread(nullptr, 0, ReportOverflow, nullptr, 0, nullptr);
    if (reporter != nullptr) WaitForSingleObject(reporter, INFINITE);
    EndAfterInternalError("Stack overflow; the report could not be made");
  }
  Report(kind, FaultDetail(record), CurrentCallStack());
}

// Vectored handlers run before any frame-based handler, so codes outside kFaultCodes, such as C++
// exceptions, must be passed on or try/catch blocks would never see them.
LONG WINAPI OnVectoredException(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& record = *info->ExceptionRecord;
  const FaultCode* fault = FindFault(record.ExceptionCode);
  if (fault == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  uintptr_t at = reinterpret_cast<uintptr_t>(record.ExceptionAddress);
  // Half-open range: g_imageEnd itself lies outside the image.
  if (at < g_imageStart || at >= g_imageEnd) return EXCEPTION_CONTINUE_SEARCH;
  ReportFault(record, fault->kind);
}

// Anything nobody handled: a fault outside our image (a bad pointer handed to
// a system function) or another exception.
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& record = *info->ExceptionRecord;
  const FaultCode* fault = FindFault(record.ExceptionCode);
  // Unlisted codes are reported as General.
  ReportFault(record, fault != nullptr ? fault->kind : ErrorKind::General);
}

// current_exception is non-null when terminate runs while an exception is in flight; rethrowing it
// is the only way to reach its what() text.
[[noreturn]] void OnTerminate() {
  std::string detail = "terminate called";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      detail = e.what();
    } catch (...) {
      detail = kUnknownExceptionText;
    }
  }
  Report(ErrorKind::Exception, detail, CurrentCallStack());
}

// Reads the main executable's PE headers: e_lfanew locates the NT headers, and SizeOfImage gives
// the image's extent in memory from its base.
void FindOwnImage() {
  auto base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  g_imageStart = reinterpret_cast<uintptr_t>(base);
  g_imageEnd = g_imageStart + nt->OptionalHeader.SizeOfImage;
}

}  // namespace

// The handlers are registered only once; each call still resets the error.log path and runs INIT
// again. The path is set first, so a fault during installation already has a file to go to.
void InstallErrorHandler() {
  static bool installed = false;
  SetInternalErrorLogPath(ProgramFolder() + "\\" + kInternalErrorLogName);
  if (!installed) {
    FindOwnImage();
    AddVectoredExceptionHandler(kCallFirst, OnVectoredException);
    SetUnhandledExceptionFilter(OnUnhandledException);
    std::set_terminate(OnTerminate);
    installed = true;
  }
  INIT();
}

void RuntimeError(const std::string& errorText) { RuntimeError(ErrorKind::General, errorText); }

void RuntimeError(ErrorKind kind, const std::string& detail) { Report(kind, detail, CurrentCallStack()); }

// The bare file name, relative to the current directory, stays in use when the named path is too
// long or cannot be fetched.
void WriteInternalErrorLog(const std::string& text) noexcept {
  // Fixed buffers only: this runs when the handler itself has failed.
  char path[MAX_PATH * 2] = {};
  lstrcpynA(path, kInternalErrorLogName, sizeof path);
  try {
    std::string named = InternalErrorLogPath();
    if (named.size() < sizeof path) lstrcpynA(path, named.c_str(), sizeof path);
  } catch (...) {
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char line[kInternalLineSize];
  int length = std::snprintf(line, sizeof line, "%04u-%02u-%02u %02u:%02u:%02u %s\r\n", now.wYear, now.wMonth,
                             now.wDay, now.wHour, now.wMinute, now.wSecond, text.c_str());
  // A negative snprintf result means nothing could be formatted, so nothing is written.
  if (length < 0) return;
  // snprintf returns the untruncated length, so it is clamped to what the buffer really holds.
  size_t size = static_cast<size_t>(length) < sizeof line ? static_cast<size_t>(length) : sizeof line - 1;
  bool isNew = false;
  FileHandle file(OpenForAppend(path, &isNew));
  if (file.ok()) WriteAll(file.get(), line, size);
}

// The fallback recursion ends because General has a row in kDescriptions.
std::string ErrorDescription(ErrorKind kind) {
  for (const Description& d : kDescriptions)
    if (d.kind == kind)
      return CurrentLanguage() == Language::Croatian ? Cp852ToCp1250(d.croatian852) : std::string(d.english);
  return ErrorDescription(ErrorKind::General);
}

std::string ErrorLine(ErrorKind kind, const std::string& detail) {
  std::string description = ErrorDescription(kind);
  // DivideByZero with detail "x" gives "Division by zero: x" in English.
  return detail.empty() ? description : description + ": " + detail;
}

// Converts in two passes each way, first asking for the size and then converting, through UTF-16;
// explicit lengths keep any terminator out. On any failure the input is returned unchanged.
std::string Cp852ToCp1250(const std::string& text) {
  if (text.empty()) return text;
  int wideLength = MultiByteToWideChar(kCodePage852, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (wideLength <= 0) return text;
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(kCodePage852, 0, text.data(), static_cast<int>(text.size()), &wide[0], wideLength);
  int length = WideCharToMultiByte(kCodePage1250, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return text;
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(kCodePage1250, 0, wide.data(), wideLength, &out[0], length, nullptr, nullptr);
  return out;
}

// The declared charset windows-1250 matches the code page that ErrorDescription returns.
std::string ErrorLogHead() {
  return "<html>\r\n<head>\r\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
         "<title>Error Log</title>\r\n</head>\r\n<body>\r\n<h1>Error Log</h1>\r\n";
}

// Every field is escaped, call-stack lines are joined by <br>, and an <hr> separates entries.
std::string ErrorLogEntry(const ErrorReport& report) {
  std::string entry = "<div class=\"entry\">\r\n";
  entry += "<p><b>Program:</b> " + HtmlText(report.program) + "<br>\r\n";
  entry += "<b>Date:</b> " + HtmlText(report.date) + "<br>\r\n";
  entry += "<b>Time:</b> " + HtmlText(report.time) + "<br>\r\n";
  entry += "<b>Time from start:</b> " + HtmlText(report.timeFromStart) + "<br>\r\n";
  entry += "<b>Error:</b> " + HtmlText(report.error) + "</p>\r\n";
  if (!report.callStack.empty()) {
    entry += "<p>";
    for (size_t i = 0; i < report.callStack.size(); ++i)
      entry += (i > 0 ? "<br>\r\n" : "") + HtmlText(report.callStack[i]);
    entry += "</p>\r\n";
  }
  entry += "</div>\r\n<hr>\r\n";
  return entry;
}

// Earlier entries are kept; a write that fails after a partial write still returns false, leaving
// the partial text in the file.
bool AppendErrorLogEntry(const std::string& path, const std::string& entry) {
  bool isNew = false;
  FileHandle file(OpenForAppend(path.c_str(), &isNew));
  if (!file.ok()) return false;
  if (isNew) {
    std::string head = ErrorLogHead();
    if (!WriteAll(file.get(), head.data(), head.size())) return false;
  }
  return WriteAll(file.get(), entry.data(), entry.size());
}

std::string ErrorBoxText(const ErrorReport& report) {
  // A runaway recursion has hundreds of lines: the box would grow past the
  // screen and hide its OK button. It shows both ends; the log keeps all.
  const std::vector<std::string>& stack = report.callStack;
  std::string text = report.error;
  if (!stack.empty()) text += "\r\n";
  const size_t kept = kBoxStackEnds * 2;
  for (size_t i = 0; i < stack.size(); ++i) {
    if (stack.size() > kept && i == kBoxStackEnds) {
      text += "\r\n... (" + std::to_string(stack.size() - kept) + " more)";
      // The jump lands on the first of the last ten lines, which is appended in this same pass.
      i = stack.size() - kBoxStackEnds;
    }
    text += "\r\n" + stack[i];
  }
  return text;
}

}  // namespace tk
