#pragma once
// The word file beside the executable and the game's cursor over it. The
// game and the word list editor share one open handle and one record buffer.

#include <cstdint>
#include <string>

#include "game/wordrecord.h"
#include "platform/core/recfile.h"

// A saved position at or above this restarts at 1; it is not the file's size.
constexpr int WordPositionLimit = 15;

class WordList {
 public:
  TRecFile WordFile;
  WordRecord WordBuffer{};   // zero-filled at start
  int32_t WordPosition = 0;  // record of the word in play; -1 while wrapping
  std::string WordFilePath;

  // The word held in WordBuffer (a length above 14 is read as 14).
  std::string WordBufferText() const;
  // Puts text into WordBuffer, cut to 14 characters; the bytes after it keep
  // what the buffer held before.
  void SetWordBufferText(const std::string& text);

  // Binds WordFile to the word file PrepareWordFile() names, opening the file
  // when it exists and creating it empty otherwise.
  void OpenWordFile();
  // Opens the bound word file again at record 0: for reading and writing,
  // or, where it cannot be written (a read-only mount, a list the player may
  // only read), for reading only. Returns why it could not be opened for
  // writing (an errno value), 0 when it could.
  int ReopenWordFile();
  // What is wrong with the word file when its size is not a whole number of
  // records, for the player; empty when nothing is.
  std::string DamagedWordFileText() const;
  // Reads n records from record 0 (none when the file is empty), so
  // WordBuffer holds record n - 1 and the position is n.
  void LoadSavedWord(int32_t n);
  // The New Game command's move: to the next record that is not blank,
  // wrapping through record 0 by running the move again from -1, and that
  // record into WordBuffer. A list with no such record fails as an empty one
  // does, once.
  void AdvanceToNextWord() { Advance(false); }

  // Closed, and every value as at a fresh start.
  void Reset();

 private:
  // startedOver: this is the move run again from -1.
  void Advance(bool startedOver);
};
