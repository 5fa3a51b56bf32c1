// Small path helpers: the running executable, its folder, and the two
// file-existence tests the program relies on.
#pragma once
#include <string>

namespace tk {

// Full path of the running executable, as the system reports it.
std::string ExecutablePath();

// Folder part of a path, without the trailing backslash ("C:\x.exe" -> "C:").
// A path without a backslash has no folder part: "".
std::string CFILEPATH(const std::string& path);

// The folder of the running executable (CFILEPATH of ExecutablePath()).
std::string ProgramFolder();

// True only for an existing file that is not a directory and has neither the
// hidden nor the system attribute.
bool IsPlainFile(const std::string& path);

// True for an existing file that is not a directory, whatever its attributes.
bool FileExists(const std::string& path);

}  // namespace tk
