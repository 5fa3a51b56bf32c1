// Running a program through the Windows shell.
#include "toolkit/execute.h"

#include <shellapi.h>

namespace tk {

static const char* OrNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

// The shell library is loaded on the first run, not at program start: it
// is large, and most starts of the program never run anything.
using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

static ShellExecuteFn ShellExecuteEntry() {
  static ShellExecuteFn entry = [] {
    HMODULE shell = LoadLibraryA("shell32.dll");  // kept for the life of the process
    FARPROC entry = shell ? GetProcAddress(shell, "ShellExecuteA") : nullptr;
    return reinterpret_cast<ShellExecuteFn>(reinterpret_cast<void*>(entry));
  }();
  return entry;
}

HINSTANCE _EXECUTE(HWND owner, const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& directory, int showCommand) {
  ShellExecuteFn shellExecute = ShellExecuteEntry();
  if (!shellExecute) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
  return shellExecute(owner ? owner : GetActiveWindow(), OrNull(verb), file.c_str(), OrNull(parameters),
                      OrNull(directory), showCommand);
}

}  // namespace tk
