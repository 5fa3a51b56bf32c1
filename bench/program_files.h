// Paths and files of the start-up benchmark: Wine's form of a Unix path,
// file sizes, and the staged program folders each program starts from.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace bench {

// "/a/b" as a Windows program under Wine sees it: "Z:\a\b".
std::string WinePath(const std::string& unixPath);

std::optional<std::uint64_t> FileSize(const std::string& path);

// Makes `folder` and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);
// Copies `source` to `target`, replacing what is there.
bool CopyFileOver(const std::string& source, const std::string& target);
// Writes `bytes` as the whole of `path`.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// The last part of a path ("zelvan.exe" of "Z:\x\zelvan.exe").
std::string FileName(const std::string& path);

}  // namespace bench
