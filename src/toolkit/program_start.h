// The process start-up in its fixed order: command line, error handler (and
// with it the toolkit's start-up), the modules' start-up steps, the start
// routine; and the process end.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

namespace tk {

// A module's start-up and closing steps; either may be null.
struct ModuleSteps {
  void (*startup)();
  void (*closing)();
};

// Splits the command line (argument 0 stands for the executable's full path
// and is not passed), installs the error handler, runs every module's
// start-up step in order and then the start routine, all guarded. Should the
// start routine return, the closing steps run in reverse order and the
// result is 0.
int RunProgram(void (*startRoutine)(const std::vector<std::string>& arguments),
               std::initializer_list<ModuleSteps> modules);

// Ends the process at once with exit code 0.
[[noreturn]] void EXITPROCESS();

}  // namespace tk
