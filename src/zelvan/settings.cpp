// The settings routine: the settings file, the client code, the start-up question.
#include "zelvan/settings.h"

#include "toolkit/routine_trace.h"

void DAJSIFRU(std::optional<bool> /*force*/, std::optional<std::string> /*argument*/) {
  TK_ROUTINE("DAJSIFRU");
}
