// Names of the system objects through which runs of the stand-in server of
// one program folder meet: the resident's window class and single-instance
// mutex, and the lock around the log. Runs of different folders never meet;
// spellings of one path that differ only in letter case give the same name.
#pragma once
#include <string>

namespace winvnc {

std::string ResidentName(const std::string& folder);
std::string LogLockName(const std::string& logPath);

}  // namespace winvnc
