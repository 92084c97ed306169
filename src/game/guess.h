#pragma once
// One game: the word in play, the letters guessed, and the judging of each
// guess. Text here is in the word file's code page, one byte a character;
// the window converts at its controls.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/folding.h"
#include "game/gallows.h"

constexpr int SlotCount = 14;

// What one guess came to.
enum class Verdict {
  Nothing,   // an empty guess that matched nothing
  Right,     // matched at least one slot
  Wrong,     // a new miss: listed, counted, the gallows advanced
  Repeated,  // already listed as a miss; refused
  Over,      // ten misses listed: every guess is refused until a new game
};

struct GuessResult {
  Verdict verdict = Verdict::Nothing;
  std::vector<int> revealed;  // the slots (0 to 13) the guess matched, in order
  bool again = false;         // some of them were revealed before
  std::vector<Cue> cues;      // the win, or the gallows of a miss, in order
};

class GameRound {
 public:
  // Prepares a game for word: upper-cased, cut to 14 characters, nothing
  // revealed or missed. The skill level stays as it is.
  void SetupGame(const std::string& word);
  // Judges one guess (normally one character; empty when the box is).
  GuessResult EvaluateGuess(const std::string& guess);

  // Changing it does not start a new game: the next miss is looked up under
  // the new level with the count so far.
  void SetLevel(SkillLevel level) { level_ = level; }
  SkillLevel Level() const { return level_; }
  // Which letters a guess finds, from the next guess on; exact until set.
  void SetFolding(LetterFolding folding) { folding_ = std::move(folding); }
  const LetterFolding& Folding() const { return folding_; }

  const std::string& GameWord() const { return gameWord_; }
  int WordLength() const { return wordLength_; }
  // Position slot of GameWord (slot 0 is the first letter); a space beyond
  // the word, and empty before any game was set up.
  const std::string& WordLetter(int slot) const { return wordLetters_[slot]; }
  bool Revealed(int slot) const { return revealed_[slot]; }
  // The misses as typed, upper-cased, in the order made.
  const std::vector<std::string>& WrongGuesses() const { return wrongGuesses_; }
  int MissCount() const { return missCount_; }
  // The gallows stage the last picture cue called for.
  int Stage() const { return stage_; }
  // Every slot of the word revealed as a letter that counts (a space never
  // does); what a right guess announces.
  bool Won() const;
  // The level's allowance used up.
  bool Lost() const { return missCount_ >= Allowance(level_); }

 private:
  // The slots the guess (one character, upper case) finds.
  std::vector<int> SlotsFound(const std::string& upper) const;
  // Whether the guess (one character) repeats a listed miss.
  bool Repeats(const std::string& guess) const;
  // Letters counting as revealed against the word's length.
  bool CheckForWin() const;
  // One more miss, and what the level's table gives for it.
  std::vector<Cue> AdvanceGallows();

  std::string gameWord_;
  int8_t wordLength_ = 0;
  std::array<std::string, SlotCount> wordLetters_{};
  std::array<bool, SlotCount> revealed_{};
  std::vector<std::string> wrongGuesses_;
  uint8_t missCount_ = 0;
  int stage_ = 0;
  SkillLevel level_ = SkillLevel::Ten;
  LetterFolding folding_;
};
