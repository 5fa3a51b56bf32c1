// The launcher's text rules for client codes and server names.
#include "zelvan/text_rules.h"

static bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Trailing blanks go first, then the leading white characters. For example, " \tab\n " becomes
// "ab\n": the final blank is dropped, the scan stops at '\n', and the leading blank and tab are
// skipped.
std::string TrimText(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t begin = 0;
  while (begin < end && IsWhite(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

bool IsEmptyText(const std::string& text) {
  for (char c : text)
    if (!IsWhite(c)) return false;
  return true;
}

bool HasNoClientCode(const std::string& code) {
  return IsEmptyText(code) || code.rfind(kNoClientCode, 0) == 0;
}
