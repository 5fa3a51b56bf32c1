// TReg32: one open registry key and the reading of its values as text.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

class TReg32 {
 public:
  TReg32() = default;
  // Closes a key still open.
  ~TReg32();
  TReg32(const TReg32&) = delete;
  TReg32& operator=(const TReg32&) = delete;

  // Opens `path` under `root`, creating it when it does not exist and the
  // user's rights allow; then asks for full access to it and, when that is
  // refused, reads through the first handle. False (and the object failed)
  // when the key can be neither opened nor created; `showError` then shows
  // an error box.
  bool Create(HKEY root, const std::string& path, bool showError = true);
  // The data of value `name` up to its first zero byte, whatever its type;
  // `defaultValue` on a failed object or when the value cannot be read.
  std::string Get(const std::string& name, const std::string& defaultValue = "") const;
  // Closes the key; false on a failed object or when closing fails.
  bool Close();

  bool failed() const { return key_ == nullptr; }

 private:
  HKEY key_ = nullptr;  // owned
};

}  // namespace tk
