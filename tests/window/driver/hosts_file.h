// The test environment's hosts file (bind-mounted over /etc/hosts, named by
// ZELVAN_HOSTS_FILE): rewritten in place for one test, so that names resolve
// to the addresses the test lists, and restored afterwards. In place (same
// file, truncated and rewritten) because a new file would not be the one
// the bind mount shows. Tests using it take the CTest RESOURCE_LOCK hosts.
#pragma once
#include <optional>
#include <string>

namespace driver {

// The Windows path of the hosts file, from ZELVAN_HOSTS_FILE; nullopt if unset.
std::optional<std::string> HostsFilePath();

class HostsFileOverride {
 public:
  // Saves the current content, then writes `content` (skipped on failure).
  explicit HostsFileOverride(const std::string& content);
  // Writes the saved content back.
  ~HostsFileOverride();
  HostsFileOverride(const HostsFileOverride&) = delete;
  HostsFileOverride& operator=(const HostsFileOverride&) = delete;

  // The file was found, saved and rewritten.
  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }
  const std::string& original() const { return original_; }
  // Writes other content in place (the original is still restored at the end).
  bool Rewrite(const std::string& content);

 private:
  std::string path_;
  std::string original_;
  bool saved_ = false;
  bool ok_ = false;
};

// Overwrites an existing file in place: opens it (never creates), writes
// `bytes` from the start and cuts it there. The file keeps its identity.
bool RewriteFileInPlace(const std::string& path, const std::string& bytes);

}  // namespace driver
