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

GuessResult GameRound::EvaluateGuess(const std::string& guess) {
  GuessResult result;
  const bool oneChar = guess.size() == 1;
  if (oneChar) {
    for (const std::string& listed : wrongGuesses_) {
      if (SameGuess(listed, guess)) {
        result.verdict = Verdict::Repeated;
        return result;
      }
    }
  }
  if (wrongGuesses_.size() >= kMaxListedMisses) {
    result.verdict = Verdict::Over;
    return result;
  }
  const std::string upper = AnsiUpperCase(guess);
  for (int k = 0; k < SlotCount; ++k) {
    if (upper == wordLetters_[k]) {
      revealed_[k] = true;
      result.revealed.push_back(k);
    }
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
