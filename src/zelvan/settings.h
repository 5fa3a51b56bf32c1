// The settings routine: the settings file, the client code, the start-up question.
#pragma once
#include <optional>
#include <string>

void DAJSIFRU(std::optional<bool> force, std::optional<std::string> argument);
