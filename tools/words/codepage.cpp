/*
 * Converts words between UTF-8 and the Windows-1252 code page through per-byte tables that one
 * Tables instance builds on first use from AnsiToUtf8 and Utf8ToAnsi. EncodeWord decodes each
 * character with DecodeUtf8, maps it to a byte with Tables::ToAnsi and works out why a word cannot
 * be stored. RecordDamage tests stored records against the same tables, and AppendAnsiAsUtf8 and
 * FoldAnsi read the tables back.
 */
#include "codepage.h"

#include <QString>
#include <array>
#include <cstring>

#include "platform/core/sysutils.h"

namespace {

struct Tables {
  // Each entry holds a byte's UTF-8 form after its length byte; three slots fit any Windows-1252
  // character, since all of them lie in the Basic Multilingual Plane.
  std::array<std::array<char, 4>, 256> utf8{};  // [0] is the length
  std::array<unsigned char, 256> fold{};
  // Only this range needs a lookup, because every other byte's code point equals the byte, which
  // ToAnsi relies on.
  char32_t high[32]{};  // code points of 0x80..0x9F

  Tables() {
    for (int b = 0; b < 256; ++b) {
      const std::string u = AnsiToUtf8(std::string(1, static_cast<char>(b)));
      utf8[b][0] = static_cast<char>(u.size());
      std::memcpy(&utf8[b][1], u.data(), u.size() < 3 ? u.size() : 3);
      // Decoded back to a code point so that ToAnsi and the control test can match bytes
      // 0x80..0x9F by value.
      if (b >= 0x80 && b < 0xA0) {
        char32_t c;
        size_t len;
        DecodeUtf8(reinterpret_cast<const unsigned char*>(u.data()), u.size(), c, len);
        high[b - 0x80] = c;
      }
      // Folded in Unicode, then back; a character whose fold the code page
      // lacks (µ) stays itself.
      const std::string folded = Utf8ToAnsi(QString::fromStdString(u).toCaseFolded().toStdString());
      // Only a single-byte result is taken, and a "?" result is rejected unless the byte was "?"
      // itself; 'A' folds to "a", so fold['A'] is 'a'.
      fold[b] = folded.size() == 1 && (folded != "?" || b == '?')
                    ? static_cast<unsigned char>(folded[0])
                    : static_cast<unsigned char>(b);
    }
  }

  // The byte for a code point, or -1.
  int ToAnsi(char32_t c) const {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // A linear scan of the 32 entries; a match at index i gives byte 0x80 + i, so index 5 gives
    // 0x85.
    for (int i = 0; i < 32; ++i)
      if (high[i] == c) return 0x80 + i;
    return -1;
  }
};

// Built once, on the first call, by a function-local static whose initialization the language
// makes thread-safe.
const Tables& T() {
  static const Tables tables;
  return tables;
}

// C0, DEL and C1 (the code page's five unassigned bytes read as C1).
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

bool IsBlankChar(unsigned char b) {
  return b == ' ' || b == 0xA0;
}

// The typographic forms too: a right single quote is the usual apostrophe
// of word processors; soft hyphen, en and em dash stand in for hyphens.
bool IsApostrophe(unsigned char b) {
  return b == '\'' || b == 0x92;
}
bool IsHyphen(unsigned char b) {
  return b == '-' || b == 0xAD || b == 0x96 || b == 0x97;
}

}  // namespace

bool DecodeUtf8(const unsigned char* p, size_t n, char32_t& c, size_t& len) {
  const unsigned char b = p[0];
  if (b < 0x80) {
    c = b;
    len = 1;
    return true;
  }
  char32_t min;
  // Leads 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, c = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, c = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, c = b & 0x07, min = 0x10000;
  } else {
    return false;
  }
  if (n < len) return false;
  for (size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return false;
    c = (c << 6) | (p[i] & 0x3F);
  }
  // min rejects overlong forms: E0 80 80 decodes to 0, below 0x800. The other bounds reject code
  // points past 0x10FFFF and surrogates, while E2 82 AC gives 0x20AC and passes.
  return c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  while (n > 0) {
    // ASCII bytes skip the decoder; an empty view is valid.
    if (*p < 0x80) {
      ++p, --n;
      continue;
    }
    char32_t c;
    size_t len;
    if (!DecodeUtf8(p, n, c, len)) return false;
    p += len, n -= len;
  }
  return true;
}

