// The resident server of one program folder: a hidden window that a later
// run of the same folder finds by name and hands its command to.
#pragma once
#include <string>

namespace winvnc {

// Becomes the folder's resident server and runs until told to end; returns
// at once when the folder already has one. The result is the exit code.
int RunResident(const std::string& folder);

// Ends the folder's resident server, if one runs, and waits a bounded time
// for its process to go.
void KillResident(const std::string& folder);

// Hands a connect text to the folder's resident server; nothing happens
// when none runs.
void HandToResident(const std::string& folder, const std::string& parameters);

}  // namespace winvnc
