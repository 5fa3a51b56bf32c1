// TSocket: the socket class over the socket functions, and STARTSOCKET /
// CLEANUPSOCKET.
#include "tsocket/tsocket.h"

#include <windows.h>

#include "tsocket/handle_text.h"
#include "tsocket/number_text.h"
#include "tsocket/socket_numbers.h"

namespace {

constexpr double kNoTimeout = -1;  // leaves the socket's own option alone
constexpr double kDefaultBacklog = 10;
constexpr double kDefaultCharCount = 1;
constexpr std::size_t kStringReadSize = 4096;
constexpr char kCR = '\r';
constexpr char kLF = '\n';
const char kLineBreak[] = "\r\n";
constexpr char kReceived[] = "Received ";  // then what a receive gave

// The settings held once for the whole class.
struct ClassSettings {
  double nSendTimeout = kNoTimeout;
  double nReceiveTimeout = kNoTimeout;
  bool bDebug = false;
};

// The class comes into being at the first construction of an object, which
// fills this holder with the initial settings; it lasts until the process
// ends. Every object reaches the settings through it.
ClassSettings& TheClass() {
  static ClassSettings settings;
  return settings;
}

void WriteToStandardOutput(const std::string& line) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;  // windowed: lost
  DWORD written = 0;
  WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

TSocket::DebugSink g_debugSink = &WriteToStandardOutput;

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace

TSocket::TSocket() : m_hSocket(Blanks(kHandleTextLength)) { TheClass(); }

TSocket& TSocket::New() { return *this; }

bool TSocket::ReplaceSocket(bool (*make)(std::string&, const std::string&, std::optional<double>),
                            const std::string& host, double port) {
  std::string work = Blanks(m_hSocket.size());
  bool done = make(work, host, port);
  // The object takes whatever socket was made, also after a failure; a
  // socket it held before is not closed.
  m_hSocket = work;
  return done;
}

bool TSocket::Connect(const std::string& host, double port) {
  PrintDebugMessage("Connect to " + host + " port " + NumberText(port));
  return ReplaceSocket(&SOCKETCONNECT, host, port);
}

bool TSocket::Close() {
  PrintDebugMessage("Close socket");
  std::string copy = m_hSocket;
  bool closed = SOCKETCLOSE(copy);
  m_hSocket = copy;
  return closed;
}

bool TSocket::SendString(const std::string& data) {
  PrintDebugMessage("Send string " + data);
  return SOCKETSEND(m_hSocket, data, TheClass().nSendTimeout);
}

std::string TSocket::ReceiveString() {
  std::string result;
  PrintDebugMessage("Receive string");
  for (;;) {
    std::string buffer = Blanks(kStringReadSize);
    int count = SOCKETRECEIVE(m_hSocket, &buffer, TheClass().nReceiveTimeout);
    if (count == 0) break;
    result.append(buffer, 0, static_cast<std::size_t>(count));
  }
  PrintDebugMessage(kReceived + result);
  return result;
}

std::string TSocket::ReceiveLine() {
  std::string line;
  PrintDebugMessage("Receive line");
  for (;;) {
    // One byte a read, so nothing after the line end leaves the connection.
    std::string buffer = Blanks(1);
    if (SOCKETRECEIVE(m_hSocket, &buffer, TheClass().nReceiveTimeout) == 0) break;
    if (buffer[0] == kLF) {
      if (!line.empty() && line.back() == kCR) line.pop_back();
      break;
    }
    line += buffer[0];
  }
  PrintDebugMessage(kReceived + line);
  return line;
}

std::string TSocket::ReceiveChar(std::optional<double> count) {
  double wanted = count.value_or(kDefaultCharCount);
  int size = WholeInt(wanted);
  std::string buffer = Blanks(size > 0 ? static_cast<std::size_t>(size) : 0);
  PrintDebugMessage(std::string("Receive ") + (wanted == kDefaultCharCount ? "char" : "custom string"));
  int received = SOCKETRECEIVE(m_hSocket, &buffer, TheClass().nReceiveTimeout);
  std::string result = buffer.substr(0, static_cast<std::size_t>(received));
  PrintDebugMessage(kReceived + result);
  return result;
}

bool TSocket::Bind(const std::string& address, double port) {
  PrintDebugMessage("Bind " + address + " port " + NumberText(port));
  return ReplaceSocket(&SOCKETBIND, address, port);
}

std::optional<TSocket> TSocket::Listen(std::optional<double> backlog) {
  std::string work = Blanks(m_hSocket.size());
  PrintDebugMessage("Listen ...");
  if (!SOCKETLISTEN(m_hSocket, backlog.value_or(kDefaultBacklog), work)) return std::nullopt;
  TSocket accepted;
  accepted.New();
  accepted.m_hSocket = work;
  return accepted;
}

void TSocket::SetReceiveTimeout(double milliseconds) { TheClass().nReceiveTimeout = milliseconds; }

void TSocket::SetSendTimeout(double milliseconds) { TheClass().nSendTimeout = milliseconds; }

void TSocket::SetDebug(bool on) { TheClass().bDebug = on; }

void TSocket::PrintDebugMessage(const std::string& message) {
  if (!TheClass().bDebug) return;
  g_debugSink(kLineBreak + ("(" + m_hSocket + ") (" + message + ")"));
}

TSocket::DebugSink TSocket::ReplaceDebugSink(DebugSink sink) {
  DebugSink previous = g_debugSink;
  g_debugSink = sink != nullptr ? sink : &WriteToStandardOutput;
  return previous;
}

void STARTSOCKET() { SOCKETINIT(); }

void CLEANUPSOCKET() { SOCKETEXIT(); }
