// Staged folders, runs, logs, residents and the help-desk listener.
#include "stand_in.h"

#include <ws2tcpip.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>

#include "object_names.h"

namespace standin {
namespace {

constexpr int kShellSuccessAbove = 32;  // ShellExecuteA results above this are success
constexpr int kShowCommand = SW_SHOW;   // 5, as the launcher gives it
// Pause between checks in PollUntil.
constexpr DWORD kPollStepMs = 20;
// How long EndResidents waits for each process after TerminateProcess.
constexpr DWORD kKillWaitMs = 10000;
// How long RemoveTree keeps retrying the deletion of one file.
constexpr DWORD kRemoveWaitMs = 5000;
constexpr WORD kWinsockVersion = MAKEWORD(2, 2);
constexpr char kLocalAddress[] = "127.0.0.1";

// Prefixes "Z:" and turns slashes into backslashes, so "/tmp/a b/x" becomes "Z:\tmp\a b\x".
std::string WindowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Upper-cases in place so that path and name comparisons ignore letter case. Empty text is
// returned unchanged.
std::string Upper(std::string text) {
  if (!text.empty()) CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

// Checks before the first sleep, so a condition that already holds returns at once. A zero timeout
// means exactly one check. The unsigned tick difference stays correct when the 32-bit counter
// wraps.
template <typename Predicate>
bool PollUntil(DWORD timeoutMs, Predicate done) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(kPollStepMs);
  }
}

// Depth first: children go before their directory. Every failure is ignored, and a missing path
// only leads to a failing RemoveDirectoryA.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA entry;
  const HANDLE find = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        // Clears read-only and similar attributes, which would otherwise make DeleteFileA refuse
        // the file.
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        // A run that has just ended may still hold its exe for a moment.
        PollUntil(kRemoveWaitMs, [&] { return DeleteFileA(child.c_str()) != 0; });
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  // Succeeds only if every entry was removed; a file still held keeps the directory.
  RemoveDirectoryA(path.c_str());
}

// Process ids whose image is `exe`.
std::vector<DWORD> ProcessesOf(const std::string& exe) {
  // Gives an empty list when no snapshot can be taken.
  std::vector<DWORD> found;
  const winvnc::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  const std::string wanted = Upper(exe);
  for (BOOL more = Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry)) {
    // Only processes named winvnc.exe are opened. The full image path then tells staged folders
    // apart, and processes that cannot be opened are skipped.
    if (Upper(entry.szExeFile) != "WINVNC.EXE") continue;
    const winvnc::UniqueHandle process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    if (!process) continue;
    char image[MAX_PATH * 4];
    // In: the buffer size. On success, QueryFullProcessImageNameA replaces it with the path
    // length.
    DWORD size = sizeof image;
    if (QueryFullProcessImageNameA(process.get(), 0, image, &size) && Upper(image) == wanted) {
      found.push_back(entry.th32ProcessID);
    }
  }
  return found;
}

// Winsock ignores select's first argument. A peer that closes also counts as readable, because
// recv then returns 0. For example, 1500 ms becomes {1 s, 500000 us}.
bool Readable(SOCKET s, DWORD timeoutMs) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval wait{static_cast<long>(timeoutMs / 1000), static_cast<long>((timeoutMs % 1000) * 1000)};
  return select(0, &set, nullptr, nullptr, &wait) == 1;
}

}  // namespace

// Gives "" when the call fails (length 0) or the buffer is too small, in which case the returned
// length is the size needed.
std::string CurrentDirectory() {
  char directory[MAX_PATH * 4];
  const DWORD length = GetCurrentDirectoryA(sizeof directory, directory);
  return std::string(directory, length < sizeof directory ? length : 0);
}

// An already existing stage area is fine. Any leftover folder from an earlier run is cleared
// first. ok_ holds only if the folder, its ultravnc subfolder and the copied exe were all made; &&
// stops at the first failure.
StagedServer::StagedServer(const std::string& name) : folder_(std::string(WINVNC_STAGE_DIR) + "\\" + name) {
  CreateDirectoryA(WINVNC_STAGE_DIR, nullptr);
  RemoveTree(folder_);
  ok_ = CreateDirectoryA(folder_.c_str(), nullptr) &&
        CreateDirectoryA((folder_ + "\\ultravnc").c_str(), nullptr) &&
        CopyFileA(WindowsPath(WINVNC_EXE).c_str(), Exe().c_str(), FALSE);
}

