// Parameter text, command words and the ID block of the stand-in server.
#include "command.h"

#include <vector>

namespace winvnc {
namespace {

constexpr char kBlank = ' ';
constexpr char kTab = '\t';
constexpr char kQuote = '"';
constexpr char kIdPrefix[] = "-id:";
constexpr char kIdBlockPrefix[] = "ID:";
constexpr char kPortSeparator[] = "::";
// Five digits hold at most 99999, so the sum in ParsePort cannot overflow before the range check.
constexpr std::size_t kMaxPortDigits = 5;
constexpr unsigned long kMaxPort = 65535;

bool IsSeparator(char c) { return c == kBlank || c == kTab; }

// Lowers ASCII letters only, so any other byte must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

bool EqualsNoCase(const std::string& text, const std::string& word) {
  return text.size() == word.size() && StartsWithNoCase(text, word);
}

// Runs of blanks and tabs produce no empty words: " a  b\t" gives {"a", "b"}.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (!IsSeparator(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::optional<std::uint16_t> ParsePort(const std::string& text) {
  // Leading zeros pass: "00080" gives 80, while "0", "65536" and "123456" are all rejected.
  if (text.empty() || text.size() > kMaxPortDigits) return std::nullopt;
  unsigned long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  if (value == 0 || value > kMaxPort) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Splits "HOST" or "HOST::PORT" into the command; false when unusable.
bool ReadTarget(const std::string& target, Command& command) {
  // Splits at the first "::", so "h::1::2" leaves "1::2" as the port text, which fails.
  const std::size_t separator = target.find(kPortSeparator);
  command.host = target.substr(0, separator);
  if (separator != std::string::npos) {
    // sizeof counts the terminator, so subtracting one skips exactly the two separator characters.
    const auto port = ParsePort(target.substr(separator + sizeof(kPortSeparator) - 1));
    if (!port) return false;
    command.port = *port;
  }
  // A target like "::5900" parses its port but still fails here for the empty host.
  return !command.host.empty();
}

}  // namespace

std::string ParameterText(const std::string& commandLine) {
  std::size_t i = 0;
  if (!commandLine.empty() && commandLine[0] == kQuote) {
    const std::size_t closing = commandLine.find(kQuote, 1);
    // An unclosed quote swallows the whole line, leaving no parameters.
    i = closing == std::string::npos ? commandLine.size() : closing + 1;
  } else {
    while (i < commandLine.size() && !IsSeparator(commandLine[i])) ++i;
  }
  // Only a blank is skipped here; a tab after the name stays in the result.
  if (i < commandLine.size() && commandLine[i] == kBlank) ++i;
  return commandLine.substr(i);
}

Command ParseCommand(const std::string& parameters) {
  Command command;
  std::string target;
  const std::vector<std::string> words = Words(parameters);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Read before this word is handled, so once an action is set, later action switches are
    // ignored.
    const bool undecided = command.action == Action::kNone;
    if (EqualsNoCase(word, "-kill")) {
      if (undecided) command.action = Action::kKill;
    } else if (EqualsNoCase(word, "-run")) {
      if (undecided) command.action = Action::kRun;
    } else if (EqualsNoCase(word, "-connect")) {
      const bool hasTarget = i + 1 < words.size();
      if (undecided) {
        command.action = Action::kConnect;
        if (hasTarget) target = words[i + 1];
      }
      // The next word is consumed even when the action is already decided: in "-run -connect
      // -kill", "-kill" is skipped as a target.
      if (hasTarget) ++i;
    } else if (EqualsNoCase(word, "-autoreconnect")) {
      command.autoreconnect = true;
    } else if (StartsWithNoCase(word, kIdPrefix)) {
      // Also matches "-ID:x"; a bare "-id:" clears any earlier code.
      std::string code = word.substr(sizeof(kIdPrefix) - 1);
      command.code = code.empty() ? std::nullopt : std::optional<std::string>(code);
    }
  }
  if (command.action == Action::kConnect && !ReadTarget(target, command)) {
    // Restores the defaults so a failed connect leaves no partial host or port behind.
    command.action = Action::kNone;
    command.host.clear();
    command.port = kDefaultPort;
  }
  return command;
}

std::string IdBlock(const std::string& code) {
  std::string block(kIdBlockSize, '\0');
  const std::string text = kIdBlockPrefix + code;
  // The block starts all zero and at most 249 bytes are copied, so its last byte stays zero.
  text.copy(&block[0], kIdBlockSize - 1);
  return block;
}

}  // namespace winvnc
