// The launcher's start routine.
#pragma once
#include <string>
#include <vector>

// Prepares the process-wide variables and the language, refuses a second
// copy, defines, centres and activates the main window. Never returns while
// the program runs: the process ends inside the main window's message loop.
void MAIN(const std::vector<std::string>& arguments);
