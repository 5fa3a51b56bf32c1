// The launcher's start routine.
#include "zelvan/main.h"

#include <optional>

#include "toolkit/activation.h"
#include "toolkit/properties.h"
#include "toolkit/routine_trace.h"
#include "toolkit/single_instance.h"
#include "toolkit/toolkit_state.h"
#include "zelvan/launcher_state.h"
#include "zelvan/main_window.h"
#include "zelvan/server_commands.h"
#include "zelvan/settings.h"

// The left column of 30 is where DefineMainWindow puts the captions; the value labels go 90
// further, at 120, and both label colours are given as plain RGB triples.
static const MainWindowLayout kLayout{"verzija 1.9", 30, {150, 150, 150}, {0, 0, 0}, kLauncherFontFace};

static void SwitchToCroatian() {
  tk::SetLanguage(tk::Language::Croatian);
  tk::INITMESSAGES();
}

static void RefuseSecondCopy() {
  tk::MultipleInstancesAllowed() = false;
  tk::StopIfAlreadyRunning();
}

void MAIN(const std::vector<std::string>& arguments) {
  TK_ROUTINE("MAIN");
  // Captured by value into onInit, so DAJSIFRU gets the first argument, or nothing when none was
  // given.
  const std::optional<std::string> firstArgument =
      arguments.empty() ? std::nullopt : std::optional<std::string>(arguments.front());

  // Both are set before the window exists; DAJSIFRU later replaces them from the settings file.
  CKLIJENT = "";
  CSERVER = kBuiltInSupportServer;
  SwitchToCroatian();
  tk::SetDateFormat(tk::CenturyOn() ? "dd.mm.yyyy" : "dd.mm.yy");  // for the error log's entries
  RefuseSecondCopy();

  // Must be set before DefineMainWindow, which reads it: 30 + 160 puts the right captions at 190
  // and their values at 260.
  NXX = 160;  // where the right-hand label column starts, from the left one
  MainWindowEvents events;
  // F9 asks for the code again; the close handler gives IZLAZ's answer, false when exit was not
  // confirmed.
  events.onInit = [firstArgument] { DAJSIFRU(std::nullopt, firstArgument); };
  events.onF9 = [] { DAJSIFRU(true, std::nullopt); };
  events.onButton = [] { ZELVAN(); };
  events.onInteractiveClose = [] { return IZLAZ(); };
  DefineMainWindow(kLayout, events);

  tk::DOMETHOD(kMainWindow, "", "Center");
  tk::_ACTIVATEWINDOW(kMainWindow);  // the process ends inside its message loop
}
