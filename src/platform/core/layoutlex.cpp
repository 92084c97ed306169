/*
 * Turns layout text into tokens in one forward pass and quotes strings for the writer. Lexer keeps
 * a read position and a line counter. Run skips blanks, picks the token kind from its first
 * character, and hands numbers and strings to their own readers. Every failure goes through Fail,
 * which raises EReadError tagged with the current line. QuoteLayoutString writes strings back in
 * the quoted-piece and #code form that String reads.
 */
#include "platform/core/layoutlex.h"

#include "platform/core/sysutils.h"

namespace {

// Checked after every digit, so v never overflows int64; $FFFFFFFF passes, while $100000000 fails
// at its ninth digit.
constexpr int64_t kMaxLiteral = 0xFFFFFFFFLL;  // wide enough for $80000000-style colours

bool IsAlpha(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHex(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Setting bit 0x20 lowercases a letter, so 'B' and 'b' both give 11; a decimal digit gives its own
// value.
int HexVal(char c) {
  return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}

[[noreturn]] void Fail(int line, const std::string& problem) {
  throw EReadError("Line " + IntToStr(line) + ": " + problem);
}

// Picks a 1 to 4 byte form by range; for example 0xE9 gives C3 A9. Callers keep cp at or below
// 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

class Lexer {
 public:
  explicit Lexer(const std::string& text) : s_(text) {}

  // Each token takes the line where it starts, after blanks; text that ends still yields a final
  // End token.
  std::vector<TLayoutTok> Run() {
    std::vector<TLayoutTok> out;
    for (;;) {
      SkipBlanks();
      TLayoutTok t;
      t.Line = line_;
      if (i_ >= s_.size()) {
        out.push_back(t);
        return out;
      }
      const char c = s_[i_];
      if (IsAlpha(c)) {
        t.Kind = TLayoutToken::Ident;
        const size_t start = i_;
        while (i_ < s_.size() && (IsAlpha(s_[i_]) || IsDigit(s_[i_]))) ++i_;
        t.Text = s_.substr(start, i_ - start);
      } else if (IsDigit(c) || c == '$' ||
                 (c == '-' && i_ + 1 < s_.size() && (IsDigit(s_[i_ + 1]) || s_[i_ + 1] == '$'))) {
        t.Kind = TLayoutToken::Integer;
        t.Value = Number();
      } else if (c == '\'' || c == '#') {
        t.Kind = TLayoutToken::String;
        t.Text = String();
      } else if (std::string("=:.,()[]<>+").find(c) != std::string::npos) {
        t.Kind = TLayoutToken::Symbol;
        t.Text = std::string(1, c);
        ++i_;
      } else {
        // Read as unsigned char, so a byte above 127 is reported as 128 to 255, not as a negative
        // code.
        const unsigned code = static_cast<unsigned char>(c);
        Fail(line_, "unexpected character #" + IntToStr(code));
      }
      out.push_back(std::move(t));
    }
  }

 private:
  // Newlines are counted only here, so line_ stays right for every token and error.
  void SkipBlanks() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++i_;
    }
  }

  // Called only where Run saw a digit, $, or a minus before one; "-$1F" gives -31.
  int64_t Number() {
    bool negative = false;
    if (s_[i_] == '-') {
      negative = true;
      ++i_;
    }
    int64_t v = 0;
    size_t digits = 0;
    if (s_[i_] == '$') {
      ++i_;
      for (; i_ < s_.size() && IsHex(s_[i_]); ++i_, ++digits) {
        v = v * 16 + HexVal(s_[i_]);
        if (v > kMaxLiteral) Fail(line_, "number out of range");
      }
    } else {
      for (; i_ < s_.size() && IsDigit(s_[i_]); ++i_, ++digits) {
        v = v * 10 + (s_[i_] - '0');
        if (v > kMaxLiteral) Fail(line_, "number out of range");
      }
    }
    if (digits == 0) Fail(line_, "digits expected");
    // "12abc" or "$1G" fails here instead of splitting into a number and an identifier.
    if (i_ < s_.size() && (IsAlpha(s_[i_]) || IsDigit(s_[i_]))) Fail(line_, "invalid number");
    return negative ? -v : v;
  }

  // Joins pieces that touch with no blank between them: 'ab'#13#10'c' becomes ab, CR, LF, c.
  std::string String() {
    std::string out;
    while (i_ < s_.size() && (s_[i_] == '\'' || s_[i_] == '#')) {
      if (s_[i_] == '\'') {
        ++i_;
        for (;;) {
          // A quoted piece cannot run past its line.
          if (i_ >= s_.size() || s_[i_] == '\n' || s_[i_] == '\r')
            Fail(line_, "unterminated string");
          if (s_[i_] == '\'') {
            // A doubled quote stands for one, so 'it''s' reads as it's.
            if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
              out += '\'';
              i_ += 2;
              continue;
            }
            ++i_;
            break;
          }
          out += s_[i_++];
        }
      } else {
        ++i_;
        const bool hex = i_ < s_.size() && s_[i_] == '$';
        if (hex) ++i_;
        uint32_t code = 0;
        size_t digits = 0;
        for (; i_ < s_.size() && (hex ? IsHex(s_[i_]) : IsDigit(s_[i_])); ++i_, ++digits) {
          // HexVal also serves decimal digits, since it returns c - '0' for them; the range check
          // after each digit keeps code from overflowing.
          code = code * (hex ? 16 : 10) + static_cast<uint32_t>(HexVal(s_[i_]));
          if (code > 0x10FFFF) Fail(line_, "character code out of range");
        }
        if (digits == 0) Fail(line_, "character code expected after #");
        AppendUtf8(out, code);
      }
    }
    return out;
  }

  const std::string& s_;
  size_t i_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<TLayoutTok> TokenizeLayout(const std::string& text) {
  return Lexer(text).Run();
}

// Bytes of 128 and up stay inside quotes unchanged, so UTF-8 text passes through; "a", tab, "b"
// becomes 'a'#9'b'.
std::string QuoteLayoutString(const std::string& s) {
  if (s.empty()) return "''";
  std::string out;
  bool open = false;
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127) {
      if (open) out += '\'';
      open = false;
      out += '#' + IntToStr(c);
    } else {
      if (!open) out += '\'';
      open = true;
      out += ch;
      if (ch == '\'') out += '\'';
    }
  }
  if (open) out += '\'';
  return out;
}