// Residents end first, because a running exe cannot be deleted.
StagedServer::~StagedServer() {
  EndResidents();
  RemoveTree(folder_);
}

// A polite -kill comes first, waited on through Run. Any process still running this folder's exe
// is then terminated.
void StagedServer::EndResidents() const {
  if (!Residents()) return;
  Run("-kill");
  for (DWORD id : ProcessesOf(Exe())) {
    const winvnc::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (!process) continue;
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), kKillWaitMs);
  }
}

// The extensionless ServerFile is passed, as the launcher does. ShellExecuteA's HINSTANCE result
// is really a status code.
bool StagedServer::ShellRun(const std::string& parameters) const {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, nullptr, ServerFile().c_str(), parameters.c_str(), nullptr, kShowCommand));
  return result > kShellSuccessAbove;
}

namespace {
// `"file" parameters`, the command line the shell builds.
winvnc::UniqueHandle CreateRun(const std::string& exe, const std::string& file,
                               const std::string& parameters, const std::string& directory,
                               DWORD flags, winvnc::UniqueHandle* thread) {
  std::string commandLine = "\"" + file + "\" " + parameters;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = kShowCommand;
  PROCESS_INFORMATION process{};
  // An empty directory becomes nullptr, so the run starts in the test's own directory.
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
    return winvnc::UniqueHandle();
  }
  // Wrapping the thread first closes it here whenever the caller passes no place for it.
  winvnc::UniqueHandle mainThread(process.hThread);
  if (thread) *thread = std::move(mainThread);
  return winvnc::UniqueHandle(process.hProcess);
}
}  // namespace

winvnc::UniqueHandle StagedServer::Start(const std::string& parameters,
                                         const std::string& directory) const {
  return CreateRun(Exe(), ServerFile(), parameters, directory, 0, nullptr);
}

winvnc::UniqueHandle StagedServer::StartHeld(const std::string& parameters,
                                             winvnc::UniqueHandle& thread) const {
  // CREATE_SUSPENDED holds the run until ResumeThread is called on the returned thread.
  return CreateRun(Exe(), ServerFile(), parameters, std::string(), CREATE_SUSPENDED, &thread);
}

bool StagedServer::Run(const std::string& parameters) const {
  const winvnc::UniqueHandle process = Start(parameters);
  // False also when the start failed. The exit code is not looked at.
  return process && WaitForSingleObject(process.get(), kRunWaitMs) == WAIT_OBJECT_0;
}

// The command line is used exactly as given, so the caller chooses the program-name form. The
// directory is passed as is.
bool StagedServer::RunCommandLine(const std::string& commandLine, const std::string& directory) const {
  std::string line = commandLine;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(Exe().c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                      directory.c_str(), &startup, &process)) {
    return false;
  }
  // Only the process is waited on, so its thread handle is closed at once.
  CloseHandle(process.hThread);
  const winvnc::UniqueHandle owned(process.hProcess);
  return WaitForSingleObject(owned.get(), kRunWaitMs) == WAIT_OBJECT_0;
}

std::string StagedServer::LogBytes() const {
  // Sharing read and write lets runs keep appending while the log is read. A missing log reads as
  // "".
  const winvnc::UniqueHandle file(CreateFileA((folder_ + "\\ultravnc\\winvnc.log").c_str(),
                                              GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string bytes;
  if (!file) return bytes;
  char buffer[4096];
  DWORD read = 0;
  // Stops at end of file, where 0 bytes are read, or on a read error.
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    bytes.append(buffer, read);
  }
  return bytes;
}

std::vector<std::string> StagedServer::LogLines() const {
  std::vector<std::string> lines;
  const std::string bytes = LogBytes();
  std::size_t start = 0;
  // "a\r\nb" gives ["a", "b"], "a\r\n" gives ["a"], and "" gives no lines.
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));  // an unfinished line
  return lines;
}

