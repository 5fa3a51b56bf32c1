// What the stand-in remote-control server logged: one line per run,
// "YYYY-MM-DD HH:MM:SS.mmm<TAB>working directory<TAB>parameters<CR><LF>".
#pragma once
#include <string>
#include <vector>

struct ServerRun {
  long long millisOfDay = 0;  // from the time stamp
  std::string workingDirectory;
  std::string parameters;
};

// The runs logged in `logBytes` (the content of ultravnc\winvnc.log).
std::vector<ServerRun> ParseServerLog(const std::string& logBytes);
// Just the parameter texts, in order.
std::vector<std::string> ServerParameters(const std::vector<ServerRun>& runs);
