// The profile-file bracket: begin on a path, read and write entries of that
// file by its path, end. No handle stays open inside the bracket.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// Opens an existing file read-only (sharing read and write) or, when there
// is none, creates it empty (an existing file is never emptied), and closes
// it at once. On failure shows "Error opening a file INI. DOS ERROR: " and
// the code, keeps no current file and returns -1; otherwise the path becomes
// the current file and it returns 0.
int _BEGININI(const std::string& path);
// The key's value in the section of the current file, at most 1023
// characters; "" without a current file or when nothing is stored.
std::string _GETINI(const std::string& section, const std::string& key);
// Writes the value unchanged; nothing without a current file. A failed
// write goes unnoticed.
void _SETINI(const std::string& section, const std::string& key, const std::string& value);
// No current file any more.
void _ENDINI();

// The error code as the box shows it: right-aligned in two characters,
// "**" above 99, 183 and 1314 as 5.
std::string DosErrorText(DWORD code);

}  // namespace tk
