#include "game/wordfile.h"

#include <cerrno>

#include "platform/core/programdir.h"
#include "platform/core/translate.h"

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
    ReopenWordFile();
  else
    WordFile.Create();
}

int WordList::ReopenWordFile() {
  try {
    ::Reset(WordFile);
    return 0;
  } catch (const EInOutError& e) {
    if (e.ErrorCode != EACCES && e.ErrorCode != EROFS && e.ErrorCode != EPERM) throw;
    // The game only reads; the editor shows the list without saving.
    WordFile.ResetReadOnly();
    return e.ErrorCode;
  }
}

void WordList::LoadSavedWord(int32_t n) {
  if (Eof(WordFile)) return;
  for (int32_t i = 0; i < n; ++i) Read(WordFile, &WordBuffer);
}

void WordList::Advance(bool startedOver) {
  // Blank records stay in the list, but no game is dealt from one: it could
  // not be won.
  for (;;) {
    ++WordPosition;
    Seek(WordFile, WordPosition);
    if (Eof(WordFile)) break;
    Read(WordFile, &WordBuffer);
    Seek(WordFile, WordPosition);
    if (!IsBlankWord(WordBuffer)) return;
  }
  // Past the last record: start over from -1. On an empty file the seek to
  // record -1 below fails, and that is the error the player sees.
  if (WordPosition >= WordPositionLimit) WordPosition = 1;
  --WordPosition;
  Seek(WordFile, WordPosition);
  WordPosition = -1;
  // At the end again after starting over: no record holds a word to play.
  if (startedOver)
    throw EInOutError(FormatText(Translate("Game",
                                           "The word list \"%1\" holds no word to play, only blank "
                                           "records; add words in the Word List Editor"),
                                 {WordFilePath}),
                      ioReadBeyondEnd);
  Advance(true);
}

void WordList::Reset() {
  if (WordFile.IsOpen()) WordFile.Close();
  WordBuffer = WordRecord{};
  WordPosition = 0;
  WordFilePath.clear();
}
