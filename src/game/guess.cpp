#include "game/guess.h"

#include "platform/core/sysutils.h"

namespace {

// Past this many wrong guesses the game refuses every guess, at any level.
constexpr size_t kMaxListedMisses = 10;

// Compared as a list box's exact-match search compares: case ignored for
// every letter, as the upper-casing of the guess and the word does.
bool SameGuess(const std::string& a, const std::string& b) {
  return AnsiSameText(AnsiToUtf8(a), AnsiToUtf8(b));
}

// A revealed slot counts once it sorts after a blank slot's two spaces, so a
// revealed space never does: a word with a space in it cannot be won.
bool CountsAsRevealed(const std::string& letter) {
  return letter.size() == 1 && static_cast<unsigned char>(letter[0]) > ' ';
}

}  // namespace

void GameRound::SetupGame(const std::string& word) {
  gameWord_ = AnsiUpperCase(word.substr(0, SlotCount));
  for (int k = 0; k < SlotCount; ++k)
    wordLetters_[k] = k < static_cast<int>(gameWord_.size()) ? std::string(1, gameWord_[k]) : " ";
  wordLength_ = static_cast<int8_t>(gameWord_.size());
  revealed_ = {};
  wrongGuesses_.clear();
  missCount_ = 0;
  stage_ = 0;
}

std::vector<int> GameRound::SlotsFound(const std::string& upper) const {
  std::vector<int> found;
  if (!folding_.Folds() || upper.size() != 1) {
    for (int k = 0; k < SlotCount; ++k)
      if (upper == wordLetters_[k]) found.push_back(k);
    return found;
  }
  // Slots past the word hold a space, which a typed space finds as it
  // always has.
  std::string letters;
  for (const std::string& letter : wordLetters_) letters += letter.size() == 1 ? letter[0] : '\0';
  for (int k : folding_.Find(letters, upper[0]))
    if (wordLetters_[k].size() == 1) found.push_back(k);
  return found;
}

bool GameRound::Repeats(const std::string& guess) const {
  const char upper = AnsiUpperCase(guess)[0];
  for (const std::string& listed : wrongGuesses_) {
    if (folding_.Folds() ? folding_.MissesLike(upper, listed[0]) : SameGuess(listed, guess))
      return true;
  }
  return false;
}

GuessResult GameRound::EvaluateGuess(const std::string& guess) {
  GuessResult result;
  const bool oneChar = guess.size() == 1;
  if (oneChar && Repeats(guess)) {
    result.verdict = Verdict::Repeated;
    return result;
  }
  if (wrongGuesses_.size() >= kMaxListedMisses) {
    result.verdict = Verdict::Over;
    return result;
  }
  const std::string upper = AnsiUpperCase(guess);
  result.revealed = SlotsFound(upper);
  for (int k : result.revealed) {
    result.again = result.again || (revealed_[k] && k < wordLength_);
    revealed_[k] = true;
  }
  if (!result.revealed.empty()) {
    result.verdict = Verdict::Right;
    if (oneChar && CheckForWin()) {
      result.cues.push_back(Cue::Play("WIN.WAV"));
      result.cues.push_back(Cue::Announce(Cue::Won));
    }
    return result;
  }
  if (!oneChar) return result;
  result.verdict = Verdict::Wrong;
  wrongGuesses_.push_back(upper);
  result.cues = AdvanceGallows();
  return result;
}

bool GameRound::CheckForWin() const {
  int revealedCount = 0;
  for (int k = 0; k < SlotCount; ++k)
    if (revealed_[k] && CountsAsRevealed(wordLetters_[k])) ++revealedCount;
  return revealedCount == static_cast<int>(gameWord_.size());
}

bool GameRound::Won() const {
  return CheckForWin();
}

std::vector<Cue> GameRound::AdvanceGallows() {
  ++missCount_;
  std::vector<Cue> cues = GallowsCues(level_, missCount_);
  for (const Cue& cue : cues)
    if (cue.kind == Cue::Stage) stage_ = cue.stage;
  return cues;
}
