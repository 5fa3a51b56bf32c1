// A staged program folder for one test: made fresh, filled with the program
// and its files, and removed again when the test ends.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace driver {

class ProgramFolder {
 public:
  // Makes `parent`\`name` (removing what a crashed earlier run left there).
  // `name` may hold blanks and Croatian letters (a Windows-1250 string).
  ProgramFolder(const std::string& parent, const std::string& name);
  // Removes the folder and everything in it, unless Keep() was called.
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }
  // `relative` inside the folder ("ultravnc\winvnc.log"); "" is the folder.
  std::string PathOf(const std::string& relative) const;

  // Copies `source` to `relative` (e.g. "ultravnc\winvnc.exe"), making folders.
  bool CopyIn(const std::string& source, const std::string& relative);
  bool MakeFolder(const std::string& relative);
  bool Write(const std::string& relative, const std::string& bytes);
  std::optional<std::string> Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  bool Remove(const std::string& relative);
  bool SetAttributes(const std::string& relative, DWORD attributes);
  std::optional<DWORD> Attributes(const std::string& relative) const;

  // Leaves the folder on disk for a person to look at.
  void Keep() { keep_ = true; }

 private:
  std::string path_;
  bool ok_ = false;
  bool keep_ = false;
};

}  // namespace driver
