// ISINTERNET: one TCP connection to the built-in probe host on port 80.
#include "zelvan/internet_probe.h"

#include "toolkit/process_messages.h"
#include "tsocket/tsocket.h"

namespace {
constexpr char kProbeHost[] = ZELVAN_PROBE_HOST;  // fixed in the build
constexpr double kProbePort = 80;
}  // namespace

bool ISINTERNET() {
  bool answer = false;
  TSocket probe;
  probe.New();
  if (probe.Connect(kProbeHost, kProbePort)) answer = true;
  // Connect leaves a socket also when the lookup or the connection failed.
  probe.Close();
  // The GUI thread was blocked: let the input that queued up meanwhile run.
  tk::PROCESSMESSAGES();
  return answer;
}
