#pragma once
// Exceptions and small arithmetic helpers shared by every layer.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  void SetMessage(const std::string& m) { message_ = m; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Silent exception: the application's error funnel swallows it without a box.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};

class EInOutError : public Exception {
 public:
  EInOutError(std::string message, int errorCode)
      : Exception(std::move(message)), ErrorCode(errorCode) {}
  int ErrorCode;
};

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// Holds a variable at a value for one scope and puts its old value back on the
// way out, whether by return or by exception. Counters nest with it too:
// TFlagGuard<int> depth(depth_, depth_ + 1).
template <class T>
class TFlagGuard {
 public:
  TFlagGuard(T& variable, T value) : variable_(variable), old_(std::move(variable)) {
    variable_ = std::move(value);
  }
  ~TFlagGuard() { variable_ = std::move(old_); }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

 private:
  T& variable_;
  T old_;
};

// The largest coordinate or size a layout or a setter may give a control or a
// font: far beyond any screen, and small enough that sums of a few thousand of
// them still fit in 32 bits.
constexpr int MaxCoord = 100000;
constexpr int MaxFontHeight = 4096;
inline int ClampInt(int64_t v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : static_cast<int>(v);
}
inline int ClampCoord(int64_t v) {
  return ClampInt(v, -MaxCoord, MaxCoord);
}

// Windows rule: 64-bit product, rounded to nearest with halves away from zero;
// a zero denominator gives -1.
int MulDiv(int number, int numerator, int denominator);
// Nearest integer, halves to even (the FPU's default rounding).
int64_t Round(double value);
// Toward zero.
int64_t Trunc(double value);

int StrToIntDef(const std::string& s, int def);
int StrToInt(const std::string& s);  // EConvertError on bad input
std::string IntToStr(int64_t value);
// ASCII-only upper-casing: a..z become A..Z, every other byte is unchanged.
std::string UpperCase(const std::string& s);
std::string LowerCase(const std::string& s);
// Upper-casing of Windows-1252 text, byte for byte: a..z, the accented
// letters à..þ (not ÷), and š, œ, ž, ÿ. ß and µ have no capital of one byte
// and stay as they are.
std::string AnsiUpperCase(const std::string& ansi);
// The one case rule of LowerCase and SameText, for a byte at a time.
inline unsigned char AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
bool SameText(const std::string& a, const std::string& b);  // ASCII case-insensitive
// Case-insensitive for every letter, as a list box's exact-match search is.
bool AnsiSameText(const std::string& a, const std::string& b);
// Files hold one byte per character in the ANSI code page, Windows-1252; the
// program's texts are UTF-8. These two are the only conversions between them.
// Every byte converts, the five 1252 leaves unassigned to the C1 controls of
// the same number, so any file reads and writes back unchanged.
std::string AnsiToUtf8(const std::string& ansi);
// A character Windows-1252 lacks becomes '?'; one output byte per character.
std::string Utf8ToAnsi(const std::string& utf8);
// Windows-1252 has a byte for this code point.
bool AnsiHasChar(char32_t c);
bool FileExists(const std::string& path);
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
