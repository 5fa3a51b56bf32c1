// Rewrites the test environment's hosts file for one test and puts the old
// text back afterwards. The file is rewritten in place (the namespace has
// it bind-mounted over /etc/hosts, so it must stay the same file). Its Unix
// path is in ZELVAN_HOSTS_FILE, which Wine passes on to Windows programs.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace probe_test {

inline std::string HostsFilePath() {
  const char* unixPath = std::getenv("ZELVAN_HOSTS_FILE");
  if (unixPath == nullptr) return "";
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

class HostsOverride {
 public:
  explicit HostsOverride(const std::string& text) : path_(HostsFilePath()) {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream old;
    old << in.rdbuf();
    original_ = old.str();
    ok_ = in.good() || in.eof();
    if (ok_) Write(text);
  }
  ~HostsOverride() {
    if (ok_) Write(original_);
  }
  HostsOverride(const HostsOverride&) = delete;
  HostsOverride& operator=(const HostsOverride&) = delete;
  bool ok() const { return ok_ && !path_.empty() && !original_.empty(); }

 private:
  void Write(const std::string& text) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::string path_;
  std::string original_;
  bool ok_ = false;
};

}  // namespace probe_test
