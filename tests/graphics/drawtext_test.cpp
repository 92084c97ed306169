// Measuring and drawing text the way the Windows call does.
#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"

namespace {

// Pairs DrawText's return value with the rectangle it rewrote, so each test can check both and
// compare them.
struct Measured {
  int returned;
  TRect rect;
};

// Adds DT_CALCRECT, so DrawText only measures and writes the extent into m.rect, which starts as
// start. A count of -1 measures the whole string; a positive count measures that many bytes.
Measured Measure(TCanvas& c, const std::string& text, TRect start, unsigned format,
                 int count = -1) {
  Measured m{0, start};
  m.returned = DrawText(&c, text, count, &m.rect, format | DT_CALCRECT);
  return m;
}

const std::string kSentence = "The quick brown fox jumps over the lazy dog again and again";

TEST(DrawTextTest, SingleLineExtentGrowsWithFontSizeAndLength) {
  TCanvas canvas;
  int lastWidth = 0, lastHeight = 0;
  // Negative heights are character heights in pixels, so -29 is the largest font here and each
  // step must give a wider and taller extent.
  for (int height : {-11, -13, -24, -29}) {
    canvas.Font()->SetHeight(height);
    const Measured m = Measure(canvas, "Guess a letter", Rect(5, 7, 6, 8), DT_SINGLELINE);
    EXPECT_EQ(m.rect.Left, 5);
    EXPECT_EQ(m.rect.Top, 7);
    EXPECT_EQ(m.returned, m.rect.Height()) << height;
    EXPECT_GE(m.returned, -height) << "a line is at least the character height";
    EXPECT_GT(m.rect.Width(), lastWidth) << height;
    EXPECT_GT(m.rect.Height(), lastHeight) << height;
    lastWidth = m.rect.Width();
    lastHeight = m.rect.Height();
  }

  // Resets to one size, so the second loop varies only the text length.
  canvas.Font()->SetHeight(-11);
  lastWidth = lastHeight = 0;
  for (const char* text : {"X", "XX", "XXXXX", "XXXXXXXXXXXX"}) {
    const Measured m = Measure(canvas, text, Rect(0, 0, 0, 0), DT_SINGLELINE);
    EXPECT_GT(m.rect.Right, lastWidth) << text;
    // On the first pass lastHeight is 0 and the check compares returned with itself; after that,
    // every length must give the same height as the first.
    EXPECT_EQ(m.returned, lastHeight ? lastHeight : m.returned) << "height depends on the font";
    lastHeight = m.returned;
    lastWidth = m.rect.Right;
  }
}

TEST(DrawTextTest, BoldTextIsWider) {
  TCanvas canvas;
  canvas.Font()->SetName("Arial");
  canvas.Font()->SetHeight(-16);
  const int plain = Measure(canvas, "hangman words", Rect(0, 0, 0, 0), DT_SINGLELINE).rect.Right;
  canvas.Font()->SetStyle(1u << fsBold);
  EXPECT_GT(Measure(canvas, "hangman words", Rect(0, 0, 0, 0), DT_SINGLELINE).rect.Right, plain);
}

TEST(DrawTextTest, CountLimitsTheMeasuredBytes) {
  TCanvas canvas;
  const Measured part = Measure(canvas, "Hello world", Rect(0, 0, 0, 0), DT_SINGLELINE, 5);
  const Measured word = Measure(canvas, "Hello", Rect(0, 0, 0, 0), DT_SINGLELINE);
  EXPECT_EQ(part.rect, word.rect);
  const Measured all = Measure(canvas, "Hello world", Rect(0, 0, 0, 0), DT_SINGLELINE, 500);
  EXPECT_GT(all.rect.Right, word.rect.Right);
}

TEST(DrawTextTest, WrappedHeightGrowsAsTheWidthShrinks) {
  TCanvas canvas;
  const int line = Measure(canvas, "X", Rect(0, 0, 0, 0), DT_SINGLELINE).returned;
  int lastHeight = 0;
  for (int width : {2000, 200, 100, 60}) {
    // The start rectangle is one pixel tall. DT_CALCRECT replaces its bottom with the wrapped
    // text's height and keeps left 3 and right 3 + width.
    const Measured m = Measure(canvas, kSentence, Rect(3, 4, 3 + width, 5), DT_WORDBREAK);
    EXPECT_EQ(m.rect.Right, 3 + width) << "every word fits, so the width stays";
    EXPECT_EQ(m.returned, m.rect.Height());
    // For example, three wrapped lines of an 15-pixel line must return 45, with no extra leading
    // between lines.
    EXPECT_EQ(m.returned % line, 0) << "lines stack at the single-line height";
    if (width == 2000) {
      EXPECT_LT(m.returned, 2 * line) << "one line when there is room";
    } else {
      EXPECT_GT(m.returned, lastHeight) << width;
    }
    lastHeight = m.returned;
  }

  // A word that does not fit widens the rectangle instead of being split.
  const Measured m = Measure(canvas, "Unbreakablewordhere", Rect(0, 0, 10, 0), DT_WORDBREAK);
  EXPECT_GT(m.rect.Right, 10);
  EXPECT_LT(m.returned, 2 * line);
}

TEST(DrawTextTest, EmptyTextStillHasALineHeight) {
  TCanvas canvas;
  const int line = Measure(canvas, "X", Rect(0, 0, 0, 0), DT_SINGLELINE).returned;
  // Both formats must report one line's height for an empty string.
  for (unsigned format : {DT_SINGLELINE, DT_WORDBREAK}) {
    const Measured m = Measure(canvas, "", Rect(0, 0, 50, 0), format);
    EXPECT_EQ(m.returned, line) << format;
    EXPECT_EQ(m.rect.Bottom, line) << format;
  }
  // Single-line measuring shrinks the right edge to the text's width, 0 here, even though the
  // start rectangle was 50 wide.
  EXPECT_EQ(Measure(canvas, "", Rect(0, 0, 50, 0), DT_SINGLELINE).rect.Right, 0);
}

TEST(DrawTextTest, AmpersandsMarkMnemonicsUnlessTold) {
  TCanvas canvas;
  // With a zero start rectangle, the returned Right is the text's width.
  auto width = [&](const std::string& s, unsigned extra = 0) {
    return Measure(canvas, s, Rect(0, 0, 0, 0), DT_SINGLELINE | extra).rect.Right;
  };
  EXPECT_EQ(width("&File"), width("File"));
  EXPECT_EQ(width("Salt && pepper"), width("Salt & pepper", DT_NOPREFIX));
  // Without DT_NOPREFIX the lone ampersand is a prefix, so it is not measured, and the string
  // comes out narrower.
  EXPECT_LT(width("Salt & pepper"), width("Salt & pepper", DT_NOPREFIX));
  EXPECT_GT(width("&File", DT_NOPREFIX), width("File"));
}

TEST(DrawTextTest, WithoutCalcRectItDrawsAndLeavesTheRect) {
  TBitmap bmp;
  bmp.SetSize(100, 30);
  TCanvas* canvas = bmp.Canvas();
  canvas->Font()->SetColor(clBlack);
  canvas->Font()->SetHeight(-16);
  // A copy of the untouched image, taken before drawing, to compare pixels against.
  const QImage blank = bmp.Image().copy();
  int changes = 0;
  // Counts the bitmap's change notifications so the draw can be checked to fire exactly one.
  bmp.OnChange = [&](TObject*) { ++changes; };

  TRect r = Rect(0, 0, 100, 30);
  const int h = DrawText(canvas, "Hangman", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // Without DT_CALCRECT the rectangle is only read for layout and comes back unchanged.
  EXPECT_EQ(r, Rect(0, 0, 100, 30));
  EXPECT_GT(h, 0);
  EXPECT_NE(bmp.Image(), blank);
  // One DrawText call notifies once, however many glyphs it paints.
  EXPECT_EQ(changes, 1);
  // Centred: the left-most column stays clear.
  for (int y = 0; y < 30; ++y) EXPECT_EQ(bmp.Image().pixel(0, y), blank.pixel(0, y));
}

}  // namespace
