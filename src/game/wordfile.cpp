#include "game/wordfile.h"

#include <cerrno>
#include <filesystem>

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

std::string WordList::DamagedWordFileText() const {
  std::error_code failed;
  const auto size = std::filesystem::file_size(WordFilePath, failed);
  const auto record = static_cast<std::uintmax_t>(sizeof(WordRecord));
  if (failed || size == 0 || size % record == 0) return {};
  const std::string bytes = std::to_string(size);
  if (size < record)
    return FormatText(Translate("Game",
                                "The word list \"%1\" is damaged: it is %2 bytes long, too short "
                                "to hold one word.\n\nRemove it, and Quorvel starts with its own "
                                "word list next time."),
                      {WordFilePath, bytes});
  return FormatText(
      Translate("Game",
                "The word list \"%1\" is damaged: it is %2 bytes long, so its last word is "
                "cut short. The words before it can be played.\n\nTo repair it (the file as it "
                "is now stays beside it as a .bak copy), run:\n%3"),
      {WordFilePath, bytes, "quorvel-words check --in-place \"" + WordFilePath + "\""});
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
  // Past the last record: start over from -1.
  if (WordPosition >= WordPositionLimit) WordPosition = 1;
  --WordPosition;
  // Only a list without a single whole word gets here at -1; the player is
  // told that, not the seek that would fail.
  if (WordPosition < 0) {
    std::string why = DamagedWordFileText();
    if (why.empty())
      why = FormatText(Translate("Game",
                                 "The word list \"%1\" holds no words. Add some with the word "
                                 "list editor, or bring a list in with quorvel-words import."),
                       {WordFilePath});
    throw EInOutError(why, ioNegativeSeek);
  }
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
