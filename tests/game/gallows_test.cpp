/*
 * Checks, at each level, which gallows pictures, sounds and boxes each miss brings, in order. The
 * word is always "zq", so each guess from 'a' onward misses. `Miss` clears the shared event log,
 * guesses the next letter and returns what that one guess logged, so every expectation covers
 * exactly one miss. A case must reset `next_` before it starts and drop the window after it ends.
 */
#include <QFile>

#include "game/game_window.h"

namespace {

class GallowsTest : public GameWindowTest {
 protected:
  // Any level other than 8, 6 or 4 gives the 10 Guesses item.
  TMenuItem* LevelItem(int level) const {
    switch (level) {
      case 8:
        return form->N8Guesses1;
      case 6:
        return form->N6Guesses1;
      case 4:
        return form->N4Guesses1;
      default:
        return form->N10Guesses1;
    }
  }
  // Misses once and returns what it showed, sounded and announced.
  std::vector<std::string> Miss() {
    log.Events.clear();
    Guess(std::string(1, next_++));
    return log.Events;
  }
  char next_ = 'a';  // the word is "zq": every letter from a on misses
};

using Events = std::vector<std::string>;
// Matches what the fixture logs on a picture change: the bitmap's width minus one.
std::string P(int stage) {
  return "picture " + std::to_string(stage);
}
const std::string kWarn = "sound UHOH.WAV";
const std::string kLose = "sound LOSE.WAV";
const std::string kLost = "box Hey you just lost";

TEST_F(GallowsTest, EachLevelFollowsItsTableOfPicturesSoundsAndTheLoss) {
  struct Case {
    int level;
    std::vector<Events> misses;  // misses 1 to 10
  };
  // Each row is one miss. At level 6, for example, miss 1 shows pictures 1 and 2, miss 5 warns and
  // then shows 9, and miss 6 shows 10 and loses. Every miss after the loss logs nothing.
  const Case cases[] = {
      {10,
       {{P(1)},
        {P(2)},
        {P(3)},
        {P(4)},
        {P(5)},
        {P(6)},
        {P(7)},
        {P(8)},
        {kWarn, P(9)},
        {P(10), kLose, kLost}}},
      {8,
       {{P(1)},
        {P(2)},
        {P(3)},
        {P(4), P(5)},
        {P(6), P(7)},
        {P(8)},
        {kWarn, P(9)},
        {P(10), kLose, kLost},
        {},
        {}}},
      {6,
       {{P(1), P(2)},
        {P(3), P(4)},
        {P(5), P(6)},
        {P(7), P(8)},
        {kWarn, P(9)},
        {P(10), kLose, kLost},
        {},
        {},
        {},
        {}}},
      {4,
       {{P(1), P(2), P(3)},
        {P(4), P(5), P(6)},
        {P(7), P(8), kWarn, P(9)},
        {P(10), kLose, kLost},
        {},
        {},
        {},
        {},
        {},
        {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Start({"first", "zq"});
    // A new window starts a new game, but `next_` keeps the letter the previous case reached.
    next_ = 'a';
    Click(LevelItem(c.level));
    for (size_t i = 0; i < c.misses.size(); ++i) {
      SCOPED_TRACE("miss " + std::to_string(i + 1));
      EXPECT_EQ(Miss(), c.misses[i]);
      EXPECT_EQ(Game.Round.MissCount(), static_cast<int>(i + 1));
    }
    EXPECT_EQ(Stage(), 10);
    // Even after the silent misses past the loss, the last sound played is still LOSE.WAV,
    // asynchronously.
    const SoundRecorder::Entry lose{dir.File("LOSE.WAV"), SND_ASYNC};
    EXPECT_EQ(log.Played().back(), lose);
    form.reset();
    // Sounds recorded by the previous case would otherwise count in the next case's `Played()`.
    log.Clear();
  }
}

TEST_F(GallowsTest, ChangingTheLevelMidGameUsesTheNewTableWithTheCountSoFar) {
  struct Case {
    int from, to, missesBefore;
    Events next;
  };
  const Case cases[] = {
      {10, 4, 5, {}},      // 4 Guesses has nothing for a sixth miss
      {4, 10, 2, {P(3)}},  // stage 6 on screen, and the third miss shows 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Start({"first", "zq"});
    next_ = 'a';
    Click(LevelItem(c.from));
    for (int i = 0; i < c.missesBefore; ++i) Miss();
    Click(LevelItem(c.to));
    EXPECT_EQ(Miss(), c.next);
    form.reset();
  }
}

TEST_F(GallowsTest, AMissingPictureStopsTheRestOfThatMiss) {
  // Without stage 2, the first miss at 4 Guesses shows picture 1. The error box then names the
  // missing file, and picture 3 is never tried. The miss is still counted and its letter listed.
  QFile::remove(QString::fromStdString(dir.File("Quorvel2.Bmp")));
  Start({"first", "zq"});
  Click(form->N4Guesses1);
  const Events shown = Miss();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], P(1));
  EXPECT_NE(shown[1].find("Quorvel2.Bmp"), std::string::npos) << shown[1];
  EXPECT_EQ(dialogs.Boxes().back().Kind, mtError);
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(Game.Round.MissCount(), 1);
  EXPECT_EQ(Listed(), std::vector<std::string>{"A"});
}

}  // namespace
