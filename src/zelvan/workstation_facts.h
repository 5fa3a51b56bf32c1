// The workstation facts the main window shows that come from the registry
// and the version record: the computer name and the operating-system line.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

// The computer name from the registry, upper-cased; "" on any failure.
std::string COMPUTERNAME();

// One registry value as text (see tk::TReg32::Get): `root` defaults to
// HKEY_CURRENT_USER, `defaultValue` to "". The key is created when missing
// and the rights allow it. No message on failure.
std::string GETREGVAR(std::optional<HKEY> root, const std::string& path, const std::string& valueName,
                      std::optional<std::string> defaultValue = std::nullopt);

// The operating-system line from WINDOWSVERSION's first two texts: both
// trimmed, joined by one blank, then "Windows" -> "Win", "Build" removed,
// "Service Pack" -> "SP".
std::string OperatingSystemLine(const std::string& nameAndEdition, const std::string& servicePack);

// The Windows headers define WINVER as their target version; the routine
// keeps its own name, so the macro is out of the way for its declaration.
// A file that calls it undefines WINVER after its last system include.
#pragma push_macro("WINVER")
#undef WINVER
// The operating-system line of the running Windows.
std::string WINVER();
#pragma pop_macro("WINVER")
