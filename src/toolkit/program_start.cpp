// The process start-up in its fixed order, and the process end.
#include "toolkit/program_start.h"

#include <windows.h>

#include <iterator>

#include "toolkit/command_line.h"
#include "toolkit/error_handler.h"

namespace tk {

int RunProgram(void (*startRoutine)(const std::vector<std::string>& arguments),
               std::initializer_list<ModuleSteps> modules) {
  // Argument 0 (the executable) is dropped here; its full path is what
  // ExecutablePath() gives.
  std::vector<std::string> arguments = ProgramArguments(GetCommandLineA());
  InstallErrorHandler();
  RunGuarded([&] {
    for (const ModuleSteps& module : modules)
      if (module.startup != nullptr) module.startup();
  });
  if (startRoutine != nullptr) RunGuarded([&] { startRoutine(arguments); });
  RunGuarded([&] {
    for (auto module = std::rbegin(modules); module != std::rend(modules); ++module)
      if (module->closing != nullptr) module->closing();
  });
  return 0;
}

void EXITPROCESS() { ExitProcess(0); }

}  // namespace tk
