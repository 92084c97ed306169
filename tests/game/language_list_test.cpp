// A German player's first run gets the German list; its words with umlauts
// are won by typing the letters as a German keyboard gives them.
#include <QFile>

#include "game/game_window.h"
#include "platform/core/programdir.h"
#include "platform/core/sysutils.h"

namespace {

using LanguageListTest = GameWindowTest;

TEST_F(LanguageListTest, AGermanWordWithUmlautsIsWonByTypingThemInLowerCase) {
  // The shipped German list, copied as the first run copies it.
  const QString shipped = QString::fromStdString(LanguageWordFile(QUORVEL_SHIPPED_WORDS, "de"));
  ASSERT_TRUE(QFile::copy(shipped, QString::fromStdString(dir.File("Quorvel.dat"))))
      << shipped.toStdString();
  const int words = static_cast<int>(QFile(shipped).size() / 15);
  StartWithFiles();
  // New games until a word with Ä, Ö or Ü comes up.
  for (int i = 0;
       i < words && Game.Round.GameWord().find_first_of("\xC4\xD6\xDC") == std::string::npos; ++i)
    Click(form->NewGame1);
  const std::string word = Game.Round.GameWord();
  ASSERT_NE(word.find_first_of("\xC4\xD6\xDC"), std::string::npos)
      << "no word of the German list has an umlaut";
  SCOPED_TRACE(AnsiToUtf8(word));

  std::string typed;
  for (char letter : word) {
    if (typed.find(letter) != std::string::npos) continue;
    typed += letter;
    // Lower case, as the guess box holds it: "ü" for Ü.
    Guess(QString::fromStdString(AnsiToUtf8(std::string(1, letter))).toLower().toStdString());
  }
  EXPECT_TRUE(Listed().empty()) << "a letter of the word was taken for a miss";
  EXPECT_EQ(ShownWord(), AnsiToUtf8(word));  // "GEMÜSE"
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Hey you just won"});
}

}  // namespace
