// The single-instance test: a named mutex derived from the executable's path.
#pragma once
#include <string>

namespace tk {

// The mutex name for an executable path: every "\" becomes "_", so the name
// has no namespace prefix ("C:\Tools\x.exe" -> "C:_Tools_x.exe").
std::string MutexNameForPath(const std::string& exePath);

// Creates (or opens) the mutex for `exePath` without owning it and keeps the
// handle open for the life of the process, so the name exists as long as one
// copy from that path runs. True only when the mutex already existed; a
// failed creation counts as not running.
bool ISEXERUNNING(const std::string& exePath);

// A second copy stops here: with multiple instances not allowed and another
// copy from this path running when INIT ran, the stop box of the toolkit's
// "already running" text, then the end of the process (exit code 0).
void StopIfAlreadyRunning();

}  // namespace tk
