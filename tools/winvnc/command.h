// What one run of the stand-in remote-control server is asked to do: the
// parameter text as it arrived on the command line, and the command read
// from it. Pure text work, shared by the program and its tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace winvnc {

constexpr std::uint16_t kDefaultPort = 5500;
// The help desk's repeater reads a fixed block before the viewer protocol.
constexpr std::size_t kIdBlockSize = 250;

enum class Action { kNone, kKill, kRun, kConnect };

struct Command {
  Action action = Action::kNone;
  std::string host;                  // kConnect: the host before "::"
  std::uint16_t port = kDefaultPort;  // kConnect: the port after "::"
  std::optional<std::string> code;   // from "-id:CODE"; absent when CODE is empty
  bool autoreconnect = false;
};

// The command line after the program name: a quoted name ends at its closing
// quote, a bare one at the first blank or tab; then exactly one blank is
// skipped when there is one. Every other character stays, leading blanks too.
std::string ParameterText(const std::string& commandLine);

// Reads the words (split at blanks and tabs) of a parameter text. The first
// of "-kill", "-run" and "-connect HOST[::PORT]" decides the action; "-id:CODE"
// and "-autoreconnect" may stand anywhere, a later "-id:" replaces an earlier
// one. Switches are matched without regard to letter case. A connect without
// a host, or with a port that is not 1..65535, is no command at all.
Command ParseCommand(const std::string& parameters);

// "ID:" and the code, zero-padded to kIdBlockSize bytes. A code too long for
// the block is cut so that at least one zero byte ends it.
std::string IdBlock(const std::string& code);

}  // namespace winvnc
