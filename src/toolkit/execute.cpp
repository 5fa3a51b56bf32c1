// Running a program through the Windows shell.
#include "toolkit/execute.h"

#include <shellapi.h>

namespace tk {

static const char* OrNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

HINSTANCE _EXECUTE(HWND owner, const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& directory, int showCommand) {
  return ShellExecuteA(owner ? owner : GetActiveWindow(), OrNull(verb), file.c_str(), OrNull(parameters),
                       OrNull(directory), showCommand);
}

}  // namespace tk
