#include "game/wordrecord.h"

#include <algorithm>
#include <cstring>

std::string RecordText(const WordRecord& rec) {
  const size_t n = std::min<size_t>(rec.length, WordMaxLength);
  return std::string(rec.chars, n);
}

void SetRecordText(WordRecord& rec, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), WordMaxLength);
  rec.length = static_cast<uint8_t>(n);
  std::memcpy(rec.chars, text.data(), n);
}
