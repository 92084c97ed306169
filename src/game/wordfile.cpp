#include "game/wordfile.h"

#include "platform/core/programdir.h"

std::string WordList::WordBufferText() const {
  return RecordText(WordBuffer);
}

void WordList::SetWordBufferText(const std::string& text) {
  SetRecordText(WordBuffer, text);
}

void WordList::OpenWordFile() {
  WordFilePath = PrepareWordFile();
  AssignFile(WordFile, WordFilePath, sizeof(WordRecord));
  // Made without truncating: a list another program puts there meanwhile stays.
  if (FileExists(WordFilePath))
    ::Reset(WordFile);
  else
    WordFile.Create();
}

void WordList::LoadSavedWord(int32_t n) {
  if (Eof(WordFile)) return;
  for (int32_t i = 0; i < n; ++i) Read(WordFile, &WordBuffer);
}

void WordList::AdvanceToNextWord() {
  ++WordPosition;
  Seek(WordFile, WordPosition);
  if (!Eof(WordFile)) {
    Read(WordFile, &WordBuffer);
    Seek(WordFile, WordPosition);
    return;
  }
  // Past the last record: start over from -1. On an empty file the seek to
  // record -1 below fails, and that is the error the player sees.
  if (WordPosition >= WordPositionLimit) WordPosition = 1;
  --WordPosition;
  Seek(WordFile, WordPosition);
  WordPosition = -1;
  AdvanceToNextWord();
}

void WordList::Reset() {
  if (WordFile.IsOpen()) WordFile.Close();
  WordBuffer = WordRecord{};
  WordPosition = 0;
  WordFilePath.clear();
}
