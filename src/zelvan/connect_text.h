// The parameter texts the launcher gives the remote-control server.
#pragma once
#include <string>

extern const char kStopParameters[];   // "-kill"
extern const char kStartParameters[];  // "-run"

// The connect text for a client code and a server, both trimmed: with a code,
// "-id:CODE -autoreconnect -connect SERVER" (or " -connect " alone when
// reconnecting is off); with no code (empty or "NISTA..."), " -connect SERVER",
// whatever the reconnect setting.
std::string ConnectParameters(const std::string& clientCode, const std::string& server, bool reconnect);

// Does the connect text need the reconnect setting? Only with a client code.
bool ConnectNeedsReconnectSetting(const std::string& clientCode);

// The big button's caption after a connect run: the code untrimmed, in brackets.
std::string CaptionAfterConnect(const std::string& clientCode);
