// The run-time error handler: an unforeseen error (a C++ exception escaping
// a guarded call, or a fault in our own code) is written as one HTML entry
// to ErrorLog.htm in the program folder, shown in a "Program Error" stop box
// with the routines' call stack, and ends the process with exit code 0.
#pragma once
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/routine_trace.h"

namespace tk {

// What went wrong; each kind has a description in the run-time language.
enum class ErrorKind {
  General,
  Exception,
  AccessViolation,
  DivideByZero,
  IntegerOverflow,
  IllegalInstruction,
  PrivilegedInstruction,
  StackOverflow,
  ArrayBounds,
  Misalignment,
  InPageError,
  FloatingPoint,
};

// Names error.log, installs the fault handlers (faults whose address lies in
// our own executable image; any exception nobody handles) and runs INIT.
void InstallErrorHandler();

// Reports the error (log entry, stop box) and ends the process (exit code 0).
[[noreturn]] void RuntimeError(const std::string& errorText);
[[noreturn]] void RuntimeError(ErrorKind kind, const std::string& detail);

// The error text of a thrown object that is no std::exception.
inline constexpr char kUnknownExceptionText[] = "unknown exception";

// Runs `f`; a C++ exception escaping it becomes a run-time error. For every
// call that comes from a Win32 callback: no exception may cross one.
template <class F>
void RunGuarded(F&& f) noexcept {
  ForgetUnwoundStack();
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    RuntimeError(ErrorKind::Exception, e.what());
  } catch (...) {
    RuntimeError(ErrorKind::Exception, kUnknownExceptionText);
  }
}

// Appends one line to error.log: only for an unrecoverable internal error
// (a failure inside the error handler itself). Never throws.
void WriteInternalErrorLog(const std::string& text) noexcept;

// --- the parts of a report, for the handler and its tests ---------------

// The description of `kind` in the current run-time language, in code page
// 1250 (the Croatian set is kept in code page 852 and converted).
std::string ErrorDescription(ErrorKind kind);
// "description: detail" (the description alone when there is no detail).
std::string ErrorLine(ErrorKind kind, const std::string& detail);

// Text in code page 852 converted to code page 1250.
std::string Cp852ToCp1250(const std::string& text);

struct ErrorReport {
  std::string program;         // the executable's full path
  std::string date;            // in the current date format
  std::string time;            // hh:mm:ss
  std::string timeFromStart;   // hh:mm:ss since the process started
  std::string error;           // ErrorLine()
  std::vector<std::string> callStack;  // innermost first
};

// The head a new ErrorLog.htm starts with.
std::string ErrorLogHead();
// One entry of ErrorLog.htm (texts HTML-escaped).
std::string ErrorLogEntry(const ErrorReport& report);
// Appends `entry` to the log at `path`, writing the head first when the file
// is new or empty. False when the file cannot be written.
bool AppendErrorLogEntry(const std::string& path, const std::string& entry);
// The stop box's text: the error, a blank line, the call stack (of a very
// long stack only both ends, so the box fits on the screen).
std::string ErrorBoxText(const ErrorReport& report);

inline constexpr char kErrorBoxTitle[] = "Program Error";

}  // namespace tk
