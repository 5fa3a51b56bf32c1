// Test helpers for the stand-in server: a staged program folder holding
// ultravnc\winvnc.exe, runs of it the way the launcher makes them, its log,
// its resident processes, and a help-desk listener on 127.0.0.1.
#pragma once
#include <winsock2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "handle.h"

namespace standin {

// Beyond the stand-in's own bounded waits (a -kill may take 14 s at worst).
constexpr DWORD kRunWaitMs = 20000;

// The directory this test process runs in (what ShellExecuteA hands on).
std::string CurrentDirectory();

// A program folder `name` under the stage area (whose name has a blank),
// made fresh with ultravnc\winvnc.exe. The destructor ends the folder's
// residents (a -kill, then hard for any left) and removes the folder.
class StagedServer {
 public:
  explicit StagedServer(const std::string& name);
  ~StagedServer();
  StagedServer(const StagedServer&) = delete;
  StagedServer& operator=(const StagedServer&) = delete;

  bool ok() const { return ok_; }
  const std::string& folder() const { return folder_; }
  // The file the launcher names: folder\ultravnc\winvnc, no extension.
  std::string ServerFile() const { return folder_ + "\\ultravnc\\winvnc"; }
  std::string Exe() const { return ServerFile() + ".exe"; }

  // A run as the launcher makes it: ShellExecuteA, no verb, no directory,
  // show 5. The shell hands back no process, so callers wait on the log.
  bool ShellRun(const std::string& parameters) const;
  // A run with CreateProcessA and the command line `"ServerFile()" parameters`
  // (the one the shell builds). Returns the process.
  winvnc::UniqueHandle Start(const std::string& parameters,
                             const std::string& directory = std::string()) const;
  // Start() with the run held before its first instruction; its thread is
  // handed back for ResumeThread, so several runs can be let go together.
  winvnc::UniqueHandle StartHeld(const std::string& parameters, winvnc::UniqueHandle& thread) const;
  // Start() and wait for the run to end; false when it did not in time.
  bool Run(const std::string& parameters) const;
  // CreateProcessA of Exe() with exactly `commandLine`, waiting for its end.
  bool RunCommandLine(const std::string& commandLine, const std::string& directory) const;

  std::string LogBytes() const;
  std::vector<std::string> LogLines() const;  // split at CR LF
  bool WaitForLogLines(std::size_t count, DWORD timeoutMs = kRunWaitMs) const;

  // Waits until the folder's resident has its window, so it takes commands.
  // (WaitForInputIdle can return before a process's first window exists.)
  bool WaitForResidentWindow(DWORD timeoutMs = kRunWaitMs) const;

  // Processes now running this folder's winvnc.exe.
  int Residents() const;
  bool WaitForResidents(int count, DWORD timeoutMs = kRunWaitMs) const;

 private:
  void EndResidents() const;
  std::string folder_;
  bool ok_ = false;
};

// A listener on 127.0.0.1, on a port the system picks.
class HelpDesk {
 public:
  HelpDesk();
  ~HelpDesk();
  HelpDesk(const HelpDesk&) = delete;
  HelpDesk& operator=(const HelpDesk&) = delete;

  bool ok() const { return listener_ != INVALID_SOCKET; }
  std::uint16_t port() const { return port_; }
  // "-connect 127.0.0.1::PORT"
  std::string ConnectText() const;

  class Visit {
   public:
    explicit Visit(SOCKET s) : socket_(s) {}
    ~Visit();
    Visit(Visit&& other) noexcept : socket_(other.socket_) { other.socket_ = INVALID_SOCKET; }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;
    Visit& operator=(Visit&&) = delete;

    // Exactly `count` bytes within the time; nothing when they do not come.
    std::optional<std::string> Receive(std::size_t count, DWORD timeoutMs);
    enum class Seen { kQuietAndOpen, kData, kClosed };
    // What the station does within the time, without waiting for more.
    Seen Watch(DWORD timeoutMs);
    // True when the station closes the connection within the time.
    bool ClosedWithin(DWORD timeoutMs);
    void Drop();

   private:
    SOCKET socket_;
  };

  std::optional<Visit> Accept(DWORD timeoutMs);

 private:
  SOCKET listener_ = INVALID_SOCKET;
  std::uint16_t port_ = 0;
  bool winsock_ = false;
};

}  // namespace standin
