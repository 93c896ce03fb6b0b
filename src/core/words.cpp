// SPDX-License-Identifier: GPL-3.0-or-later
// Words over libintl: the catalog is chosen once at start-up by the LANGUAGE list, so no
// generated system locale is needed, only the C.UTF-8 every glibc carries.
#include "core/words.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

namespace flumox {
namespace {

std::string& Language() {
  static std::string language;  // gettext's own choice is process-wide as well
  return language;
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
  if (language == "C" || language == "POSIX" || language.rfind("C.", 0) == 0) return "";
  return language;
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
