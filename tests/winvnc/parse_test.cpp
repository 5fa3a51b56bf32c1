// The stand-in server's text work: parameter text, commands, ID block, log line.
#include <gtest/gtest.h>

#include "command.h"
#include "log_line.h"
#include "object_names.h"

using winvnc::Action;

// Tables in one test each: every test of this executable is a Wine start.
struct ParameterCase { std::string commandLine, parameters; };
const ParameterCase kParameterCases[] = {
  ParameterCase{"\"C:\\x y\\ultravnc\\winvnc\" -kill", "-kill"},
  ParameterCase{"\"C:\\x y\\ultravnc\\winvnc\"  -connect h", " -connect h"},
  ParameterCase{"\"C:\\x y\\ultravnc\\winvnc\"", ""},
  ParameterCase{"\"C:\\x y\\ultravnc\\winvnc\" ", ""},
  ParameterCase{"\"C:\\x y\\winvnc\"-run", "-run"},
  ParameterCase{"\"C:\\unclosed -run", ""},
  ParameterCase{"winvnc -id:1 -connect h ", "-id:1 -connect h "},
  ParameterCase{"C:\\u\\winvnc.exe\t-run", "\t-run"},
  ParameterCase{"winvnc   a  b", "  a  b"},
  ParameterCase{"", ""}};

// Each case is run through ParameterText and labelled with its command line. A quoted program name
// may hold blanks. Exactly one blank after the name is skipped, so a second blank stays in front
// of " -connect h". Text right after the closing quote is kept whole. An unclosed quote gives "".
// A tab after an unquoted name stays as "\t-run", and a trailing blank is kept.
TEST(ParameterText, SkipsProgramNameAndOneBlank) {
  for (const ParameterCase& c : kParameterCases) {
    EXPECT_EQ(winvnc::ParameterText(c.commandLine), c.parameters) << testing::PrintToString(c.commandLine);
  }
}

// One expected ParseCommand result. Port 5500 is what every case without a valid "::port" expects.
struct CommandCase {
  std::string parameters;
  Action action;
  std::string host;
  std::uint16_t port;
  std::optional<std::string> code;
  bool autoreconnect;
};
// Empty optional, expected whenever there is no -id word or the word has nothing after "-id:".
const std::optional<std::string> kNoCode;
// The first of -kill, -run or -connect decides the action, and any later one is ignored. Words
// match whole and in any letter case, but the code keeps its case. The last -id wins. A missing
// host, an empty port, a non-digit port, 0 or 65536 all turn a connect into kNone with an empty
// host. A code survives a failed connect, as in "-id:12345 -connect ".
const CommandCase kCommandCases[] = {
  // What the launcher sends.
  CommandCase{"-kill", Action::kKill, "", 5500, kNoCode, false},
  CommandCase{"-run", Action::kRun, "", 5500, kNoCode, false},
  CommandCase{"-id:12345 -autoreconnect -connect podrska.orvek.hr", Action::kConnect,
              "podrska.orvek.hr", 5500, "12345", true},
  CommandCase{"-id:12345 -connect podrska.orvek.hr", Action::kConnect, "podrska.orvek.hr", 5500,
              "12345", false},
  CommandCase{" -connect podrska.orvek.hr", Action::kConnect, "podrska.orvek.hr", 5500, kNoCode, false},
  // An empty server leaves "-connect " with nothing after it.
  CommandCase{"-id:12345 -connect ", Action::kNone, "", 5500, "12345", false},
  CommandCase{" -connect ", Action::kNone, "", 5500, kNoCode, false},
  // A blank inside the code separates words.
  CommandCase{"-id:12 45 -connect h", Action::kConnect, "h", 5500, "12", false},
  // Ports, blanks and tabs, letter case, order of the words.
  CommandCase{"-connect 127.0.0.1::40123", Action::kConnect, "127.0.0.1", 40123, kNoCode, false},
  CommandCase{"-connect h::65535", Action::kConnect, "h", 65535, kNoCode, false},
  CommandCase{"-connect h::0", Action::kNone, "", 5500, kNoCode, false},
  CommandCase{"-connect h::65536", Action::kNone, "", 5500, kNoCode, false},
  CommandCase{"-connect h::", Action::kNone, "", 5500, kNoCode, false},
  CommandCase{"-connect h::55x", Action::kNone, "", 5500, kNoCode, false},
  CommandCase{"-connect ::5500", Action::kNone, "", 5500, kNoCode, false},
  CommandCase{"-connect  \t h  -id:ab", Action::kConnect, "h", 5500, "ab", false},
  CommandCase{"-CONNECT h -AutoReconnect -ID:Ab", Action::kConnect, "h", 5500, "Ab", true},
  CommandCase{"-id: -connect h", Action::kConnect, "h", 5500, kNoCode, false},
  CommandCase{"-id:1 -id:2 -connect h", Action::kConnect, "h", 5500, "2", false},
  CommandCase{"-kill -run", Action::kKill, "", 5500, kNoCode, false},
  CommandCase{"-run -connect h", Action::kRun, "", 5500, kNoCode, false},
  // Nothing to do.
  CommandCase{"", Action::kNone, "", 5500, kNoCode, false},
  CommandCase{"-killer -running -connected h", Action::kNone, "", 5500, kNoCode, false},
  CommandCase{"kill", Action::kNone, "", 5500, kNoCode, false}};

