// The commands to the remote-control server: connect, and stop on exit.
#include "zelvan/server_commands.h"

#include <windows.h>

#include "toolkit/execute.h"
#include "toolkit/message_boxes.h"
#include "toolkit/paths.h"
#include "toolkit/pause.h"
#include "toolkit/properties.h"
#include "toolkit/routine_trace.h"
#include "zelvan/connect_text.h"
#include "zelvan/launcher_state.h"
#include "zelvan/main_window.h"
#include "zelvan/question_window.h"

namespace {

// The server had this long to end after a stop, and to start before a connect.
constexpr unsigned kServerSettleMs = 4000;

// Built anew for every run from the executable's own path; the shell adds ".exe".
std::string ServerFile() { return tk::ProgramFolder() + "\\ultravnc\\winvnc"; }

// One run of the server; its outcome is not looked at.
void RunServer(const std::string& parameters) {
  tk::_EXECUTE(nullptr, "", ServerFile(), parameters, "", SW_SHOW);
}

void SetCaption(const std::string& caption) { tk::SETPROPERTY(kMainWindow, kConnectButton, "caption", caption); }

}  // namespace

void ZELVAN() {
  TK_ROUTINE("ZELVAN");
  if (!tk::IsPlainFile(ServerFile() + ".exe")) {
    tk::MSGBOX("Ne mogu pronaći ULTRAVNC");
  } else {
    SetCaption("Pripremam server");
    RunServer(kStopParameters);
    tk::Pause(kServerSettleMs);
    SetCaption("Pokrećem server");
    RunServer(kStartParameters);
    SetCaption("Spajam Orvek ...");
    tk::Pause(kServerSettleMs);
    const bool reconnect = ConnectNeedsReconnectSetting(CKLIJENT) &&
                           tk::GETPROPERTY(kMainWindow, kReconnectBox, "value").AsLogical();
    RunServer(ConnectParameters(CKLIJENT, CSERVER, reconnect));
  }
  SetCaption(ConnectCaptionWithCode(CKLIJENT));
}

bool IZLAZ() {
  TK_ROUTINE("IZLAZ");
  if (!PITANJE_DANE("Završiti rad s programom?")) return false;
  RunServer(kStopParameters);  // no existence test: a failed run goes unnoticed
  return true;
}
