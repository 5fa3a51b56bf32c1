// Running a program through the Windows shell.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// ShellExecuteA with the given owner (none: the thread's active window), verb
// (empty: the file's default), file, parameters, directory (empty: none) and
// show command. The shell's result is handed back; callers may ignore it.
HINSTANCE _EXECUTE(HWND owner, const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& directory, int showCommand);

}  // namespace tk
