#include <gtest/gtest.h>

#include "platform/core/sysutils.h"

TEST(Arithmetic, MulDivRoundsHalvesAwayFromZero) {
  struct Case { int n, num, den, want; } cases[] = {
      {1, 1, 2, 1},   {-1, 1, 2, -1},  {3, 1, 2, 2},     {-3, 1, 2, -2},
      {10, 1, 3, 3},  {5, 1, 0, -1},   {100000, 100000, 100000, 100000},
      {8, 1000, 1280, 6}, {233, 1000, 1280, 182}, {7, -1, 2, -4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.want) << c.n << "*" << c.num << "/" << c.den;
}