// SCOPED_TRACE tags every failed field check with the parameter text that produced it.
TEST(ParseCommand, ReadsActionTargetCodeAndReconnect) {
  for (const CommandCase& c : kCommandCases) {
    SCOPED_TRACE(testing::PrintToString(c.parameters));
    const winvnc::Command command = winvnc::ParseCommand(c.parameters);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.host, c.host);
    EXPECT_EQ(command.port, c.port);
    EXPECT_EQ(command.code, c.code);
    EXPECT_EQ(command.autoreconnect, c.autoreconnect);
  }
}

// The block is "ID:" plus the code, padded with zero bytes to 250: "ID:12345" is 8 bytes followed
// by 242 zeros. A 400-character code is cut to 246 characters, so byte 249 is always a zero.
TEST(IdBlock, IsIdAndCodeZeroPaddedTo250Bytes) {
  const std::string block = winvnc::IdBlock("12345");
  EXPECT_EQ(block, std::string("ID:12345") + std::string(242, '\0'));
  const std::string longest = winvnc::IdBlock(std::string(400, '7'));
  ASSERT_EQ(longest.size(), 250u);
  EXPECT_EQ(longest.substr(0, 249), "ID:" + std::string(246, '7'));
  EXPECT_EQ(longest[249], '\0');
}

// The stamp zero-pads every field: month 3 gives "03" and 42 ms gives "042". Tabs separate the
// stamp, the directory and the parameters, and the line ends in CR LF. The leading blank of the
// parameters is kept, and empty fields still leave both tabs.
TEST(LogLine, StampDirectoryParametersAndCrLf) {
  SYSTEMTIME time{};
  time.wYear = 2024; time.wMonth = 3; time.wDay = 7;
  time.wHour = 9; time.wMinute = 5; time.wSecond = 4; time.wMilliseconds = 42;
  EXPECT_EQ(winvnc::FormatLogLine(time, "C:\\x y", " -connect h"),
            "2024-03-07 09:05:04.042\tC:\\x y\t -connect h\r\n");
  EXPECT_EQ(winvnc::FormatLogLine(time, "", ""), "2024-03-07 09:05:04.042\t\t\r\n");
}

// Names ignore letter case but differ per path, and a parent path gets a different name from its
// child. A resident name and a log lock name differ even for the same path text.
TEST(ObjectNames, OnePerPathWhateverTheLetterCase) {
  const std::string name = winvnc::ResidentName("Z:\\tmp\\stage area\\A");
  EXPECT_EQ(name, winvnc::ResidentName("z:\\TMP\\Stage Area\\a"));
  EXPECT_NE(name, winvnc::ResidentName("Z:\\tmp\\stage area\\B"));
  EXPECT_NE(name, winvnc::ResidentName("Z:\\tmp\\stage area"));
  EXPECT_LT(name.size(), 256u);  // a window class name's limit
  const std::string lock = winvnc::LogLockName("Z:\\tmp\\A\\winvnc.log");
  EXPECT_EQ(lock, winvnc::LogLockName("Z:\\TMP\\a\\WINVNC.LOG"));
  EXPECT_NE(lock, winvnc::LogLockName("Z:\\tmp\\B\\winvnc.log"));
  EXPECT_NE(lock, winvnc::ResidentName("Z:\\tmp\\A\\winvnc.log"));
}