WordFault EncodeWord(std::string_view text, bool ansi, WordRecord& rec, size_t& chars) {
  const Tables& t = T();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  chars = 0;
  bool blank = true, unholdable = false, control = false;
  bool space = false, apostrophe = false, hyphen = false;
  while (n > 0) {
    int byte;
    // In ansi mode each byte is one character and is taken as it is, and only bytes 0x80..0x9F go
    // through high for the control test.
    if (ansi || *p < 0x80) {
      byte = *p;
      control |= IsControl(ansi && byte >= 0x80 && byte < 0xA0 ? t.high[byte - 0x80]
                                                               : static_cast<char32_t>(byte));
      ++p, --n;
    } else {
      char32_t c;
      size_t len;
      // A bad sequence consumes one byte, so decoding carries on at the next.
      if (!DecodeUtf8(p, n, c, len)) c = 0xFFFD, len = 1;  // callers pass valid text
      control |= IsControl(c);
      byte = t.ToAnsi(c);
      p += len, n -= len;
    }
    if (byte < 0) {
      unholdable = true;
    } else {
      // Bytes past WordMaxLength are not stored, but chars still counts them so that TooLong can
      // be reported.
      if (chars < static_cast<size_t>(WordMaxLength)) rec.chars[chars] = static_cast<char>(byte);
      const auto b = static_cast<unsigned char>(byte);
      blank = blank && IsBlankChar(b);
      space |= IsBlankChar(b);
      apostrophe |= IsApostrophe(b);
      hyphen |= IsHyphen(b);
    }
    // Counted for unholdable characters too, so chars is the length in characters.
    ++chars;
  }
  // The order sets which fault wins: a phrase longer than WordMaxLength gives Space, not TooLong,
  // and two spaces give Blank rather than Space.
  if (chars == 0) return WordFault::Empty;
  if (control) return WordFault::Control;
  if (unholdable) return WordFault::Unholdable;
  if (blank) return WordFault::Blank;
  if (space) return WordFault::Space;
  if (apostrophe) return WordFault::Apostrophe;
  if (hyphen) return WordFault::Hyphen;
  if (chars > static_cast<size_t>(WordMaxLength)) return WordFault::TooLong;
  // rec.length is written only on success.
  rec.length = static_cast<uint8_t>(chars);
  return WordFault::None;
}

const char* RecordDamage(const WordRecord& rec) {
  // Tested first, so that the loop reads no further than chars holds.
  if (rec.length > WordMaxLength) return "its length byte is above 14";
  const Tables& t = T();
  // Bytes beyond the length are not examined.
  for (int i = 0; i < rec.length; ++i) {
    const auto b = static_cast<unsigned char>(rec.chars[i]);
    if (IsControl(b >= 0x80 && b < 0xA0 ? t.high[b - 0x80] : static_cast<char32_t>(b)))
      return "it holds a control character";
  }
  return nullptr;
}

void AppendAnsiAsUtf8(std::string& out, const char* ansi, size_t n) {
  const Tables& t = T();
  for (size_t i = 0; i < n; ++i) {
    const auto& u = t.utf8[static_cast<unsigned char>(ansi[i])];
    // u[0] is the byte count, so each code-page byte appends its one to three UTF-8 bytes.
    out.append(&u[1], static_cast<size_t>(u[0]));
  }
}

unsigned char FoldAnsi(unsigned char c) {
  return T().fold[c];
}
