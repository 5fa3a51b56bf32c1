// The stand-in server as the launcher and the help desk see it: its log
// lines, its one resident per folder, and what arrives at the help desk.
#include <gtest/gtest.h>

#include <regex>

#include "stand_in.h"

namespace {

using standin::HelpDesk;
using standin::StagedServer;
using Seen = standin::HelpDesk::Visit::Seen;

constexpr DWORD kArriveMs = 8000;   // a run, a hand-off and a connect
constexpr DWORD kQuietMs = 1000;    // long enough for a stray byte to show
// Beyond the stand-in's reconnect delay (2 s) with room for a slow start.
constexpr DWORD kReconnectMs = 8000;
constexpr DWORD kNoReconnectMs = 4000;
constexpr std::size_t kIdBlockSize = 250;

std::string IdBlock(const std::string& code) {
  std::string block = "ID:" + code;
  return block + std::string(kIdBlockSize - block.size(), '\0');
}

// One staged folder per test, named after it, so tests never share a resident.
class StandIn : public testing::Test {
 protected:
  StandIn() : server_(testing::UnitTest::GetInstance()->current_test_info()->name()) {}
  void SetUp() override { ASSERT_TRUE(server_.ok()) << server_.folder(); }

  // -run, and wait until the resident is there and takes commands.
  void StartResident() {
    const winvnc::UniqueHandle resident = server_.Start("-run");
    ASSERT_TRUE(resident);
    ASSERT_TRUE(server_.WaitForResidentWindow());
    ASSERT_EQ(server_.Residents(), 1);
  }

  StagedServer server_;
};

struct LogLine { std::string stamp, directory, parameters; };

std::vector<LogLine> ParseLog(const std::vector<std::string>& lines) {
  static const std::regex kLine(
      R"((\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})\t([^\t]*)\t(.*))");
  std::vector<LogLine> parsed;
  for (const std::string& line : lines) {
    std::smatch m;
    if (!std::regex_match(line, m, kLine)) {
      ADD_FAILURE() << "not a log line: " << testing::PrintToString(line);
      continue;
    }
    parsed.push_back({m[1], m[2], m[3]});
  }
  return parsed;
}

std::string LocalStampNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u", now.wYear, now.wMonth,
                now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  return stamp;
}

TEST_F(StandIn, LogShowsEachShellRunExactly) {
  // The launcher's texts, one with a leading blank, one ending in a blank
  // (empty server), Windows-1250 letters, then a start and a stop.
  const std::vector<std::string> runs = {
      "-kill",
      " -connect 127.0.0.1::1",
      "-id:12345 -autoreconnect -connect podrska.orvek.hr",
      "-id:12345 -connect ",
      "-id:ČćŽšĐ  -connect  x\t",
      "-run",
      "-kill"};
  const std::string before = LocalStampNow();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    ASSERT_TRUE(server_.ShellRun(runs[i])) << runs[i];
    ASSERT_TRUE(server_.WaitForLogLines(i + 1)) << runs[i];
    if (runs[i] == "-run") {
      ASSERT_TRUE(server_.WaitForResidentWindow());
    }
  }
  ASSERT_TRUE(server_.WaitForResidents(0));
  const std::string after = LocalStampNow();

  const std::string bytes = server_.LogBytes();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const std::vector<LogLine> lines = ParseLog(server_.LogLines());
  ASSERT_EQ(lines.size(), runs.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].parameters, runs[i]);
    EXPECT_EQ(lines[i].directory, standin::CurrentDirectory());
    EXPECT_GE(lines[i].stamp, before);
    EXPECT_LE(lines[i].stamp, after);
    if (i > 0) {
      EXPECT_GT(lines[i].stamp, lines[i - 1].stamp);
    }
  }
}

TEST_F(StandIn, LogShowsParametersWhateverTheProgramNameForm) {
  struct Case { std::string commandLine, parameters; };
  const std::vector<Case> cases = {
      {"winvnc -kill", "-kill"},                                  // bare name
      {"\"" + server_.Exe() + "\"  -connect h", " -connect h"},   // quoted, with .exe
      {"\"" + server_.ServerFile() + "\"", ""},                   // nothing after it
  };
  const std::string directory = server_.folder();  // not the test's own
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(server_.RunCommandLine(cases[i].commandLine, directory)) << cases[i].commandLine;
  }
  const std::vector<LogLine> lines = ParseLog(server_.LogLines());
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].parameters, cases[i].parameters) << cases[i].commandLine;
    EXPECT_EQ(lines[i].directory, directory);
  }
}

TEST_F(StandIn, OverlappingRunsEachWriteOneWholeLine) {
  constexpr int kRuns = 8;
  const std::string padding(2000, 'x');  // long lines would show interleaving
  std::vector<winvnc::UniqueHandle> processes, threads;
  for (int i = 0; i < kRuns; ++i) {
    threads.emplace_back();
    processes.push_back(server_.StartHeld("-overlap" + std::to_string(i) + " " + padding, threads.back()));
    ASSERT_TRUE(processes.back());
  }
  for (const auto& thread : threads) ResumeThread(thread.get());
  for (const auto& process : processes) {
    ASSERT_EQ(WaitForSingleObject(process.get(), standin::kRunWaitMs), WAIT_OBJECT_0);
  }
  const std::vector<LogLine> lines = ParseLog(server_.LogLines());
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRuns));
  std::vector<std::string> seen;
  for (const LogLine& line : lines) seen.push_back(line.parameters);
  std::sort(seen.begin(), seen.end());
  for (int i = 0; i < kRuns; ++i) {
    EXPECT_EQ(seen[i], "-overlap" + std::to_string(i) + " " + padding);
  }
}

