// The drawn pictures: stated size, transparent background, and a real picture.
#include <gtest/gtest.h>

#include <QColor>
#include <cstdlib>
#include <functional>
#include <vector>

#include "ui/artwork.h"

TEST(Artwork, EachPictureHasItsSizeATransparentBackgroundAndVisibleContent) {
  struct Case {
    const char* name;
    std::function<QImage()> draw;
    QSize size;
  };
  const Case cases[] = {
      {"ProgramIconImage", ProgramIconImage, {32, 32}},
      {"BlankPageImage", BlankPageImage, {16, 16}},
      {"OpenBookImage", OpenBookImage, {24, 22}},
      {"HelpPointerImage", HelpPointerImage, {16, 16}},
      {"QuestionMarkGlyph", QuestionMarkGlyph, {18, 18}},
      {"CheckMarkGlyph", CheckMarkGlyph, {16, 16}},
      {"StopSignImage", StopSignImage, {16, 16}},
      {"FloppyDiskImage", FloppyDiskImage, {16, 16}},
      {"BlackCrossImage", BlackCrossImage, {16, 16}},
      {"LeftArrowImage", LeftArrowImage, {16, 16}},
      {"RightArrowImage", RightArrowImage, {16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = c.draw();
    EXPECT_EQ(image.size(), c.size);
    EXPECT_TRUE(image.hasAlphaChannel());
    int opaque = 0, transparent = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb px = image.pixel(x, y);
        if (qAlpha(px) == 0) ++transparent;
        if (qAlpha(px) == 255) ++opaque;
      }
    const int area = image.width() * image.height();
    EXPECT_GT(opaque, area / 10) << "hardly anything drawn";
    EXPECT_GT(transparent, 0) << "no transparent background";
  }
}

TEST(Artwork, ArrowsPointTheirOwnWay) {
  // An arrow's tail ends in the full width of its shaft, its tip in a point:
  // the outermost inked column on the tip side holds less ink.
  const auto tipIsOnTheRight = [](const QImage& image) {
    const auto columnInk = [&image](int x) {
      int ink = 0;
      for (int y = 0; y < image.height(); ++y) ink += qAlpha(image.pixel(x, y));
      return ink;
    };
    int first = 0, last = image.width() - 1;
    while (first < last && columnInk(first) == 0) ++first;
    while (last > first && columnInk(last) == 0) --last;
    return columnInk(last) < columnInk(first);
  };
  EXPECT_TRUE(tipIsOnTheRight(RightArrowImage()));
  EXPECT_FALSE(tipIsOnTheRight(LeftArrowImage()));
}

// Every theme size is rendered from the one scalable drawing: the same
// picture at each size, and drawn at that size rather than blown up from a
// small one, which would leave every block of pixels one flat colour.
TEST(Artwork, ProgramIconAtEveryThemeSizeIsTheSamePictureDrawnSharp) {
  auto argb = [](const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); };
  const QImage largest = argb(ProgramIconAtSize(256));
  EXPECT_EQ(argb(ProgramIconImage()), argb(ProgramIconAtSize(32)));
  int count = 0;
  const int* sizes = ProgramIconSizes(&count);
  ASSERT_EQ(std::vector<int>(sizes, sizes + count),
            (std::vector<int>{16, 22, 32, 48, 64, 128, 256}));
  for (int i = 0; i < count; ++i) {
    const int size = sizes[i];
    SCOPED_TRACE(size);
    const QImage icon = argb(ProgramIconAtSize(size));
    ASSERT_EQ(icon.size(), QSize(size, size));
    // Close to the largest rendering brought down to that size; a shifted,
    // cropped, blank or other picture is far from it.
    const QImage ref =
        argb(largest.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    double diff = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const QColor a = icon.pixelColor(x, y), b = ref.pixelColor(x, y);
        diff += std::abs(a.alpha() - b.alpha()) + std::abs(a.red() - b.red()) +
                std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
      }
    EXPECT_LT(diff / (size * size * 4), 12.0);
    // Blocks of 8 x 8 pixels at 256 (4 x 4 at 128) that hold more than one
    // colour: a 32-pixel drawing blown up has none.
    if (size < 128) continue;
    const int block = size / 32;
    int mixed = 0;
    for (int by = 0; by < size; by += block)
      for (int bx = 0; bx < size; bx += block) {
        const QRgb first = icon.pixel(bx, by);
        bool same = true;
        for (int y = by; y < by + block && same; ++y)
          for (int x = bx; x < bx + block && same; ++x) same = icon.pixel(x, y) == first;
        mixed += same ? 0 : 1;
      }
    EXPECT_GT(mixed, 32 * 32 / 20);
  }
}

// The Guess button's glyph is drawn large as its master, for enlarged
// windows and dense screens: the same picture, brought down to 18 x 18, as
// the one drawn at that size, and as see-through around it.
TEST(Artwork, QuestionMarkMasterIsTheGlyphDrawnLarger) {
  const QImage glyph = QuestionMarkGlyph().convertToFormat(QImage::Format_ARGB32);
  const QImage master = QuestionMarkGlyphAt(kGlyphMasterScale);
  ASSERT_EQ(master.size(), QSize(18, 18) * kGlyphMasterScale);
  EXPECT_EQ(qAlpha(master.pixel(0, master.height() - 1)), 0);
  const QImage down = master.scaled(18, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32);
  double diff = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 18; ++x) {
      const QColor a = down.pixelColor(x, y), b = glyph.pixelColor(x, y);
      diff += std::abs(a.alpha() - b.alpha()) + std::abs(a.red() - b.red()) +
              std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
  EXPECT_LT(diff / (18 * 18 * 4), 12.0);
}
