#pragma once
// The word file's code page (Windows-1252) for whole lists at a time: each
// word is converted once, byte by byte through tables built from the game's
// own conversion pair (AnsiToUtf8 and Utf8ToAnsi), so the two always agree.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/wordrecord.h"

// Why a word cannot be stored.
enum class WordFault {
  None,
  Empty,
  Blank,       // only spaces
  Control,     // a NUL or another control character
  Unholdable,  // a character Windows-1252 lacks
  Space,       // a phrase: the game shows no slot that is not a letter
  Apostrophe,
  Hyphen,
  TooLong,  // more than 14 characters
};

// The first UTF-8 sequence at p (n bytes left): its code point and length.
// Invalid, overlong or surrogate sequences give false.
bool DecodeUtf8(const unsigned char* p, size_t n, char32_t& c, size_t& len);
bool IsValidUtf8(std::string_view text);

// Fills rec with a word given in UTF-8 or, when ansi, in the code page
// already; `chars` gets its length in characters. On a fault rec is not
// valid.
WordFault EncodeWord(std::string_view text, bool ansi, WordRecord& rec, size_t& chars);

// Why no word could have left this record as it is (a length byte above 14,
// a control character in the word), or null for a record that holds a word
// or is blank.
const char* RecordDamage(const WordRecord& rec);

// Appends the code page's bytes as UTF-8.
void AppendAnsiAsUtf8(std::string& out, const char* ansi, size_t n);
// A record's word as UTF-8 (a length above 14 read as 14).
inline void AppendRecordWord(std::string& out, const WordRecord& rec) {
  AppendAnsiAsUtf8(out, rec.chars, rec.length < WordMaxLength ? rec.length : WordMaxLength);
}

// The byte a code-page character folds to, ignoring case as QString's case
// folding does for that character alone.
unsigned char FoldAnsi(unsigned char c);
