// POPUNI: the main window brought up to date with the client code and the
// workstation facts, each read anew just before its line is written.
#include "zelvan/window_filling.h"

#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/colour.h"
#include "toolkit/properties.h"
#include "toolkit/routine_trace.h"
#include "zelvan/connect_text.h"
#include "zelvan/internet_probe.h"
#include "zelvan/launcher_state.h"
#include "zelvan/local_addresses.h"
#include "zelvan/main_window.h"
#include "zelvan/text_rules.h"
#include "zelvan/workstation_facts.h"

#undef WINVER  // the Windows headers' macro; here WINVER is the routine

namespace {

constexpr char kReachable[] = "Da";
constexpr char kUnreachable[] = "Ne";
constexpr tk::Rgb kReachableColour{100, 200, 100};
constexpr tk::Rgb kUnreachableColour{200, 100, 100};

// The variable's value, "" when it is not set.
std::string EnvironmentValue(const char* name) {
  std::string value(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetEnvironmentVariableA(name, &value[0], static_cast<DWORD>(value.size()));
    if (n == 0) return "";
    if (n < value.size()) {
      value.resize(n);
      return value;
    }
    value.assign(n, '\0');  // n counts the zero: room for all of it now
  }
}

void SetValue(const char* control, const std::string& text) { tk::SETPROPERTY(kMainWindow, control, "value", text); }

}  // namespace

void POPUNI() {
  TK_ROUTINE("POPUNI");
  if (HasNoClientCode(CKLIJENT)) {
    tk::SETPROPERTY(kMainWindow, kConnectButton, "caption", kConnectCaption);
  } else {
    tk::SETPROPERTY(kMainWindow, kConnectButton, "caption", ConnectCaptionWithCode(CKLIJENT));
    SetValue(kCodeLabel, CKLIJENT);
  }
  SetValue(kComputerLine, COMPUTERNAME());
  SetValue(kUserLine, EnvironmentValue("Username"));
  SetValue(kSystemLine, WINVER());
  // No address (the host name neither read nor resolved): an empty line.
  const std::vector<std::string> addresses = GETLOCALIP();
  SetValue(kAddressLine, addresses.empty() ? std::string() : addresses.front());
  const bool reachable = ISINTERNET();
  tk::SETPROPERTY(kMainWindow, kInternetLine, "fontcolor", reachable ? kReachableColour : kUnreachableColour);
  SetValue(kInternetLine, reachable ? kReachable : kUnreachable);
}
