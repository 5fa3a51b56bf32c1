// The launcher's process-wide variables and built-in names.
#include "zelvan/launcher_state.h"

std::string CKLIJENT;
std::string CSERVER;
int NXX = 0;

const char kBuiltInSupportServer[] = ZELVAN_SUPPORT_SERVER;
