// GETLOCALIP: the IPv4 addresses of the workstation's own host name.
#pragma once
#include <string>
#include <vector>

// The addresses as "%d.%d.%d.%d" texts in the order the lookup gives them;
// empty when the host name can be neither read nor resolved. Starts and
// ends Windows Sockets around the lookup; a start already in force (the
// socket functions') stays in force.
std::vector<std::string> GETLOCALIP();