TEST_F(StandIn, RunMakesOneResidentAndKillEndsIt) {
  const winvnc::UniqueHandle first = server_.Start("-run");
  ASSERT_TRUE(first);
  ASSERT_TRUE(server_.WaitForResidentWindow());
  EXPECT_EQ(server_.Residents(), 1);
  // A second -run finds the first and ends at once.
  ASSERT_TRUE(server_.Run("-run"));
  EXPECT_EQ(server_.Residents(), 1);
  EXPECT_EQ(WaitForSingleObject(first.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  // -kill returns only once the resident has gone.
  ASSERT_TRUE(server_.Run("-kill"));
  EXPECT_EQ(WaitForSingleObject(first.get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(server_.Residents(), 0);
  // A -kill with none running, then a fresh -run.
  ASSERT_TRUE(server_.Run("-kill"));
  StartResident();
}

TEST_F(StandIn, EachFolderHasItsOwnResident) {
  StagedServer other("EachFolderHasItsOwnResident other");
  ASSERT_TRUE(other.ok());
  StartResident();
  ASSERT_TRUE(other.Start("-run"));
  ASSERT_TRUE(other.WaitForResidentWindow());
  ASSERT_TRUE(server_.Run("-kill"));
  EXPECT_EQ(server_.Residents(), 0);
  EXPECT_EQ(other.Residents(), 1);
}

TEST_F(StandIn, ConnectWithCodeSendsIdBlockFirstAndHoldsTheConnection) {
  HelpDesk desk;
  ASSERT_TRUE(desk.ok());
  StartResident();
  ASSERT_TRUE(server_.ShellRun("-id:12345 " + desk.ConnectText()));
  auto visit = desk.Accept(kArriveMs);
  ASSERT_TRUE(visit);
  EXPECT_EQ(visit->Receive(kIdBlockSize, kArriveMs), IdBlock("12345"));
  EXPECT_EQ(visit->Watch(kQuietMs), Seen::kQuietAndOpen);
  // Stopping the server drops the connection.
  ASSERT_TRUE(server_.Run("-kill"));
  EXPECT_TRUE(visit->ClosedWithin(kArriveMs));
}

TEST_F(StandIn, ConnectWithoutCodeSendsNothing) {
  HelpDesk desk;
  ASSERT_TRUE(desk.ok());
  StartResident();
  ASSERT_TRUE(server_.ShellRun(" " + desk.ConnectText()));
  auto visit = desk.Accept(kArriveMs);
  ASSERT_TRUE(visit);
  EXPECT_EQ(visit->Watch(kQuietMs), Seen::kQuietAndOpen);
}

TEST_F(StandIn, ConnectWithoutResidentIsOnlyLogged) {
  HelpDesk desk;
  ASSERT_TRUE(desk.ok());
  ASSERT_TRUE(server_.Run("-id:12345 " + desk.ConnectText()));
  EXPECT_FALSE(desk.Accept(kQuietMs));
  EXPECT_EQ(server_.Residents(), 0);
  EXPECT_EQ(server_.LogLines().size(), 1u);
}

TEST_F(StandIn, AutoreconnectComesBackAfterTheDeskDrops) {
  HelpDesk desk;
  ASSERT_TRUE(desk.ok());
  StartResident();
  ASSERT_TRUE(server_.Run("-id:ABCDE -autoreconnect " + desk.ConnectText()));
  for (int visitNumber = 1; visitNumber <= 2; ++visitNumber) {
    auto visit = desk.Accept(visitNumber == 1 ? kArriveMs : kReconnectMs);
    ASSERT_TRUE(visit) << "visit " << visitNumber;
    EXPECT_EQ(visit->Receive(kIdBlockSize, kArriveMs), IdBlock("ABCDE")) << "visit " << visitNumber;
    visit->Drop();
  }
}

TEST_F(StandIn, WithoutAutoreconnectADroppedConnectionStaysDown) {
  HelpDesk desk;
  ASSERT_TRUE(desk.ok());
  StartResident();
  ASSERT_TRUE(server_.Run("-id:ABCDE " + desk.ConnectText()));
  auto visit = desk.Accept(kArriveMs);
  ASSERT_TRUE(visit);
  EXPECT_EQ(visit->Receive(kIdBlockSize, kArriveMs), IdBlock("ABCDE"));
  visit->Drop();
  EXPECT_FALSE(desk.Accept(kNoReconnectMs));
  EXPECT_EQ(server_.Residents(), 1);  // the server itself stays
}

TEST_F(StandIn, NewConnectReplacesTheConnection) {
  HelpDesk first, second;
  ASSERT_TRUE(first.ok() && second.ok());
  StartResident();
  ASSERT_TRUE(server_.Run("-id:11111 -autoreconnect " + first.ConnectText()));
  auto old = first.Accept(kArriveMs);
  ASSERT_TRUE(old);
  ASSERT_TRUE(server_.Run("-id:22222 " + second.ConnectText()));
  auto current = second.Accept(kArriveMs);
  ASSERT_TRUE(current);
  EXPECT_EQ(current->Receive(kIdBlockSize, kArriveMs), IdBlock("22222"));
  EXPECT_TRUE(old->ClosedWithin(kArriveMs));
  // The replaced connection does not come back, although it asked to.
  EXPECT_FALSE(first.Accept(kNoReconnectMs));
}

}  // namespace
