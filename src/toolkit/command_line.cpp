// Splitting the process command line into the start routine's arguments.
#include "toolkit/command_line.h"

namespace tk {

static bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splitting `a "b c"d e` gives a, b cd and e; a bare "" still yields an empty argument because the
// quote sets inArgument, and an unclosed quote makes the rest of the line one argument.
std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false, quoted = false;
  for (char c : commandLine) {
    if (!quoted && IsSeparator(c)) {
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
      continue;
    }
    inArgument = true;
    if (c == '"')
      quoted = !quoted;
    else
      current += c;
  }
  if (inArgument) args.push_back(current);
  return args;
}

// Scanning starts at index 1 to skip the program path; an argument is dropped only when its first
// two characters are "//", so "/x" or "a//b" is kept.
std::vector<std::string> ProgramArguments(const std::string& commandLine) {
  std::vector<std::string> all = SplitCommandLine(commandLine);
  std::vector<std::string> args;
  for (size_t i = 1; i < all.size(); ++i)
    if (all[i].compare(0, 2, "//") != 0) args.push_back(all[i]);
  return args;
}

}  // namespace tk
