// What the error-handler test program can be asked to do (its first
// argument), and the names of what it shows and leaves behind. Shared by the
// program and its window test.
#pragma once

namespace error_app {

// Start order: module steps and the start routine's arguments go to the
// trace file; the start routine returns.
inline constexpr char kModeOrder[] = "order";
// A handler called from the window procedure fails in one of these ways
// (overflow: a runaway recursion).
inline constexpr char kModeThrow[] = "throw";
inline constexpr char kModeNull[] = "null";
inline constexpr char kModeDivide[] = "divide";
inline constexpr char kModeRuntimeError[] = "error";
inline constexpr char kModeOverflow[] = "overflow";
// The same exceptions raised in software (RaiseException with the codes and
// parameters the processor's faults carry): a write to address 0, a read
// of kRaisedReadAddress, an integer division by zero.
inline constexpr char kModeRaisedWrite[] = "raised_write";
inline constexpr char kModeRaisedRead[] = "raised_read";
inline constexpr char kModeRaisedDivide[] = "raised_divide";
inline constexpr unsigned kRaisedReadAddress = 0x1234;
// The handler throws; while its "Program Error" box is open, a timer's
// handler writes through a null pointer.
inline constexpr char kModeTwice[] = "twice";
// Shows the stop box of the toolkit's fourth text when another copy from
// the same path runs, else a window until it is closed.
inline constexpr char kModeSingle[] = "single";
// The same test with multiple instances left allowed: every copy opens its
// window.
inline constexpr char kModeMultiple[] = "multiple";
// Opens its window, then MSGINFO, MSGBOX and MSGYESNO one after the other
// and writes the answer to the trace file.
inline constexpr char kModeBoxes[] = "boxes";

// Second argument: the run-time language ("hr" switches to Croatian and the
// date format to "dd.mm.yy", as the launcher does).
inline constexpr char kCroatian[] = "hr";

inline constexpr char kWindowTitle[] = "Error app";
inline constexpr char kTraceFile[] = "trace.txt";
inline constexpr char kThrownText[] = "failure <in> handler & more";
inline constexpr char kRuntimeErrorText[] = "Window Creation Failed!";
inline constexpr char kInfoText[] = "Information text";
inline constexpr char kPlainText[] = "Plain text";
inline constexpr char kQuestionText[] = "Question text?";
inline constexpr char kAnswerYes[] = "answer yes";
inline constexpr char kAnswerNo[] = "answer no";

}  // namespace error_app
