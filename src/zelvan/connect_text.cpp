// The texts of a connect: the server's parameter texts and the big button's
// connect caption.
#include "zelvan/connect_text.h"

#include "zelvan/text_rules.h"

const char kStopParameters[] = "-kill";
const char kStartParameters[] = "-run";
const char kConnectCaption[] = "Klikni za spajanje";

bool ConnectNeedsReconnectSetting(const std::string& clientCode) { return !HasNoClientCode(clientCode); }

std::string ConnectParameters(const std::string& clientCode, const std::string& server, bool reconnect) {
  if (HasNoClientCode(clientCode)) return " -connect " + TrimText(server);
  return "-id:" + TrimText(clientCode) + (reconnect ? " -autoreconnect -connect " : " -connect ") +
         TrimText(server);
}

std::string ConnectCaptionWithCode(const std::string& clientCode) {
  return std::string(kConnectCaption) + "\r\n[" + clientCode + "]";
}
