// The text code page that governs upper-casing: the default one (only a to z
// change case) or a national one, chosen once from the user's language tag.
#pragma once
#include <string>

namespace tk {

enum class TextCodePage {
  kDefault,
  kSpanish,
  kPortuguese,
  kGerman,
  kGreek,
  kRussian,
  kUkrainian,
  kPolish,
  kSlovenian,
  kSerbian,
  kBulgarian,
  kHungarian,
  kCzech,
  kSlovak,
  kFinnish,
};

// The choice for a language tag such as "de-DE": the first of "es", "pt",
// "de", "el", "ru", "uk", "pl", "sl", "sr", "bg", "hu", "cs", "sk", "fi" the
// tag contains (letter case significant); the default for every other tag.
TextCodePage CodePageForLanguageTag(const std::string& tag);

// The Windows code page whose letter pairs a national choice uses; 0 for the
// default choice.
unsigned WindowsCodePageOf(TextCodePage choice);

// Byte-by-byte upper-casing: a to z always; under a national choice also the
// small letters of that code page whose capital is one byte of the same page.
std::string UpperCaseForCodePage(const std::string& text, TextCodePage choice);

// The choice for this process, made from the user's language tag on first use.
TextCodePage CurrentTextCodePage();

// Upper-casing under the process's choice.
std::string UpperCase(const std::string& text);

}  // namespace tk
