#include "game/guess.h"

#include "game/gallows.h"
#include "game/gameview.h"
#include "game/wordfile.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/programdir.h"
#include "platform/services/dialogs.h"
#include "platform/services/sound.h"

std::string GameWord;
int8_t WordLength = 0;
std::array<std::string, 14> WordLetters;
uint8_t MissCount = 0;
bool GuessHit = false;
int32_t RevealedCount = 0;
const char* const HiddenSlot = "  ";

namespace {

constexpr int kSlotCount = 14;
// Past this many wrong guesses the game refuses every guess, at any level.
constexpr int kMaxListedMisses = 10;

// The word file holds one byte per character (Latin-1); controls show UTF-8.
std::string ShownText(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// One byte per character; a character Latin-1 lacks becomes '?'.
std::string FileText(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned code = extra == 0 ? c : c & (0x3F >> extra);
    size_t j = i + 1;
    for (; j < utf8.size() && j <= i + extra; ++j) code = (code << 6) | (utf8[j] & 0x3F);
    out += code < 0x100 ? static_cast<char>(code) : '?';
    i = j;
  }
  return out;
}

void FocusGuessBox() {
  GameView.edtChar->SetFocus();
}

}  // namespace

void SetupGame() {
  const GameControls& v = GameView;
  GameWord = UpperCase(WordBufferText());
  for (int k = 0; k < kSlotCount; ++k)
    WordLetters[k] = k < static_cast<int>(GameWord.size()) ? std::string(1, GameWord[k]) : " ";
  for (TLabel* slot : v.Slots) slot->SetVisible(true);
  WordLength = static_cast<int8_t>(GameWord.size());
  for (int k = kSlotCount; k >= 1; --k)
    if (WordLength < k) v.Slots[k - 1]->SetVisible(false);
  v.lstboxLetters->Items()->Clear();
  MissCount = 0;
  v.Image1->Picture()->LoadFromFile(GallowsPicturePath(0));
  for (TLabel* slot : v.Slots) slot->SetCaption(HiddenSlot);
}

void EvaluateGuess() {
  const GameControls& v = GameView;
  const std::string guess = FileText(v.edtChar->Text());
  const bool oneChar = guess.size() == 1;
  GuessHit = false;
  if (oneChar && v.lstboxLetters->Items()->IndexOf(ShownText(guess)) >= 0) {
    MessageBeep(0);
    MessageDlg("You have already picked this letter", mtError, {mbOK}, 0);
    FocusGuessBox();
    return;
  }
  if (v.lstboxLetters->Items()->Count() >= kMaxListedMisses) {
    MessageBeep(0);
    MessageDlg("This game is over Press F2 for a new game", mtError, {mbOK}, 0);
    return;
  }
  const std::string upper = UpperCase(guess);
  for (int k = 0; k < kSlotCount; ++k) {
    if (upper == WordLetters[k]) {
      v.Slots[k]->SetCaption(ShownText(WordLetters[k]));
      FocusGuessBox();
      GuessHit = true;
    }
  }
  if (!oneChar) return;
  if (GuessHit) {
    CheckForWin();
    return;
  }
  v.lstboxLetters->Items()->Add(ShownText(upper));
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
    PlaySoundA((ProgramDir() + "WIN.WAV").c_str(), nullptr, SND_ASYNC);
    MessageDlg("Hey you just won", mtInformation, {mbOK}, 0);
  }
}

void NewGame() {
  AdvanceToNextWord();
  SetupGame();
}
