#include "game/wordfile.h"

#include "game/gameview.h"
#include "game/guess.h"
#include "platform/controls/menus.h"
#include "platform/core/programdir.h"

std::string WordBufferText() {
  return RecordText(WordBuffer);
}

void SetWordBufferText(const std::string& text) {
  SetRecordText(WordBuffer, text);
}

void OpenWordFile() {
  WordFilePath = PrepareWordFile();
  AssignFile(WordFile, WordFilePath, sizeof(WordRecord));
  // Made without truncating: a list another program puts there meanwhile stays.
  if (FileExists(WordFilePath))
    Reset(WordFile);
  else
    WordFile.Create();
}

void LoadSavedWord(int32_t n) {
  if (Eof(WordFile)) return;
  for (int32_t i = 0; i < n; ++i) Read(WordFile, &WordBuffer);
}

void AdvanceToNextWord() {
  RevealedCount = 0;
  ++WordPosition;
  Seek(WordFile, WordPosition);
  if (!Eof(WordFile)) {
    Read(WordFile, &WordBuffer);
    Seek(WordFile, WordPosition);
    return;
  }
  // Past the last record: start over by running New Game again from -1. On
  // an empty file the seek to record -1 below fails, and that is the error
  // the player sees.
  if (WordPosition >= WordPositionLimit) WordPosition = 1;
  --WordPosition;
  Seek(WordFile, WordPosition);
  WordPosition = -1;
  GameView.NewGame1->Click();
}
