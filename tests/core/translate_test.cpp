// Texts with counts and placeholders while the program speaks English, as it
// does with no translation loaded.

#include <gtest/gtest.h>

#include "platform/core/translate.h"

namespace {

TEST(TranslateTest, EnglishCountsDropTheBracketedEndingForOne) {
  struct Case {
    const char* text;
    int n;
    const char* shown;
  } cases[] = {
      {", %n letter(s)", 1, ", 1 letter"},
      {", %n letter(s)", 0, ", 0 letters"},
      {", %n letter(s)", 14, ", 14 letters"},
      {"Gallows: %n wrong guess(es)", 1, "Gallows: 1 wrong guess"},
      {"Gallows: %n wrong guess(es)", 2, "Gallows: 2 wrong guesses"},
      {"%n", -3, "-3"},
      {"no count, (unclosed", 2, "no count, (unclosed"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate("Test", c.text, nullptr, c.n), c.shown) << c.text;
  EXPECT_EQ(Translate("Test", "Hey you just won"), "Hey you just won");
}

TEST(TranslateTest, PlaceholdersTakeTheirArgumentsOnceInAnyOrder) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
    const char* shown;
  } cases[] = {
      {"%1 of %2", {"3", "10"}, "3 of 10"},
      {"%2 von %1", {"10", "3"}, "3 von 10"},
      // A value that looks like a placeholder is not replaced again.
      {"File \"%1\" in %2", {"%2.dat", "use"}, "File \"%2.dat\" in use"},
      {"100% sure, %3 missing", {"a"}, "100% sure, %3 missing"},
      {"%", {"a"}, "%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.text, c.args), c.shown) << c.text;
}

}  // namespace
