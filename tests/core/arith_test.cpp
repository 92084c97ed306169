/*
 * Checks the integer and text helpers from sysutils, each against a table of cases, with the
 * failing input named in the message. MulDiv rounds halves away from zero and gives -1 for a zero
 * divisor or a result outside int. Round rounds halves to even and Trunc cuts toward zero, both
 * into int64_t. StrToIntDef parses strictly and falls back to a default. SameText folds ASCII case
 * only.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/sysutils.h"

TEST(Arithmetic, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    // want is n*num/den rounded with halves away from zero: 233*1000/1280 = 182.03 gives 182, and
    // 5*1/-2 = -2.5 gives -3. A zero den, or a quotient like -2000000000*3/2 = -3000000000 that
    // leaves int, gives -1.
    int n, num, den, want;
  } cases[] = {
      // halves, both signs, both sides of the fraction
      {1, 1, 2, 1},
      {-1, 1, 2, -1},
      {3, 1, 2, 2},
      {-3, 1, 2, -2},
      {5, 1, -2, -3},
      {-5, 1, -2, 3},
      {7, -1, 2, -4},
      // below and above a half
      {10, 1, 3, 3},
      {20, 1, 3, 7},
      {-20, 1, 3, -7},
      {8, 1000, 1280, 6},
      {233, 1000, 1280, 182},
      {0, 5, 7, 0},
      // zero denominator
      {5, 1, 0, -1},
      {0, 0, 0, -1},
      // products beyond 32 bits
      {100000, 100000, 100000, 100000},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, 3, 4, 1610612735},
      {INT_MIN, 1, 1, INT_MIN},
      {-2000000000, 3, 2, -1},  // quotient beyond 32 bits
      {INT_MIN, -1, 1, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.want) << c.n << "*" << c.num << "/" << c.den;
}

TEST(Arithmetic, RoundHalvesToEvenAndTruncGoesTowardZero) {
  struct Case {
    double v;
    // round sends halves to the even neighbour, so 0.5 and -0.5 give 0 and 2.5 gives 2. trunc
    // drops the fraction toward zero, so -0.99 gives 0. Both carry values past 32 bits, such as
    // 3e9.
    int64_t round, trunc;
  } cases[] = {
      {0.5, 0, 0},
      {1.5, 2, 1},
      {2.5, 2, 2},
      {3.5, 4, 3},
      {-0.5, 0, 0},
      {-1.5, -2, -1},
      {-2.5, -2, -2},
      {2.4999, 2, 2},
      {2.6, 3, 2},
      {-2.6, -3, -2},
      {0.0, 0, 0},
      {-0.99, -1, 0},
      {3e9 + 0.5, 3000000000, 3000000000},
      {-3e9 - 0.7, -3000000001, -3000000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.v), c.round) << "Round(" << c.v << ")";
    EXPECT_EQ(Trunc(c.v), c.trunc) << "Trunc(" << c.v << ")";
  }
}

TEST(Arithmetic, StrToIntDefFallsBackOnAnythingNotAnInteger) {
  struct Case {
    const char* s;
    // want is the default 42 for empty text, trailing characters, a lone sign, exponent notation
    // and anything outside int. A leading space, a sign, and the $ and 0x hex prefixes are
    // accepted.
    int want;
  } cases[] = {
      {"abc", 42},
      {"", 42},
      {" 7", 7},
      {"-3", -3},
      {"+5", 5},
      {"7 ", 42},
      {"-", 42},
      {"1e3", 42},
      {"12abc", 42},
      {"$1F", 31},
      {"0x10", 16},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", 42},
      {"-2147483649", 42},
      {"99999999999999999999", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntDef(c.s, 42), c.want) << '"' << c.s << '"';
  EXPECT_THROW(StrToInt("abc"), EConvertError);
}

TEST(Text, SameTextIgnoresAsciiCaseOnly) {
  struct Case {
    const char *a, *b;
    bool same;
  };
  const Case cases[] = {
      {"Caption", "caption", true},
      {"FONT.NAME", "font.name", true},
      {"", "", true},
      {"Left", "Lefts", false},
      {"Top", "Tip", false},
      {"a", "", false},
      {"\xC9t\xE9", "\xE9t\xE9", false},  // Windows-1252 letters are not folded
      {"[", "{", false},                  // nor are the characters next to the letters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
    // Both argument orders are checked, so a comparison that folds only one side cannot pass. '['
    // and '{' differ by the same bit as upper and lower case letters, so a fold that just flips
    // that bit would wrongly match them.
    EXPECT_EQ(SameText(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}
