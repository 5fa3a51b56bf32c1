// Names for the cases of a parameterised suite, so that CTest and a failure
// in the log say which row of the table it was.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace case_name {

// The row's number, then the letters and digits of `text` with every run of
// other characters as one "_" (at most 40 characters of it): a valid gtest
// name, unique within the table ("3_Windows_7_Service_Pack_1").
inline std::string FromText(size_t index, const std::string& text) {
  constexpr size_t kLongest = 40;
  std::string words;
  for (char c : text) {
    if (words.size() >= kLongest) break;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && std::isalnum(byte))
      words += c;
    else if (!words.empty() && words.back() != '_')
      words += '_';
  }
  while (!words.empty() && words.back() == '_') words.pop_back();
  return std::to_string(index) + (words.empty() ? "" : "_" + words);
}

// The name generator (INSTANTIATE_TEST_SUITE_P's fourth argument) that names
// each row from what its PrintTo shows.
struct ByPrintTo {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    return FromText(info.index, testing::PrintToString(info.param));
  }
};

}  // namespace case_name
