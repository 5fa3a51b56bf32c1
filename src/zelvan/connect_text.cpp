// The parameter texts the launcher gives the remote-control server.
#include "zelvan/connect_text.h"

#include "zelvan/text_rules.h"

const char kStopParameters[] = "-kill";
const char kStartParameters[] = "-run";

bool ConnectNeedsReconnectSetting(const std::string& clientCode) { return !HasNoClientCode(clientCode); }

std::string ConnectParameters(const std::string& clientCode, const std::string& server, bool reconnect) {
  if (HasNoClientCode(clientCode)) return " -connect " + TrimText(server);
  return "-id:" + TrimText(clientCode) + (reconnect ? " -autoreconnect -connect " : " -connect ") +
         TrimText(server);
}

std::string CaptionAfterConnect(const std::string& clientCode) {
  return "Klikni za spajanje\r\n[" + clientCode + "]";
}
