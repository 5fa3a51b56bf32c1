// The texts of a connect: the parameter texts the launcher gives the
// remote-control server, and the big button's connect caption.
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

// The big button's caption before the first filling of the window, and when
// it is filled without a client code.
extern const char kConnectCaption[];  // "Klikni za spajanje"

// The caption with a client code, and always after a connect run: the code
// untrimmed, in brackets on a second line.
std::string ConnectCaptionWithCode(const std::string& clientCode);
