// The resident server's outgoing connection to the help desk, on a thread of
// its own so the resident's window keeps answering. Destroying the object
// ends the connection (a new connect command replaces the old one this way).
#pragma once
#include <memory>

#include "command.h"
#include "handle.h"

namespace winvnc {

class Connection {
 public:
  // Starts connecting to command.host:command.port at once. Windows Sockets
  // must be started for as long as the connection may run.
  explicit Connection(const Command& command);
  // Asks the thread to close the connection and waits a bounded time for it.
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  struct State;

 private:
  // Shared with the thread, which may outlive this object when a name
  // lookup keeps it past the bounded wait.
  std::shared_ptr<State> state_;
  UniqueHandle thread_;
};

}  // namespace winvnc
