#pragma once
// One record of the word file, Quorvel.dat: a length byte and up to 14
// characters in the file's code page (one byte a character). This is the
// format's one definition; the game and quorvel-words both use it.

#include <cstdint>
#include <string>

// Bytes after the word are whatever the buffer held before; readers ignore them.
struct WordRecord {
  uint8_t length;
  char chars[14];
};
static_assert(sizeof(WordRecord) == 15, "a word record is 15 bytes on disk");

constexpr int WordMaxLength = 14;

// The word a record holds (a length above 14 is read as 14).
std::string RecordText(const WordRecord& rec);
// A word no game can be won on: none of its characters is one a guess can
// show and the win counts, which are those above the space. So an empty
// record, the single space the editor's Delete leaves, and words of spaces
// and control characters are blank; a word with a letter is not.
bool IsBlankWord(const WordRecord& rec);
// Puts text into the record, cut to 14 characters; the bytes after it keep
// what the record held before.
void SetRecordText(WordRecord& rec, const std::string& text);