// Counts an unfinished last line too.
bool StagedServer::WaitForLogLines(std::size_t count, DWORD timeoutMs) const {
  return PollUntil(timeoutMs, [&] { return LogLines().size() >= count; });
}

bool StagedServer::WaitForResidentWindow(DWORD timeoutMs) const {
  // The window class is derived from the ultravnc folder path, so only this folder's resident
  // matches.
  const std::string name = winvnc::ResidentName(folder_ + "\\ultravnc");
  return PollUntil(timeoutMs, [&] { return FindWindowA(name.c_str(), nullptr) != nullptr; });
}

int StagedServer::Residents() const { return static_cast<int>(ProcessesOf(Exe()).size()); }

// Waits for an exact count, so it also serves for waiting until none remain.
bool StagedServer::WaitForResidents(int count, DWORD timeoutMs) const {
  return PollUntil(timeoutMs, [&] { return Residents() == count; });
}

// Port 0 stays in the zeroed address, so the system picks one; getsockname reads it back. On any
// failure the socket is closed and listener_ stays invalid, so ok() is false. winsock_ records
// whether WSACleanup is owed.
HelpDesk::HelpDesk() {
  WSADATA data;
  winsock_ = WSAStartup(kWinsockVersion, &data) == 0;
  if (!winsock_) return;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, kLocalAddress, &address.sin_addr);
  int size = sizeof address;
  if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(s, SOMAXCONN) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (s != INVALID_SOCKET) closesocket(s);
    return;
  }
  listener_ = s;
  port_ = ntohs(address.sin_port);
}

HelpDesk::~HelpDesk() {
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  if (winsock_) WSACleanup();
}

std::string HelpDesk::ConnectText() const {
  return std::string("-connect ") + kLocalAddress + "::" + std::to_string(port_);
}

std::optional<HelpDesk::Visit> HelpDesk::Accept(DWORD timeoutMs) {
  // Waiting with select first keeps accept from blocking past the timeout.
  if (!ok() || !Readable(listener_, timeoutMs)) return std::nullopt;
  const SOCKET s = accept(listener_, nullptr, nullptr);
  if (s == INVALID_SOCKET) return std::nullopt;
  return Visit(s);
}

HelpDesk::Visit::~Visit() { Drop(); }

// Resetting to INVALID_SOCKET makes repeated Drop calls, and the destructor after a Drop, close
// nothing twice.
void HelpDesk::Visit::Drop() {
  if (socket_ != INVALID_SOCKET) closesocket(socket_);
  socket_ = INVALID_SOCKET;
}

// The deadline is measured from entry, and each select gets only what time remains. Each recv asks
// for no more than the bytes still missing, so data past count stays unread. A close or error
// before count bytes arrive gives nothing.
std::optional<std::string> HelpDesk::Visit::Receive(std::size_t count, DWORD timeoutMs) {
  std::string bytes;
  const DWORD start = GetTickCount();
  while (bytes.size() < count) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeoutMs || !Readable(socket_, timeoutMs - spent)) return std::nullopt;
    char buffer[512];
    const int n = recv(socket_, buffer, static_cast<int>(std::min(sizeof buffer, count - bytes.size())), 0);
    if (n <= 0) return std::nullopt;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

HelpDesk::Visit::Seen HelpDesk::Visit::Watch(DWORD timeoutMs) {
  if (!Readable(socket_, timeoutMs)) return Seen::kQuietAndOpen;
  char byte;
  // Reads at most one byte. A recv error counts as kClosed.
  return recv(socket_, &byte, 1, 0) > 0 ? Seen::kData : Seen::kClosed;
}

// Incoming data is read and thrown away until recv reports the close (0) or an error. False when
// the time runs out without either.
bool HelpDesk::Visit::ClosedWithin(DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeoutMs || !Readable(socket_, timeoutMs - spent)) return false;
    char buffer[512];
    if (recv(socket_, buffer, sizeof buffer, 0) <= 0) return true;
  }
}

}  // namespace standin
