// Stand-in for UltraVNC's winvnc.exe, kept in a program folder's ultravnc\.
// Every run logs one line beside the program, then does what its parameter
// text asks: -kill, -run, or a connect text for the resident server.
#include <windows.h>

#include <string>

#include "command.h"
#include "log_line.h"
#include "resident.h"

namespace {

constexpr DWORD kMaxPathChars = 32768;

std::string ModuleFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length < path.size() || path.size() >= kMaxPathChars) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string CurrentDirectory() {
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  if (needed == 0) return std::string();
  std::string directory(needed, '\0');
  const DWORD length = GetCurrentDirectoryA(needed, &directory[0]);
  directory.resize(length < needed ? length : 0);
  return directory;
}

int Serve() {
  const std::string parameters = winvnc::ParameterText(GetCommandLineA());
  const std::string folder = ModuleFolder();
  SYSTEMTIME now;
  GetLocalTime(&now);
  winvnc::AppendLogLine(folder + "\\" + winvnc::kLogFileName,
                        winvnc::FormatLogLine(now, CurrentDirectory(), parameters));
  const winvnc::Command command = winvnc::ParseCommand(parameters);
  switch (command.action) {
    case winvnc::Action::kKill: winvnc::KillResident(folder); return 0;
    case winvnc::Action::kRun: return winvnc::RunResident(folder);
    case winvnc::Action::kConnect: winvnc::HandToResident(folder, parameters); return 0;
    case winvnc::Action::kNone: return 0;
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    return Serve();
  } catch (...) {
    return 1;
  }
}
