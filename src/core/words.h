// SPDX-License-Identifier: GPL-3.0-or-later
// The words a player reads, in the player's language: one call at the place a text is shown.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace flumox {

inline constexpr const char* kTextDomain = "flumox";

// The language this run speaks: `chosen` (from --language) when set, else the first of
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set. Only language codes are kept (ll or
// ll_CC, with a .codeset or @modifier if any; of a list, those that are codes): empty, "C",
// "POSIX" and anything else mean English.
// `getenv` is a parameter so tests can hand in an environment of their own.
std::string PickLanguage(std::string_view chosen, const char* (*getenv)(const char*));

// Points gettext at the catalogs under localeDir (localeDir/<code>/LC_MESSAGES/flumox.mo)
// and makes `language` the one it reads, whatever locales the system has generated. A
// language with no catalog reads as English.
void SetUpWords(const std::string& localeDir, const std::string& language);
// The language SetUpWords was given ("" for English).
const std::string& WordsLanguage();

// The player's words for an English source text; the source itself when there is no catalog.
const char* Words(const char* english);
// The form of a text that goes with the number n (the catalog knows each language's forms).
const char* WordsN(const char* one, const char* many, uint64_t n);
// The text with each {1}, {2}, ... replaced by the matching value: a translator may move them.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace flumox

// The usual gettext marks: _ translates where it stands, N_ only marks a text for the catalog
// (a table entry that is translated where it is shown).
#define _(english) ::flumox::Words(english)
#define N_(english) english
