/*
 * Reads, tests and writes a record's word, each capping the length byte at WordMaxLength, so a
 * stored length of 200 reads as 14 and never runs past chars.
 */
#include "game/wordrecord.h"

#include <algorithm>
#include <cstring>

std::string RecordText(const WordRecord& rec) {
  const size_t n = std::min<size_t>(rec.length, WordMaxLength);
  return std::string(rec.chars, n);
}

bool IsBlankWord(const WordRecord& rec) {
  const size_t n = std::min<size_t>(rec.length, WordMaxLength);
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(rec.chars[i]) > ' ') return false;
  return true;
}

void SetRecordText(WordRecord& rec, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), WordMaxLength);
  rec.length = static_cast<uint8_t>(n);
  std::memcpy(rec.chars, text.data(), n);
}
