// Files and folders for window tests, through the ANSI functions: names are
// Windows-1250 strings, as the program under test sees them.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace driver {

// "a\b" from "a" and "b" (no doubled backslash).
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of a path ("C:\x\y.exe" -> "C:\x"); empty when none.
std::string ParentOf(const std::string& path);
// A Unix path as Wine shows it ("/tmp/a" -> "Z:\tmp\a"); other text unchanged.
std::string WindowsPathOf(const std::string& unix_or_windows_path);
// The value of an environment variable, if set.
std::optional<std::string> EnvironmentVariable(const std::string& name);
// This process's temp folder, without a trailing backslash.
std::string TempFolder();
// The folder holding the running test executable.
std::string ExecutableFolder();

bool FileExists(const std::string& path);    // a file, not a folder
bool FolderExists(const std::string& path);
// The whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Creates or truncates `path` and writes `bytes` exactly (no newline added).
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Removes a file, clearing read-only/hidden/system first. True if it is gone.
bool RemoveFile(const std::string& path);
// Creates the folder and any missing parents. True if it exists afterwards.
bool MakeFolders(const std::string& path);
// Copies a file, creating the target's folders; overwrites.
bool CopyFileTo(const std::string& source, const std::string& target);
// Sets attributes (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, ...).
bool SetFileAttrs(const std::string& path, DWORD attributes);
std::optional<DWORD> FileAttrs(const std::string& path);
// The lines of a text (split at "\r\n" or "\n"; no empty last line for a
// final line end), e.g. of a log the program appends to.
std::vector<std::string> SplitLines(const std::string& text);
// Removes a folder with everything in it. True if it is gone (or never was).
bool RemoveTree(const std::string& path);

}  // namespace driver
