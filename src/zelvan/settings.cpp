// The settings routine: the settings file, the client code, the start-up question.
#include "zelvan/settings.h"

#include "toolkit/input_box.h"
#include "toolkit/message_boxes.h"
#include "toolkit/paths.h"
#include "toolkit/profile_file.h"
#include "toolkit/routine_trace.h"
#include "zelvan/launcher_state.h"
#include "zelvan/question_window.h"
#include "zelvan/server_commands.h"
#include "zelvan/text_rules.h"
#include "zelvan/window_filling.h"

namespace {

constexpr size_t kCodeLength = 5;
constexpr char kSection[] = "Main";
constexpr char kClientKey[] = "Klijent";
constexpr char kServerKey[] = "Server";

constexpr char kCodePrompt[] = "Upišite Orvek šifru klijenta";
constexpr char kWorkWithoutCode[] = "Želite koristiti program bez broja klijenta?";
constexpr char kWrongLength[] = "Šifra mora imati 5 znakova";
constexpr char kConnectQuestion[] = "Započeti spajanje u Orvek korisničku podršku?";

// Built anew at every use: the program folder is asked each time.
std::string SettingsPath() { return tk::ProgramFolder() + "\\Zelvan.ini"; }

void StoreClientCode(const std::string& code) {
  tk::_BEGININI(SettingsPath());
  tk::_SETINI(kSection, kClientKey, code);
  tk::_ENDINI();
}

void CreateSettingsFile() {
  tk::_BEGININI(SettingsPath());
  tk::_SETINI(kSection, kClientKey, "");
  tk::_SETINI(kSection, kServerKey, kBuiltInSupportServer);
  tk::_ENDINI();
}

void LoadSettings() {
  tk::_BEGININI(SettingsPath());
  CKLIJENT = tk::_GETINI(kSection, kClientKey);
  CSERVER = tk::_GETINI(kSection, kServerKey);
  tk::_ENDINI();
}

// The code the user gives in the input box; nothing when the run ends here.
std::optional<std::string> AskClientCode() {
  std::string code = tk::INPUTBOX(kCodePrompt, "", CKLIJENT);
  if (code.size() == kCodeLength) return code;
  if (code.empty()) {
    if (!tk::MSGYESNO(kWorkWithoutCode)) return std::nullopt;
    return std::string(kNoClientCode);
  }
  tk::MSGINFO(kWrongLength);
  return std::nullopt;
}

}  // namespace

void DAJSIFRU(std::optional<bool> force, std::optional<std::string> argument) {
  TK_ROUTINE("DAJSIFRU");
  bool autoConnect = false;
  const bool forced = force.value_or(false);

  if (!tk::FileExists(SettingsPath())) CreateSettingsFile();
  LoadSettings();

  if (argument && argument->size() == kCodeLength) {
    CKLIJENT = *argument;  // as given, blanks included
    StoreClientCode(*argument);
    autoConnect = true;
  } else {
    CKLIJENT = TrimText(CKLIJENT);
  }

  if (IsEmptyText(CKLIJENT) || forced) {
    const std::optional<std::string> newCode = AskClientCode();
    if (!newCode) return;
    StoreClientCode(*newCode);
    CKLIJENT = *newCode;
  }

  POPUNI();
  // Asked also when a command-line code connects whatever the answer.
  if (PITANJE_DANE(kConnectQuestion) || autoConnect) ZELVAN();
}
