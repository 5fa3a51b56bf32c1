// The launcher's process-wide variables and built-in names.
#pragma once
#include <string>

// The client code: "" when not set, "NISTA" when the user works without one.
extern std::string CKLIJENT;
// The support server the remote-control server connects out to.
extern std::string CSERVER;
// Column offset of the main window's right-hand label column.
extern int NXX;

// The help desk's support server, fixed in the build.
extern const char kBuiltInSupportServer[];
