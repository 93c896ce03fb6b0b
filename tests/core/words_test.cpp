// SPDX-License-Identifier: GPL-3.0-or-later
// Words: which language a start speaks, the catalogs it reads, and sentences with their values.
#include "core/words.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace flumox {
namespace {

std::map<std::string, std::string> environment;
const char* FromEnvironment(const char* name) {
  const auto it = environment.find(name);
  return it == environment.end() ? nullptr : it->second.c_str();
}

TEST(Words, TheLanguageFollowsTheOptionThenTheEnvironmentInGettextsOrder) {
  struct Case {
    std::string option;
    std::map<std::string, std::string> env;
    std::string language;
  } const kCases[] = {
      {"", {}, ""},
      {"", {{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
      {"", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
      {"", {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, "es_ES.UTF-8"},
      {"", {{"LC_ALL", "es_ES.UTF-8"}, {"LANGUAGE", "fr:de"}}, "fr:de"},
      {"", {{"LANGUAGE", ""}, {"LANG", "de_AT"}}, "de_AT"},  // an empty variable is not set
      {"es", {{"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}}, "es"},
      {"", {{"LANG", "C.UTF-8"}}, ""},
      {"", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, ""},
      {"C", {{"LANG", "de_DE.UTF-8"}}, ""},
      // Only codes: the language names folders, so nothing that could be a path gets through.
      {"", {{"LANG", "de_DE.ISO-8859-15@euro"}}, "de_DE.ISO-8859-15@euro"},
      {"", {{"LANGUAGE", "ast:ca@valencia"}}, "ast:ca@valencia"},
      {"", {{"LANGUAGE", "/some/folder"}, {"LANG", "de_DE.UTF-8"}}, ""},
      {"", {{"LANGUAGE", "/etc"}}, ""},
      {"", {{"LANGUAGE", "fr:../../../x:de"}}, "fr:de"},
      {"../../x", {}, ""},
      {"de/../fr", {}, ""},
      {"fr_", {}, ""},
      {"fr_ca", {}, ""},
      {"fr.UTF-8/x", {}, ""},
      {"fr@", {}, ""},
      {"f", {}, ""},
      {"Fr", {}, ""},
      {"fr_FR.UTF-8@euro.x", {}, ""},
      {".", {}, ""},
  };
  for (const Case& c : kCases) {
    environment = c.env;
    EXPECT_EQ(PickLanguage(c.option, FromEnvironment), c.language) << "option \"" << c.option << "\"";
  }
}

TEST(Words, FillPutsEachValueWhereTheTranslationWantsIt) {
  EXPECT_EQ(Fill("Level {1}", {"7"}), "Level 7");
  EXPECT_EQ(Fill("{2}, {1}!", {"world", "hello"}), "hello, world!");
  EXPECT_EQ(Fill("{1}-{1} {3}", {"a"}), "a-a {3}");  // a value not given stays visible
  EXPECT_EQ(Fill("{x} {", {"a"}), "{x} {");
}

// The build lays the catalogs beside the programs; these read them.
class Catalogs : public ::testing::Test {
 protected:
  const std::string dir = std::string(FLUMOX_MEDIA_DIR) + "/locale";
  void TearDown() override { SetUpWords(dir, ""); }
};

TEST_F(Catalogs, ALanguageIsFoundByItsBaseAndUnknownOnesAreEnglish) {
  SetUpWords(dir, "de_DE.UTF-8");
  EXPECT_STREQ(Words("End this game?"), "Dieses Spiel beenden?");
  EXPECT_EQ(WordsLanguage(), "de_DE.UTF-8");
  SetUpWords(dir, "xx_YY:fr");  // the first of the list with a catalog leads
  EXPECT_STREQ(Words("Exit"), "Quitter");
  SetUpWords(dir, "xx");
  EXPECT_STREQ(Words("Exit"), "Exit");
  SetUpWords(dir, "");
  EXPECT_STREQ(Words("Exit"), "Exit");
  EXPECT_STREQ(Words(""), "");  // never the catalog's header
}

TEST_F(Catalogs, PluralFormsAreEachLanguagesOwn) {
  // French counts 0 with 1; German and English count it with the many.
  SetUpWords(dir, "fr");
  EXPECT_EQ(Fill(WordsN("{1} Points!", "{1} Points!", 0), {"0"}), "0 point\u00A0!");
  EXPECT_EQ(Fill(WordsN("{1} Points!", "{1} Points!", 2), {"2"}), "2 points\u00A0!");
  SetUpWords(dir, "de");
  EXPECT_EQ(Fill(WordsN("{1} Points!", "{1} Points!", 0), {"0"}), "0 Punkte!");
  EXPECT_EQ(Fill(WordsN("{1} Points!", "{1} Points!", 1), {"1"}), "1 Punkt!");
  SetUpWords(dir, "");
  EXPECT_EQ(Fill(WordsN("{1} Points!", "{1} Points!", 1), {"1"}), "1 Points!");  // the English as it stands
}

}  // namespace
}  // namespace flumox
