// The single-instance test: a named mutex derived from the executable's path.
#include "toolkit/single_instance.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/message_boxes.h"
#include "toolkit/program_start.h"
#include "toolkit/toolkit_state.h"

namespace tk {

std::string MutexNameForPath(const std::string& exePath) {
  std::string name = exePath;
  std::replace(name.begin(), name.end(), '\\', '_');
  return name;
}

bool ISEXERUNNING(const std::string& exePath) {
  // The handle is deliberately never closed: the name must live exactly as
  // long as this process does.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, MutexNameForPath(exePath).c_str());
  DWORD error = GetLastError();
  return mutex != nullptr && error == ERROR_ALREADY_EXISTS;
}

void StopIfAlreadyRunning() {
  if (MultipleInstancesAllowed() || !AlreadyRunning()) return;
  MSGSTOP(ToolkitText(kTextAlreadyRunning));
  EXITPROCESS();
}

}  // namespace tk
