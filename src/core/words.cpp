// SPDX-License-Identifier: GPL-3.0-or-later
// Words over libintl: the catalog is chosen once at start-up by the LANGUAGE list, so no
// generated system locale is needed, only the C.UTF-8 every glibc carries.
#include "core/words.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

namespace flumox {
namespace {

std::string& Language() {
  static std::string language;  // gettext's own choice is process-wide as well
  return language;
}

constexpr size_t kMostTagLetters = 16;  // of a codeset or a modifier: "ISO-8859-15", "valencia"

bool Lower(char c) { return c >= 'a' && c <= 'z'; }
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool TagChar(char c) { return Lower(c) || Upper(c) || (c >= '0' && c <= '9') || c == '-'; }

// A tag after `mark` ('.' codeset, '@' modifier), eaten when there is one; false when it is malformed.
bool EatTag(std::string_view& code, char mark) {
  if (code.empty() || code.front() != mark) return true;
  code.remove_prefix(1);
  size_t n = 0;
  while (n < code.size() && TagChar(code[n])) ++n;
  if (n == 0 || n > kMostTagLetters) return false;
  code.remove_prefix(n);
  return true;
}

// ll or lll, then _CC, .codeset and @modifier, each if there: nothing that could name a path.
bool LanguageCode(std::string_view code) {
  size_t n = 0;
  while (n < code.size() && Lower(code[n])) ++n;
  if (n < 2 || n > 3) return false;
  code.remove_prefix(n);
  if (code.size() >= 3 && code[0] == '_' && Upper(code[1]) && Upper(code[2])) code.remove_prefix(3);
  return EatTag(code, '.') && EatTag(code, '@') && code.empty();
}

// The codes of a list such as "fr_CA:fr" that are codes; the rest dropped.
std::string LanguageCodes(std::string_view list) {
  std::string kept;
  while (true) {
    const size_t end = std::min(list.find(':'), list.size());
    if (const std::string_view code = list.substr(0, end); LanguageCode(code))
      kept += (kept.empty() ? "" : ":") + std::string(code);
    if (end == list.size()) return kept;
    list.remove_prefix(end + 1);
  }
}

}  // namespace

std::string PickLanguage(std::string_view chosen, const char* (*getenv)(const char*)) {
  std::string language(chosen);
  if (language.empty()) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = getenv(name);
      if (value && *value) {
        language = value;
        break;
      }
    }
  }
  // "de_DE.UTF-8@euro" is found as de_DE and de; the first of a list such as "fr:de" leads.
  // The language names folders of catalogs and pictures: only real codes are taken from the
  // environment and the command line, anything else is English.
  return LanguageCodes(language);
}

void SetUpWords(const std::string& localeDir, const std::string& language) {
  Language() = language;
  // gettext skips LANGUAGE under the plain "C" locale, and any other locale may not exist.
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "C.utf8");
  if (language.empty())
    unsetenv("LANGUAGE");
  else
    setenv("LANGUAGE", language.c_str(), 1);
  bindtextdomain(kTextDomain, localeDir.c_str());
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  textdomain(kTextDomain);  // also makes gettext forget catalogs it looked up before
}

const std::string& WordsLanguage() { return Language(); }

const char* Words(const char* english) {
  if (!english || !*english) return english;  // "" would give the catalog's header
  return dgettext(kTextDomain, english);
}

const char* WordsN(const char* one, const char* many, uint64_t n) {
  return dngettext(kTextDomain, one, many, static_cast<unsigned long>(n));
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      const size_t k = static_cast<size_t>(text[i + 1] - '1');
      if (k < values.size()) {
        out += values.begin()[k];
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace flumox
