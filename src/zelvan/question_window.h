// The launcher's own yes/no question, in a modal window over the main window.
#pragma once
#include <string>

// True only when "&Da" was pressed; "&Ne", Esc and Alt+F4 give false.
bool PITANJE_DANE(const std::string& question);
