#include "game/guess.h"

#include "game/gallows.h"
#include "game/gameview.h"
#include "game/readout.h"
#include "game/wordfile.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/programdir.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"
#include "platform/services/dialogs.h"
#include "platform/services/sound.h"

const char* const HiddenSlot = "  ";

namespace {

constexpr int kSlotCount = 14;
// Past this many wrong guesses the game refuses every guess, at any level.
constexpr int kMaxListedMisses = 10;

// The list's exact-match search ignores case for every letter, as the
// upper-casing of the guess and the word does.
bool AlreadyListed(const std::string& shown) {
  for (const std::string& item : GameView.lstboxLetters->Items()->Items())
    if (AnsiSameText(item, shown)) return true;
  return false;
}

void FocusGuessBox() {
  GameView.edtChar->SetFocus();
}

}  // namespace

void SetupGame() {
  const GameControls& v = GameView;
  GameWord = AnsiUpperCase(WordBufferText());
  for (int k = 0; k < kSlotCount; ++k)
    WordLetters[k] = k < static_cast<int>(GameWord.size()) ? std::string(1, GameWord[k]) : " ";
  WordLength = static_cast<int8_t>(GameWord.size());
  // Each slot shown or hidden once: a slot past the word is never shown on
  // its way to being hidden, which cost every new game 14 show/hide round
  // trips through the window system.
  for (int k = 0; k < kSlotCount; ++k) v.Slots[k]->SetVisible(k < WordLength);
  v.lstboxLetters->Items()->Clear();
  MissCount = 0;
  v.Image1->Picture()->LoadFromFile(GallowsPicturePath(0));
  for (TLabel* slot : v.Slots) slot->SetCaption(HiddenSlot);
  UpdateReadouts();
}

void EvaluateGuess() {
  const GameControls& v = GameView;
  // Compared as the word file's bytes; the controls show UTF-8.
  const std::string guess = Utf8ToAnsi(v.edtChar->Text());
  const bool oneChar = guess.size() == 1;
  GuessHit = false;
  if (oneChar && AlreadyListed(AnsiToUtf8(guess))) {
    MessageBeep(0);
    MessageDlg(Translate("Game", "You have already picked this letter"), mtError, {mbOK}, 0);
    FocusGuessBox();
    return;
  }
  if (v.lstboxLetters->Items()->Count() >= kMaxListedMisses) {
    MessageBeep(0);
    MessageDlg(Translate("Game", "This game is over Press F2 for a new game"), mtError, {mbOK}, 0);
    return;
  }
  const std::string upper = AnsiUpperCase(guess);
  for (int k = 0; k < kSlotCount; ++k) {
    if (upper == WordLetters[k]) {
      v.Slots[k]->SetCaption(AnsiToUtf8(WordLetters[k]));
      FocusGuessBox();
      GuessHit = true;
    }
  }
  if (GuessHit) UpdateReadouts();
  if (!oneChar) return;
  if (GuessHit) {
    CheckForWin();
    return;
  }
  v.lstboxLetters->Items()->Add(AnsiToUtf8(upper));
  FocusGuessBox();
  if (v.N10Guesses1->Checked()) AdvanceGallows(10);
  if (v.N8Guesses1->Checked()) AdvanceGallows(8);
  if (v.N6Guesses1->Checked()) AdvanceGallows(6);
  if (v.N4Guesses1->Checked()) AdvanceGallows(4);
}

void CheckForWin() {
  WordLength = static_cast<int8_t>(GameWord.size());
  RevealedCount = 0;
  // A slot counts once it sorts after the blank caption, so a revealed space
  // never does: a word with a space in it cannot be won.
  for (TLabel* slot : GameView.Slots)
    if (slot->Caption() > std::string(HiddenSlot)) ++RevealedCount;
  if (RevealedCount == WordLength) {
    PlaySoundA(DataFile("WIN.WAV").c_str(), nullptr, SND_ASYNC);
    MessageDlg(Translate("Game", "Hey you just won"), mtInformation, {mbOK}, 0);
  }
}

void NewGame() {
  AdvanceToNextWord();
  SetupGame();
}
