// The one line each run of the stand-in server adds to winvnc.log beside it:
// local time with milliseconds, TAB, working directory, TAB, parameter text.
#pragma once
#include <windows.h>

#include <string>

namespace winvnc {

constexpr char kLogFileName[] = "winvnc.log";

// "YYYY-MM-DD HH:MM:SS.mmm\t<directory>\t<parameters>\r\n"
std::string FormatLogLine(const SYSTEMTIME& time, const std::string& workingDirectory,
                          const std::string& parameters);

// Appends `line` with one write under a lock named after the log, so that
// overlapping runs neither interleave nor lose lines. False when the file
// cannot be opened or written.
bool AppendLogLine(const std::string& logPath, const std::string& line);

}  // namespace winvnc
