// The game's rules on their own: no window, no controls, no files. A round is
// given a word and guesses, and what it says came of each is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/guess.h"
#include "game/readout.h"

namespace {

using Cues = std::vector<Cue>;
Cue S(int stage) {
  return Cue::ShowStage(stage);
}
const Cue kWarn = Cue::Play("UHOH.WAV");
const Cue kLoseSound = Cue::Play("LOSE.WAV");
const Cue kLost = Cue::Announce(Cue::Lost);
const Cues kWin = {Cue::Play("WIN.WAV"), Cue::Announce(Cue::Won)};

GameRound RoundOf(const std::string& word, SkillLevel level = SkillLevel::Ten) {
  GameRound round;
  round.SetLevel(level);
  round.SetupGame(word);
  return round;
}

// The word as the slots show it: "_" for a hidden letter.
std::string Shown(const GameRound& round) {
  std::string s;
  for (int k = 0; k < round.WordLength(); ++k) s += round.Revealed(k) ? round.WordLetter(k) : "_";
  return s;
}

TEST(RoundRules, EachLevelFollowsItsTableOfPicturesSoundsAndTheLoss) {
  struct Case {
    SkillLevel level;
    std::vector<Cues> misses;  // misses 1 to 10
  };
  const Case cases[] = {
      {SkillLevel::Ten,
       {{S(1)},
        {S(2)},
        {S(3)},
        {S(4)},
        {S(5)},
        {S(6)},
        {S(7)},
        {S(8)},
        {kWarn, S(9)},
        {S(10), kLoseSound, kLost}}},
      {SkillLevel::Eight,
       {{S(1)},
        {S(2)},
        {S(3)},
        {S(4), S(5)},
        {S(6), S(7)},
        {S(8)},
        {kWarn, S(9)},
        {S(10), kLoseSound, kLost},
        {},
        {}}},
      {SkillLevel::Six,
       {{S(1), S(2)},
        {S(3), S(4)},
        {S(5), S(6)},
        {S(7), S(8)},
        {kWarn, S(9)},
        {S(10), kLoseSound, kLost},
        {},
        {},
        {},
        {}}},
      {SkillLevel::Four,
       {{S(1), S(2), S(3)},
        {S(4), S(5), S(6)},
        {S(7), S(8), kWarn, S(9)},
        {S(10), kLoseSound, kLost},
        {},
        {},
        {},
        {},
        {},
        {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Allowance(c.level));
    GameRound round = RoundOf("zq", c.level);
    for (size_t i = 0; i < c.misses.size(); ++i) {
      SCOPED_TRACE("miss " + std::to_string(i + 1));
      const GuessResult r = round.EvaluateGuess(std::string(1, static_cast<char>('a' + i)));
      EXPECT_EQ(r.verdict, Verdict::Wrong);
      EXPECT_EQ(r.cues, c.misses[i]);
      EXPECT_EQ(round.MissCount(), static_cast<int>(i + 1));
      EXPECT_EQ(round.Lost(), static_cast<int>(i + 1) >= Allowance(c.level));
    }
    // Play goes on after a loss at the harder levels until ten are listed.
    EXPECT_EQ(round.WrongGuesses().size(), 10u);
    EXPECT_EQ(round.Stage(), 10);
    EXPECT_EQ(round.EvaluateGuess("z").verdict, Verdict::Over);
  }
}

TEST(RoundRules, ALevelChangedMidGameUsesTheNewTableWithTheCountSoFar) {
  struct Case {
    SkillLevel from, to;
    int missesBefore;
    Cues next;
  };
  const Case cases[] = {
      {SkillLevel::Ten, SkillLevel::Four, 5, {}},      // nothing for a sixth miss
      {SkillLevel::Four, SkillLevel::Ten, 2, {S(3)}},  // stage 6 shown, then 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(Allowance(c.from)) + " to " + std::to_string(Allowance(c.to)));
    GameRound round = RoundOf("zq", c.from);
    for (int i = 0; i < c.missesBefore; ++i) round.EvaluateGuess(std::string(1, 'a' + i));
    round.SetLevel(c.to);
    EXPECT_EQ(round.EvaluateGuess("y").cues, c.next);
    // A new game keeps the level and starts the count again.
    round.SetupGame("zq");
    EXPECT_EQ(round.Level(), c.to);
    EXPECT_EQ(round.MissCount(), 0);
    EXPECT_TRUE(round.WrongGuesses().empty());
  }
}

TEST(RoundRules, OneGuessRevealsEveryMatchAndTheLastLetterWins) {
  GameRound round = RoundOf("letter");
  EXPECT_EQ(round.GameWord(), "LETTER");
  GuessResult r = round.EvaluateGuess("t");
  EXPECT_EQ(r.verdict, Verdict::Right);
  EXPECT_EQ(r.revealed, (std::vector<int>{2, 3}));
  EXPECT_TRUE(r.cues.empty());
  round.EvaluateGuess("E");
  round.EvaluateGuess("l");
  EXPECT_EQ(Shown(round), "LETTE_");
  EXPECT_FALSE(round.Won());
  r = round.EvaluateGuess("r");
  EXPECT_EQ(r.cues, kWin);
  EXPECT_TRUE(round.Won());
  // The game stays open: a right letter again announces the win again.
  EXPECT_EQ(round.EvaluateGuess("t").cues, kWin);
  EXPECT_TRUE(round.WrongGuesses().empty());
}

TEST(RoundRules, RepeatsAndTheTenMissBoundAreRefused) {
  GameRound round = RoundOf("apple");
  round.EvaluateGuess("x");
  const GuessResult again = round.EvaluateGuess("X");  // either case
  EXPECT_EQ(again.verdict, Verdict::Repeated);
  EXPECT_TRUE(again.cues.empty());
  EXPECT_EQ(round.MissCount(), 1);
  EXPECT_EQ(round.WrongGuesses(), std::vector<std::string>{"X"});
  EXPECT_EQ(round.EvaluateGuess("p").verdict, Verdict::Right);
  EXPECT_EQ(round.EvaluateGuess("P").verdict, Verdict::Right);  // a right letter is not refused
  // An accented miss is refused in the other case too.
  round.EvaluateGuess("\xF1");  // "ñ"
  EXPECT_EQ(round.WrongGuesses().back(), "\xD1");
  EXPECT_EQ(round.EvaluateGuess("\xD1").verdict, Verdict::Repeated);

  for (const char* g : {"b", "c", "d", "f", "g", "h", "i", "j"}) round.EvaluateGuess(g);
  ASSERT_EQ(round.MissCount(), 10);
  for (const char* late : {"a", "k", "", "x"}) {
    SCOPED_TRACE(late);
    const GuessResult r = round.EvaluateGuess(late);
    // A listed letter is still called a repeat first, as the list is searched first.
    EXPECT_EQ(r.verdict, std::string(late) == "x" ? Verdict::Repeated : Verdict::Over);
    EXPECT_TRUE(r.revealed.empty());
  }
  EXPECT_EQ(Shown(round), "_PP__");
}

TEST(RoundRules, SpacesEmptyWordsAndEmptyGuesses) {
  struct Case {
    const char* word;
    std::vector<std::string> guesses;
    std::string shown;
    bool won;
    int misses;
  };
  const Case cases[] = {
      // A revealed space never counts, so a word with one cannot be won.
      {"new york", {"n", "e", "w", " ", "y", "o", "r", "k"}, "NEW YORK", false, 0},
      {" ", {" ", "a"}, " ", false, 1},
      // An empty record: every letter misses, and a space matches the 14
      // hidden positions, reveals nothing countable, and 0 equals the length.
      {"", {"a", " "}, "", true, 1},
      // A space matches the positions past a short word: a hit, never listed.
      {"ox", {"o", " "}, "O_", false, 0},
      // An empty guess matches nothing and changes nothing.
      {"ox", {""}, "__", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.word + "'");
    GameRound round = RoundOf(c.word);
    std::vector<Cue> last;
    for (const std::string& g : c.guesses) last = round.EvaluateGuess(g).cues;
    EXPECT_EQ(Shown(round), c.shown);
    EXPECT_EQ(last == kWin, c.won);
    EXPECT_EQ(round.MissCount(), c.misses);
  }
  EXPECT_EQ(RoundOf("ox").EvaluateGuess("").verdict, Verdict::Nothing);
  EXPECT_EQ(RoundOf("ox").EvaluateGuess(" ").verdict, Verdict::Right);
}

TEST(RoundRules, TheWordIsPlayedUpperCaseAndCutAt14) {
  EXPECT_EQ(RoundOf("caf\xE9").GameWord(), "CAF\xC9");
  EXPECT_EQ(RoundOf("abcdefghijklmnopq").GameWord(), "ABCDEFGHIJKLMN");
  GameRound round = RoundOf("ab");
  EXPECT_EQ(round.WordLetter(1), "B");
  EXPECT_EQ(round.WordLetter(2), " ");
  EXPECT_EQ(round.WordLetter(13), " ");
}

TEST(RoundRules, ReadoutsFollowTheRound) {
  GameRound round = RoundOf("a b", SkillLevel::Six);
  EXPECT_EQ(WordReadout(round), "Word: blank blank blank, 3 letters");
  round.EvaluateGuess(" ");
  round.EvaluateGuess("b");
  EXPECT_EQ(WordReadout(round), "Word: blank space B, 3 letters");
  EXPECT_EQ(GallowsReadout(round), "Gallows: 0 of 6 wrong guesses");
  for (const char* g : {"c", "d", "e", "f", "g", "h", "i"}) round.EvaluateGuess(g);
  // Misses past the allowance are counted but the gallows are complete.
  EXPECT_EQ(round.MissCount(), 7);
  EXPECT_EQ(GallowsReadout(round), "Gallows: 6 of 6 wrong guesses");
  round.SetLevel(SkillLevel::Ten);
  EXPECT_EQ(GallowsReadout(round), "Gallows: 7 of 10 wrong guesses");
  EXPECT_EQ(WordReadout(RoundOf("i")), "Word: blank, 1 letter");
  EXPECT_EQ(WordReadout(RoundOf("")), "Word: no letters");
}

}  // namespace
