// Splitting the process command line into the start routine's arguments.
#pragma once
#include <string>
#include <vector>

namespace tk {

// Splits at blanks, tabs, CRs and LFs outside double quotes. A double quote
// toggles quoting and is dropped; a backslash is an ordinary character.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The arguments the start routine receives: argument 0 dropped, and every
// "//" argument dropped (those are switches of the run-time environment).
std::vector<std::string> ProgramArguments(const std::string& commandLine);

}  // namespace tk
