// The staged program folder of one test.
#include "driver/program_folder.h"

#include "driver/files.h"

namespace driver {

ProgramFolder::ProgramFolder(const std::string& parent, const std::string& name)
    : path_(JoinPath(parent, name)) {
  // Leftovers of an earlier run are removed before the folder is made fresh; ok_ is false if
  // either step fails.
  ok_ = RemoveTree(path_) && MakeFolders(path_);
}

ProgramFolder::~ProgramFolder() {
  // The folder is removed whether or not the constructor succeeded.
  if (!keep_) RemoveTree(path_);
}

std::string ProgramFolder::PathOf(const std::string& relative) const {
  // An empty `relative` gives the folder itself without going through JoinPath.
  return relative.empty() ? path_ : JoinPath(path_, relative);
}

bool ProgramFolder::CopyIn(const std::string& source, const std::string& relative) {
  return CopyFileTo(source, PathOf(relative));
}

bool ProgramFolder::MakeFolder(const std::string& relative) { return MakeFolders(PathOf(relative)); }

bool ProgramFolder::Write(const std::string& relative, const std::string& bytes) {
  const std::string target = PathOf(relative);
  // The parent of the target, made first so a file can be written into a folder that does not
  // exist yet.
  const std::string folder = ParentOf(target);
  // An empty parent skips making folders.
  return (folder.empty() || MakeFolders(folder)) && WriteFileBytes(target, bytes);
}

std::optional<std::string> ProgramFolder::Read(const std::string& relative) const {
  return ReadFileBytes(PathOf(relative));
}

bool ProgramFolder::Exists(const std::string& relative) const {
  // Existence is judged by whether attributes can be read, so a folder counts as well as a file.
  return FileAttrs(PathOf(relative)).has_value();
}

bool ProgramFolder::Remove(const std::string& relative) { return RemoveTree(PathOf(relative)); }

bool ProgramFolder::SetAttributes(const std::string& relative, DWORD attributes) {
  return SetFileAttrs(PathOf(relative), attributes);
}

std::optional<DWORD> ProgramFolder::Attributes(const std::string& relative) const {
  return FileAttrs(PathOf(relative));
}

}  // namespace driver
