// What the stand-in remote-control server logged.
#include "launcher/server_log.h"

#include <cstdio>

// Each CRLF-ended line has the form "date time.ms", tab, working directory, tab, parameters; lines
// without two tabs or without a leading time stamp are skipped, not reported.
std::vector<ServerRun> ParseServerLog(const std::string& logBytes) {
  std::vector<ServerRun> runs;
  size_t start = 0;
  while (start < logBytes.size()) {
    size_t end = logBytes.find("\r\n", start);
    if (end == std::string::npos) end = logBytes.size();
    const std::string line = logBytes.substr(start, end - start);
    // Jumping two past the separator makes a final line without CRLF push start beyond the size,
    // which ends the loop.
    start = end + 2;
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    int y, mo, d, h, mi, s, ms;
    if (std::sscanf(line.c_str(), "%d-%d-%d %d:%d:%d.%d", &y, &mo, &d, &h, &mi, &s, &ms) != 7) continue;
    ServerRun run;
    // Only the time of day is kept: 13:05:02.250 gives ((13·60+5)·60+2)·1000+250 = 47102250.
    run.millisOfDay = ((h * 60LL + mi) * 60 + s) * 1000 + ms;
    run.workingDirectory = line.substr(tab1 + 1, tab2 - tab1 - 1);
    // The parameters run to the end of the line, so any tabs they contain are kept.
    run.parameters = line.substr(tab2 + 1);
    runs.push_back(run);
  }
  return runs;
}

std::vector<std::string> ServerParameters(const std::vector<ServerRun>& runs) {
  std::vector<std::string> texts;
  for (const auto& r : runs) texts.push_back(r.parameters);
  return texts;
}
