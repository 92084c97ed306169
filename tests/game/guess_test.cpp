#include "game/game_window.h"
#include "platform/core/sysutils.h"

namespace {

using GuessTest = GameWindowTest;

TEST_F(GuessTest, OneGuessRevealsEveryMatchAndTheLastLetterWins) {
  Start({"first", "LETTER"});
  Guess("t");
  EXPECT_EQ(ShownWord(), "__TT__");
  Guess("e");
  EXPECT_EQ(ShownWord(), "_ETTE_");
  Guess("l");
  EXPECT_TRUE(dialogs.Boxes().empty());
  Guess("r");
  EXPECT_EQ(ShownWord(), "LETTER");
  EXPECT_TRUE(Listed().empty());
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].Text, "Hey you just won");
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtInformation);
  EXPECT_EQ(dialogs.Boxes()[0].Buttons, TMsgDlgButtons{mbOK});
  ASSERT_EQ(log.Played().size(), 1u);
  EXPECT_EQ(log.Played()[0], (SoundRecorder::Entry{dir.File("WIN.WAV"), SND_ASYNC}));
}

TEST_F(GuessTest, StoredLowerCaseIsPlayedUpperCaseAndEitherCaseMatches) {
  Start({"first", "apple"});
  EXPECT_EQ(GameWord, "APPLE");
  Guess("p");
  EXPECT_EQ(ShownWord(), "_PP__");
  Guess("P");  // a right letter again is not refused
  EXPECT_TRUE(dialogs.Boxes().empty());
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(MissCount, 0);
}

TEST_F(GuessTest, AWrongLetterIsRefusedInEitherCaseTheSecondTime) {
  Start({"first", "apple"});
  Guess("x");
  Guess("X");
  EXPECT_EQ(Listed(), std::vector<std::string>{"X"});
  EXPECT_EQ(MissCount, 1);
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You have already picked this letter"});
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtError);
  EXPECT_EQ(dialogs.Beeps().size(), 1u);
}

TEST_F(GuessTest, TenListedMissesEndTheGameAtEveryLevel) {
  const char* const over = "This game is over Press F2 for a new game";
  for (int level : {10, 8, 6, 4}) {
    SCOPED_TRACE(level);
    Start({"first", "zq"});
    TMenuItem* item = level == 10  ? form->N10Guesses1
                      : level == 8 ? form->N8Guesses1
                      : level == 6 ? form->N6Guesses1
                                   : form->N4Guesses1;
    Click(item);
    for (char c = 'a'; c < 'a' + 10; ++c) Guess(std::string(1, c));
    EXPECT_EQ(Listed().size(), 10u);
    EXPECT_EQ(MissCount, 10);
    dialogs.Clear();

    for (const char* late : {"z", "k", ""}) {
      Guess(late);
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{over});
      EXPECT_EQ(dialogs.Beeps().size(), 1u);
      dialogs.Clear();
    }
    EXPECT_EQ(ShownWord(), "__");
    EXPECT_EQ(Listed().size(), 10u);
    form.reset();
  }
}

TEST_F(GuessTest, ALetterOutsideAsciiMatchesItsOneByteInTheWordFile) {
  Start({"first", "caf\xE9"});  // the file holds Latin-1, the guess box UTF-8
  for (const char* g : {"c", "a", "f"}) Guess(g);
  EXPECT_TRUE(dialogs.Boxes().empty());
  Guess("\xC3\xA9");
  EXPECT_EQ(ShownWord(), "CAF\xC3\xA9");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Hey you just won"});
}

TEST_F(GuessTest, UpperCasingLeavesAccentedLettersButTheListIgnoresTheirCase) {
  Start({"first", "caf\xE9"});
  EXPECT_EQ(GameWord, "CAF\xE9");  // only a to z are upper-cased
  Guess("\xC3\x89");               // "É" is not the stored "é": a miss, listed as typed
  EXPECT_EQ(Listed(), std::vector<std::string>{"\xC3\x89"});
  EXPECT_EQ(ShownWord(), "____");
  Guess("\xC3\xA9");  // "é" is the listed letter in another case
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You have already picked this letter"});
  EXPECT_EQ(MissCount, 1);
}

TEST(TextEncoding, FileBytesAndUtf8TextConvertOneCharacterPerByte) {
  struct Case {
    std::string utf8, ansi;
  };
  const Case cases[] = {
      {"apple", "apple"},
      {"caf\xC3\xA9", "caf\xE9"},
      {"\xC3\xBF\xC2\xA0", "\xFF\xA0"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.utf8;
  }
  // Characters Latin-1 lacks become one '?' each, in and beyond the basic plane.
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC \xCE\xA9 \xF0\x9F\x98\x80!"), "? ? ?!");
}

TEST_F(GuessTest, AnEmptyGuessDoesNothing) {
  Start({"first", "apple"});
  Guess("");
  EXPECT_EQ(ShownWord(), "_____");
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(dialogs.Boxes().empty());
  EXPECT_EQ(Stage(), 0);
}

TEST_F(GuessTest, SpacesAreNeverCountedAsRevealed) {
  // A word with a space cannot be won, even with every slot revealed.
  Start({"first", "new york"});
  for (const char* g : {"n", "e", "w", " ", "y", "o", "r", "k"}) Guess(g);
  EXPECT_EQ(ShownWord(), "NEW YORK");
  EXPECT_TRUE(dialogs.Boxes().empty());
  EXPECT_TRUE(Listed().empty());
  form.reset();

  // An empty record: every letter misses, and a space matches the 14 hidden
  // positions, reveals nothing countable, and 0 equals the length.
  Start({"first", ""});
  EXPECT_EQ(ShownWord(), "");
  Guess("a");
  EXPECT_EQ(Listed(), std::vector<std::string>{"A"});
  Guess(" ");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Hey you just won"});
  EXPECT_EQ(Listed(), std::vector<std::string>{"A"});
}

}  // namespace
