// A number as the text the socket class's debug lines show: right-aligned
// in 10 characters, 20 for a value beyond plus or minus 999,999,999.
#pragma once
#include <string>

// Whole values without decimals (80 gives eight blanks and "80"); other
// values with two decimals; a longer number is not cut.
std::string NumberText(double value);
