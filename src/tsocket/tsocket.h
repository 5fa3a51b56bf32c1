// TSocket: a small TCP socket class over the socket functions, and the
// module's start-up and closing steps.
//
// One object stands for one socket, kept as its handle text: a client
// connection (Connect), a bound server socket (Bind, then Listen), or a
// connection a listening object accepted (the object Listen returns, which
// the caller then owns). Results are the only signal of failure.
//
// Ownership: only Close ends a socket. There is deliberately no destructor
// that closes: a dropped object leaves its socket open, and Connect or Bind
// on an object that holds a socket leave that socket open too.
//
// The send time-out, the receive time-out and the debug switch are one
// setting for the whole class, shared by every object. Nothing is locked:
// the class is used from one thread at a time.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tsocket/socket_functions.h"

class TSocket {
 public:
  TSocket();

  TSocket& New();
  bool Connect(const std::string& host, double port);
  bool Close();
  bool SendString(const std::string& data);
  std::string ReceiveString();
  std::string ReceiveLine();
  std::string ReceiveChar(std::optional<double> count = std::nullopt);
  std::string GetLocalName() { return SOCKETLOCALNAME(); }
  std::vector<std::string> GetLocalAddress() { return SOCKETLOCALADDRESS(); }
  bool Bind(const std::string& address, double port);
  std::optional<TSocket> Listen(std::optional<double> backlog = std::nullopt);
  void SetReceiveTimeout(double milliseconds);
  void SetSendTimeout(double milliseconds);
  void SetDebug(bool on);
  void PrintDebugMessage(const std::string& message);

  // Where debug lines go: each call gets one whole line, CR LF first. The
  // default writes to the process's standard output, which a windowed
  // program does not have, so there the lines are lost. Tests put their
  // own sink here; nullptr restores the default. Gives the sink replaced.
  using DebugSink = void (*)(const std::string& line);
  static DebugSink ReplaceDebugSink(DebugSink sink);

 private:
  bool ReplaceSocket(bool (*make)(std::string&, const std::string&, std::optional<double>),
                     const std::string& host, double port);

  std::string m_hSocket;
};

// The module's start-up step (starts Windows Sockets once, before the
// start routine) and closing step (for an orderly end of the program).
void STARTSOCKET();
void CLEANUPSOCKET();
