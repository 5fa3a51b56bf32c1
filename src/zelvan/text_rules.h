// The launcher's text rules for client codes and server names.
#pragma once
#include <string>

// Trailing blanks removed, then leading blanks, tabs, CRs and LFs; trailing
// tabs, CRs and LFs and every inner character stay.
std::string TrimText(const std::string& text);

// True when the text has no characters or only blanks, tabs, CRs and LFs.
bool IsEmptyText(const std::string& text);

// The client code of a user who chose to work without a client number.
inline constexpr char kNoClientCode[] = "NISTA";

// True when the client code counts as absent: empty, or its first five
// characters are kNoClientCode.
bool HasNoClientCode(const std::string& code);
