// What a screen reader hears of the game: the word display and the gallows
// picture read as they stand after every guess, and when a box announces a
// win or a loss.
#include "game/readout.h"

#include <QApplication>

#include "game/game_window.h"
#include "platform/controls/extctrls.h"
#include "support/announcements.h"

namespace {

class ReadoutTest : public GameWindowTest {
 protected:
  std::string Word() const { return form->Panel1->AccessibleName(); }
  std::string Gallows() const { return form->Image1->AccessibleName(); }
};

TEST_F(ReadoutTest, WordAndGallowsFollowEveryGuessAndStandAtTheWinAndTheLoss) {
  Start({"first", "KAYAK", "GNU"});
  EXPECT_EQ(Word(), "Word: blank blank blank blank blank, 5 letters");
  EXPECT_EQ(Gallows(), "Gallows: 0 of 10 wrong guesses");
  std::vector<std::string> atBoxes;
  dialogs.OnShow = [&](const DialogRequest& r) {
    atBoxes.push_back(r.Text + " / " + Word() + " / " + Gallows());
  };
  Guess("a");
  EXPECT_EQ(Word(), "Word: blank A blank A blank, 5 letters");
  Guess("e");
  EXPECT_EQ(Gallows(), "Gallows: 1 of 10 wrong guesses");
  Guess("k");
  Guess("y");
  EXPECT_EQ(atBoxes, std::vector<std::string>{"Hey you just won / Word: K A Y A K, 5 letters / "
                                              "Gallows: 1 of 10 wrong guesses"});

  // A new game; a change of level counts what came before against the new one.
  Click(form->NewGame1);
  atBoxes.clear();
  EXPECT_EQ(Word(), "Word: blank blank blank, 3 letters");
  Guess("b");
  Click(form->N4Guesses1);
  EXPECT_EQ(Gallows(), "Gallows: 1 of 4 wrong guesses");
  for (const char* g : {"c", "d", "e", "f"}) Guess(g);
  EXPECT_EQ(atBoxes,
            std::vector<std::string>{"Hey you just lost / Word: blank blank blank, 3 letters / "
                                     "Gallows: 4 of 4 wrong guesses"});
  // Misses past the level's allowance are listed but the gallows are complete.
  EXPECT_EQ(Listed().size(), 5u);
  EXPECT_EQ(Gallows(), "Gallows: 4 of 4 wrong guesses");
}

TEST_F(ReadoutTest, SpacesAndShortWordsReadPlainly) {
  struct Case {
    const char* word;
    const char* guess;
    const char* heard;
  } cases[] = {
      {"A B", " ", "Word: blank space blank, 3 letters"}, {"I", "i", "Word: I, 1 letter"},
      // An empty word is never dealt; how it would read is the round's rule.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Start({"first", c.word});
    Guess(c.guess);
    EXPECT_EQ(Word(), c.heard);
    EXPECT_EQ(Word(), WordReadout(Game.Round));
    form.reset();
  }
}

// Without looking: the new word, and after every guess what it did, the word
// as it stands and the wrong guesses left, are said as news.
TEST_F(ReadoutTest, EveryNewWordAndEveryGuessIsAnnounced) {
  HeardAnnouncements heard;
  Start({"first", "KAYAK", "GNU"});
  QApplication::setActiveWindow(form->Peer()->window());
  QCoreApplication::processEvents();
  EXPECT_EQ(heard.Take(),
            std::vector<std::string>{"New word, 5 letters, none known. 10 wrong guesses left."});
  struct Step {
    const char* guess;
    const char* heard;
  } steps[] = {
      {"a", "A is right. Word: blank A blank A blank, 5 letters. 10 wrong guesses left."},
      {"e", "E is wrong. Word: blank A blank A blank, 5 letters. 9 wrong guesses left."},
      {"A",
       "A is right, and was already found. Word: blank A blank A blank, 5 letters. "
       "9 wrong guesses left."},
      {"E",
       "E was already picked. Word: blank A blank A blank, 5 letters. "
       "9 wrong guesses left."},
      {" ", "space is right. Word: blank A blank A blank, 5 letters. 9 wrong guesses left."},
      {"k", "K is right. Word: K A blank A K, 5 letters. 9 wrong guesses left."},
      {"y", "Y is right. Word: K A Y A K, 5 letters. 9 wrong guesses left."},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.guess);
    Guess(s.guess);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{s.heard});
  }
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"You have already picked this letter", "Hey you just won"}));
  // An empty guess box does nothing and says nothing.
  Guess("");
  EXPECT_TRUE(heard.Take().empty());

  // At 4 guesses the misses left count down to none at the loss.
  Click(form->NewGame1);
  Click(form->N4Guesses1);
  EXPECT_EQ(heard.Take(),
            std::vector<std::string>{"New word, 3 letters, none known. 10 wrong guesses left."});
  for (const char* g : {"b", "c", "d"}) Guess(g);
  heard.Take();
  Guess("e");
  EXPECT_EQ(heard.Take(),
            std::vector<std::string>{
                "E is wrong. Word: blank blank blank, 3 letters. 0 wrong guesses left."});
}

}  // namespace
