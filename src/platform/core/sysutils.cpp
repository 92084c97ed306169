/*
 * Numeric, integer-parsing, case and Windows-1252 helpers built on the C library and Qt.
 * StrToIntDef wraps StrToInt and turns its EConvertError into the default. LowerCase and SameText
 * share AsciiLower. AnsiToUtf8, Utf8ToAnsi and AnsiHasChar all go through the two table helpers,
 * so the byte-to-code-point mapping is kept in one place.
 */
#include "platform/core/sysutils.h"

#include <sys/stat.h>

#include <QList>
#include <QString>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(number) * numerator;
  int64_t den = denominator;
  int64_t num = product;
  // Moves the sign of the denominator onto the numerator so that den is positive below. A negative
  // int denominator cannot overflow here, since both values are already 64-bit.
  if (den < 0) {
    den = -den;
    num = -num;
  }
  const bool negative = num < 0;
  // Takes the magnitude without negating num directly, so no int64 value can overflow. Adding
  // den/2 before dividing rounds halves away from zero: MulDiv(5, 1, 2) gives (5+1)/2 = 3, and
  // MulDiv(-5, 1, 2) gives -3.
  const uint64_t mag =
      negative ? static_cast<uint64_t>(-(num + 1)) + 1 : static_cast<uint64_t>(num);
  const uint64_t q = (mag + static_cast<uint64_t>(den) / 2) / static_cast<uint64_t>(den);
  const int64_t result = negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
  // A quotient that does not fit in an int gives -1, the same value as a zero denominator.
  if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
    return -1;
  return static_cast<int>(result);
}

int64_t Round(double value) {
  // nearbyint follows the current floating-point rounding mode. Under the default mode 2.5 gives 2
  // and 3.5 gives 4.
  return static_cast<int64_t>(std::nearbyint(value));
}

int64_t Trunc(double value) {
  return static_cast<int64_t>(std::trunc(value));
}

int StrToIntDef(const std::string& s, int def) {
  try {
    return StrToInt(s);
  } catch (const EConvertError&) {
    return def;
  }
}

int StrToInt(const std::string& s) {
  const std::string bad = "'" + s + "' is not a valid integer value";
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size()) throw EConvertError(bad);
  bool negative = false;
  if (s[i] == '-' || s[i] == '+') negative = s[i++] == '-';
  int base = 10;
  // '$' or "0x"/"0X" after the optional sign switches to hex, so "-$10" gives -16. A prefix with
  // nothing after it, such as "0x", is rejected at the next check.
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == s.size()) throw EConvertError(bad);
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      throw EConvertError(bad);
    value = value * base + d;
    // Stops accumulating at INT_MAX + 1, so the int64 never overflows on long input. That one
    // extra value lets "-2147483648" parse, while "2147483648" is refused by the range check after
    // negation.
    if (value > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) throw EConvertError(bad);
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    throw EConvertError(bad);
  return static_cast<int>(value);
}

std::string IntToStr(int64_t value) {
  return std::to_string(value);
}

std::string UpperCase(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string AnsiUpperCase(const std::string& ansi) {
  std::string r = ansi;
  for (char& ch : r) {
    const auto c = static_cast<unsigned char>(ch);
    unsigned char u = c;
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
      u = static_cast<unsigned char>(c - 0x20);
    else if (c == 0x9A || c == 0x9C || c == 0x9E)  // š œ ž
      u = static_cast<unsigned char>(c - 0x10);
    else if (c == 0xFF)  // ÿ
      u = 0x9F;
    ch = static_cast<char>(u);
  }
  return r;
}

std::string LowerCase(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
  return r;
}

// Property and component look-ups call this for every candidate; it compares
// in place rather than lower-casing two copies.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(static_cast<unsigned char>(a[i])) !=
        AsciiLower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool AnsiSameText(const std::string& a, const std::string& b) {
  // QString::fromStdString decodes both arguments as UTF-8 before the comparison.
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the unassigned ones keep their C1 control.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char16_t Cp1252ToUnicode(unsigned char b) {
  // Bytes outside 0x80..0x9F map to the code point with the same number.
  return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
}

// The byte for a code point, or '?' when Windows-1252 has none.
char UnicodeToCp1252(uint c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // Searches the 32 high entries linearly; the entry at index i stands for byte 0x80 + i.
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string AnsiToUtf8(const std::string& ansi) {
  QString s;
  s.reserve(static_cast<qsizetype>(ansi.size()));
  // Every table entry lies in the basic plane, so each byte becomes exactly one QChar.
  for (char c : ansi) s += QChar(Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return s.toStdString();
}

std::string Utf8ToAnsi(const std::string& utf8) {
  // By code point, so a character outside the basic plane is one '?', not two.
  std::string out;
  for (uint c : QString::fromStdString(utf8).toUcs4()) out += UnicodeToCp1252(c);
  return out;
}

bool AnsiHasChar(char32_t c) {
  // '?' is tested first because UnicodeToCp1252 also returns '?' when a character is missing.
  return c == '?' || UnicodeToCp1252(static_cast<uint>(c)) != '?';
}

bool FileExists(const std::string& path) {
  struct stat st;
  // stat follows symbolic links. A directory, or any path stat cannot read, counts as absent.
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  // The measuring pass consumes ap, so the writing pass needs its own copy.
  va_copy(ap2, ap);
  const int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  // A negative length from a formatting error gives an empty string.
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  // The size + 1 lets vsnprintf write its terminating null into the string's own trailing null.
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, ap2);
  va_end(ap2);
  return out;
}
