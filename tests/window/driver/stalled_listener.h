// A loopback peer that never answers, for a client whose connect must wait
// (the launcher's internet probe): it listens on 127.0.0.1 with a backlog its
// own filler connections keep full and accepts nothing, so the system drops
// every further SYN and the client keeps retrying (1, 3, 7, 15, 31 s after
// its start) until Release() makes the next retry be refused.
#pragma once
#include <cstdint>
#include <vector>

#include "driver/wait.h"

namespace driver {

class StalledListener {
 public:
  // Listens on `port` and fills the backlog; ok() once that is done.
  explicit StalledListener(uint16_t port);
  ~StalledListener();
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;

  bool ok() const { return ok_; }
  // Connection attempts to the port that wait for an answer now, the
  // fillers' own not counted (from the system's TCP table).
  size_t WaitingAttempts() const;
  // Waits until at least `count` attempts wait.
  bool WaitForWaitingAttempts(size_t count, Millis timeout = kDefaultTimeout) const;
  // Closes the listener and the fillers.
  void Release();

 private:
  uint16_t port_;
  bool wsa_started_ = false;
  bool ok_ = false;
  uintptr_t listener_;          // a SOCKET, kept as its integer form
  std::vector<uintptr_t> fillers_;
  std::vector<uint16_t> filler_ports_;
};

}  // namespace driver
