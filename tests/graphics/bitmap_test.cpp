// Bitmaps, canvases and pictures: resizing, copying, stretching, loading.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>

#include "platform/graphics/graphics.h"
#include "support/fixtures.h"

namespace {

QRgb Pixel(const TBitmap& b, int x, int y) {
  return b.Image().pixel(x, y) & 0xFFFFFFu;
}
constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;

void Fill(TBitmap& b, const TRect& r, TColor c) {
  b.Canvas()->SetBrushColor(c);
  b.Canvas()->FillRect(r);
}

// Left half red, right half blue.
void MakeHalves(TBitmap& b, int w, int h) {
  b.SetSize(w, h);
  Fill(b, Rect(0, 0, w / 2, h), clRed);
  Fill(b, Rect(w / 2, 0, w, h), clBlue);
}

// One-pixel black and white checks: any resampling destroys them.
void MakeChecks(TBitmap& b, int w, int h) {
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.ImageRef().setPixel(x, y, (x + y) % 2 ? 0xFF000000 : 0xFFFFFFFF);
}

TEST(BitmapTest, ResizingKeepsTheTopLeftAndWhitensNewArea) {
  TBitmap b;
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.SetSize(4, 4);
  Fill(b, Rect(0, 0, 4, 4), clRed);
  changes = 0;

  b.SetWidth(8);
  b.SetHeight(6);
  EXPECT_EQ(b.Width(), 8);
  EXPECT_EQ(b.Height(), 6);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Pixel(b, 3, 3), kRed);
  EXPECT_EQ(Pixel(b, 4, 0), kWhite);
  EXPECT_EQ(Pixel(b, 0, 4), kWhite);

  b.SetWidth(8);  // unchanged: no notification
  EXPECT_EQ(changes, 2);

  b.SetSize(2, 2);
  b.SetSize(4, 4);
  TBitmap copy;
  copy.Assign(&b);  // taken before anything has read the resized pixels
  for (const TBitmap* seen : {&copy, &b}) {
    EXPECT_EQ(Pixel(*seen, 1, 1), kRed);
    EXPECT_EQ(Pixel(*seen, 3, 3), kWhite) << "cropped content must not come back";
  }
}

TEST(BitmapTest, SidesCanBeSetOneAtATimeFromEmpty) {
  // A new bitmap gets its height first and its width second.
  TBitmap b;
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Canvas()->ClipRect(), Rect(0, 0, 0, 0));
  b.SetHeight(16);
  EXPECT_EQ(b.Height(), 16);
  EXPECT_TRUE(b.Empty());
  b.SetWidth(32);
  EXPECT_EQ(b.Width(), 32);
  EXPECT_EQ(b.Height(), 16);
  EXPECT_FALSE(b.Empty());
  EXPECT_EQ(b.Canvas()->ClipRect(), Rect(0, 0, 32, 16));
  EXPECT_EQ(Pixel(b, 31, 15), kWhite);

  TCanvas loose;
  EXPECT_EQ(loose.ClipRect(), Rect(0, 0, 0, 0));
}

TEST(BitmapTest, AssignMakesAnIndependentCopy) {
  TBitmap src;
  MakeHalves(src, 16, 16);
  src.SetTransparent(true);
  TBitmap copy;
  int changes = 0;
  copy.OnChange = [&](TObject*) { ++changes; };
  copy.Assign(&src);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(copy.Image(), src.Image());
  EXPECT_TRUE(copy.Transparent());

  Fill(src, Rect(0, 0, 16, 16), clBlack);
  EXPECT_EQ(Pixel(copy, 0, 0), kRed);
  EXPECT_EQ(Pixel(copy, 15, 0), kBlue);

  // The other way round, through a stretch that writes into the pixels in place.
  TBitmap again;
  again.Assign(&copy);
  TBitmap white;
  white.SetSize(4, 4);
  again.Canvas()->StretchDraw(again.Canvas()->ClipRect(), &white);
  EXPECT_EQ(Pixel(again, 0, 0), kWhite);
  EXPECT_EQ(Pixel(copy, 0, 0), kRed);

  TFont notABitmap;
  EXPECT_THROW(copy.Assign(&notABitmap), EConvertError);
}

TEST(BitmapTest, StretchDrawScalesTheWholeSourceIntoTheRect) {
  TBitmap glyph;
  MakeHalves(glyph, 16, 16);
  TBitmap wide;
  int changes = 0;
  wide.OnChange = [&](TObject*) { ++changes; };
  wide.SetHeight(16);
  wide.SetWidth(32);
  changes = 0;
  wide.Canvas()->SetCopyMode(cmSrcCopy);
  wide.Canvas()->StretchDraw(wide.Canvas()->ClipRect(), &glyph);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Pixel(wide, 1, 8), kRed);
  EXPECT_EQ(Pixel(wide, 14, 0), kRed);
  EXPECT_EQ(Pixel(wide, 17, 15), kBlue);
  EXPECT_EQ(Pixel(wide, 31, 8), kBlue);

  // And back into a 16 x 16 target.
  TBitmap back;
  back.SetSize(16, 16);
  back.Canvas()->StretchDraw(back.Canvas()->ClipRect(), &wide);
  EXPECT_EQ(Pixel(back, 0, 0), kRed);
  EXPECT_EQ(Pixel(back, 6, 8), kRed);
  EXPECT_EQ(Pixel(back, 9, 8), kBlue);
  EXPECT_EQ(Pixel(back, 15, 15), kBlue);
}

TEST(BitmapTest, RedrawingFromASavedCopyLosesNothing) {
  TBitmap glyph;
  MakeChecks(glyph, 16, 16);
  TBitmap saved;
  saved.Assign(&glyph);

  glyph.SetSize(8, 8);
  glyph.Canvas()->StretchDraw(glyph.Canvas()->ClipRect(), &saved);
  EXPECT_NE(glyph.Image().copy(0, 0, 8, 8), saved.Image().copy(0, 0, 8, 8));

  glyph.SetSize(16, 16);
  glyph.Canvas()->StretchDraw(glyph.Canvas()->ClipRect(), &saved);
  EXPECT_EQ(glyph.Image(), saved.Image());

  // Stretching a bitmap into itself is allowed and uses its old pixels.
  glyph.Canvas()->StretchDraw(Rect(0, 0, 8, 16), &glyph);
  EXPECT_EQ(glyph.Width(), 16);
}

TEST(BitmapTest, StretchDrawReplacesPixelsInsteadOfBlending) {
  TBitmap clear;
  clear.SetImage([] {
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
  }());
  TBitmap target;
  target.SetImage([] {
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::red);
    return img;
  }());
  target.Canvas()->StretchDraw(Rect(0, 0, 4, 8), &clear);
  EXPECT_EQ(qAlpha(target.Image().pixel(1, 1)), 0);
  EXPECT_EQ(target.Image().pixel(6, 6), QColor(Qt::red).rgba());
}

// A stretched glyph is drawn later with its bottom-left colour as the
// transparent one: a stretch that invents colours leaves a visible fringe of
// near-matches around the glyph.
TEST(BitmapTest, StretchDrawInventsNoColours) {
  TBitmap glyph;
  MakeChecks(glyph, 16, 16);
  Fill(glyph, Rect(4, 4, 12, 12), clRed);
  const std::set<QRgb> source = [&] {
    std::set<QRgb> colours;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) colours.insert(Pixel(glyph, x, y));
    return colours;
  }();
  const struct { int width, height; } sizes[] = {{24, 24}, {8, 8}, {40, 10}, {17, 31}};
  for (const auto& size : sizes) {
    TBitmap target;
    target.SetSize(size.width, size.height);
    target.Canvas()->StretchDraw(target.Canvas()->ClipRect(), &glyph);
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x)
        ASSERT_TRUE(source.count(Pixel(target, x, y)))
            << size.width << "x" << size.height << " at " << x << "," << y << ": " << std::hex
            << Pixel(target, x, y);
  }
}

TEST(BitmapTest, DrawHonoursTheTransparentColour) {
  TBitmap glyph;
  glyph.SetSize(4, 4);
  Fill(glyph, Rect(0, 0, 4, 4), clBlack);  // bottom-left colour: the background
  Fill(glyph, Rect(1, 1, 3, 3), clRed);
  TBitmap target;
  target.SetSize(8, 8);
  Fill(target, Rect(0, 0, 8, 8), clBlue);

  target.Canvas()->Draw(2, 2, &glyph);
  EXPECT_EQ(Pixel(target, 2, 2), kBlack);
  glyph.SetTransparent(true);
  Fill(target, Rect(0, 0, 8, 8), clBlue);
  target.Canvas()->Draw(2, 2, &glyph);
  EXPECT_EQ(Pixel(target, 2, 2), kBlue);
  EXPECT_EQ(Pixel(target, 3, 3), kRed);
}

class PictureFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return dir_.filePath(name).toStdString(); }
  std::string WriteFile(const char* name, const QByteArray& bytes) const {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return PathOf(name);
  }
  std::string WriteBitmap(const char* name, int w, int h) const {
    TBitmap b;
    MakeHalves(b, w, h);
    b.SaveToFile(PathOf(name));
    return PathOf(name);
  }
  QTemporaryDir dir_;
};

TEST_F(PictureFileTest, BitmapSurvivesSaveAndLoad) {
  TBitmap b;
  MakeHalves(b, 20, 10);
  b.SaveToFile(PathOf("halves.bmp"));
  TBitmap loaded;
  loaded.LoadFromFile(PathOf("halves.bmp"));
  EXPECT_EQ(loaded.Width(), 20);
  EXPECT_EQ(loaded.Height(), 10);
  EXPECT_EQ(Pixel(loaded, 0, 0), kRed);
  EXPECT_EQ(Pixel(loaded, 19, 9), kBlue);
  // What was loaded can be painted on.
  Fill(loaded, Rect(0, 0, 1, 1), clWhite);
  EXPECT_EQ(Pixel(loaded, 0, 0), kWhite);
}

// Our reader of 24-bit files against Qt's: every width pads its rows
// differently, and the last pixel of the file ends exactly at its end.
TEST_F(PictureFileTest, LoadedPixelsMatchQtsOwnReader) {
  for (int width : {1, 2, 3, 4, 5, 7, 33}) {
    SCOPED_TRACE(width);
    QImage source(width, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x)
        source.setPixel(x, y, qRgb(x * 37 % 256, y * 91 + 3, 200 - x));
    const QString name = QStringLiteral("w%1.bmp").arg(width);
    ASSERT_TRUE(source.convertToFormat(QImage::Format_RGB888).save(dir_.filePath(name), "BMP"));
    QFile written(dir_.filePath(name));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    ASSERT_EQ(bytes.at(28), 24) << "not the 24-bit layout our reader decodes";
    // The same pixels again, stored further into the file than its header reaches.
    const auto offset = static_cast<uchar>(bytes.at(10));
    QByteArray gapped = bytes.left(offset) + QByteArray(300, '\0') + bytes.mid(offset);
    const int moved = offset + 300;
    gapped[10] = static_cast<char>(moved & 0xFF);
    gapped[11] = static_cast<char>(moved >> 8);
    const std::string far = WriteFile("far.bmp", gapped);
    const QImage qts(dir_.filePath(name), "BMP");
    for (const std::string& path : {dir_.filePath(name).toStdString(), far}) {
      TBitmap ours;
      ours.LoadFromFile(path);
      ASSERT_EQ(ours.Image().size(), qts.size()) << path;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(ours.Image().pixel(x, y), qts.pixel(x, y)) << path << " " << x << "," << y;
    }
  }
}

TEST_F(PictureFileTest, LoadFromFileReportsWhatWentWrong) {
  const std::string valid = WriteBitmap("real.bmp", 6, 6);
  QFile validFile(QString::fromStdString(valid));
  ASSERT_TRUE(validFile.open(QIODevice::ReadOnly));
  const QByteArray validBytes = validFile.readAll();

  struct Case {
    const char* what;
    std::string path;
    bool openError;
    std::string message;
  };
  const std::string missing = PathOf("Quorvel3.Bmp");
  const std::string text = WriteFile("notes.bmp", "just some words\n");
  const std::string empty = WriteFile("empty.bmp", QByteArray());
  const std::string cut = WriteFile("cut.bmp", validBytes.left(40));
  const std::string folder = dir_.path().toStdString();
  const Case cases[] = {
      {"missing", missing, true, "Cannot open file \"" + missing + "\". No such file or directory"},
      {"folder", folder, true, "Cannot open file \"" + folder + "\". Is a directory"},
      {"text", text, false, "Bitmap image is not valid (" + text + ")"},
      {"empty", empty, false, "Bitmap image is not valid (" + empty + ")"},
      {"truncated", cut, false, "Bitmap image is not valid (" + cut + ")"},
  };
  for (const Case& c : cases) {
    TPicture pic;
    pic.LoadFromFile(valid);
    int changes = 0;
    pic.OnChange = [&](TObject*) { ++changes; };
    try {
      pic.LoadFromFile(c.path);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EFOpenError& e) {
      EXPECT_TRUE(c.openError) << c.what;
      EXPECT_EQ(e.Message(), c.message) << c.what;
    } catch (const EReadError& e) {
      EXPECT_FALSE(c.openError) << c.what;
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
    EXPECT_EQ(pic.Width(), 6) << c.what << ": the previous picture must stay";
    EXPECT_EQ(changes, 0) << c.what;
  }
}

TEST_F(PictureFileTest, PictureLoadsARealBitmap) {
  const std::string path = WriteBitmap("Quorvel1.Bmp", 120, 90);
  TPicture pic;
  int changes = 0;
  pic.OnChange = [&](TObject*) { ++changes; };
  pic.LoadFromFile(path);
  EXPECT_EQ(pic.Width(), 120);
  EXPECT_EQ(pic.Height(), 90);
  EXPECT_EQ(Pixel(*pic.Bitmap(), 0, 0), kRed);
  EXPECT_GE(changes, 1);

  TPicture other;
  other.Assign(&pic);
  EXPECT_EQ(other.Bitmap()->Image(), pic.Bitmap()->Image());
}

// A 24-bit uncompressed bitmap made byte by byte: rows padded to four bytes,
// bottom-up unless topDown. Pixel (x, y) has a colour of its own.
QByteArray Bgr24File(int w, int h, bool topDown) {
  const int stride = (w * 3 + 3) & ~3;
  QByteArray pixels;
  for (int row = 0; row < h; ++row) {
    const int y = topDown ? row : h - 1 - row;
    QByteArray line(stride, '\0');
    for (int x = 0; x < w; ++x) {
      line[x * 3] = char(x * 40);       // blue
      line[x * 3 + 1] = char(y * 60);   // green
      line[x * 3 + 2] = char(200 - x);  // red
    }
    pixels += line;
  }
  QByteArray f;
  auto le = [&f](quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.append(char((v >> (8 * i)) & 0xFF));
  };
  f += "BM";
  le(54 + pixels.size(), 4);
  le(0, 4);
  le(54, 4);
  le(40, 4);
  le(quint32(w), 4);
  le(quint32(topDown ? -h : h), 4);
  le(1, 2);
  le(24, 2);
  le(0, 4);
  le(quint32(pixels.size()), 4);
  le(2835, 4);
  le(2835, 4);
  le(0, 4);
  le(0, 4);
  return f + pixels;
}

TEST_F(PictureFileTest, TwentyFourBitBitmapsReadPixelForPixelAsQtReadsThem) {
  struct Case {
    int w, h;
    bool topDown;
  };
  // Widths 1, 3 and 5 need row padding; 4 needs none.
  const Case cases[] = {{1, 1, false}, {3, 2, false}, {4, 3, true}, {5, 4, true}, {267, 9, false}};
  for (const Case& c : cases) {
    const QByteArray bytes = Bgr24File(c.w, c.h, c.topDown);
    const QImage expected = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());
    TBitmap b;
    b.LoadFromFile(WriteFile("case.bmp", bytes));
    EXPECT_EQ(b.Image().convertToFormat(QImage::Format_RGB32), expected)
        << c.w << "x" << c.h << (c.topDown ? " top-down" : " bottom-up");
    // The top row is y 0 whichever way the rows are stored.
    const int x = c.w - 1;
    EXPECT_EQ(Pixel(b, x, 0), qRgb((200 - x) & 0xFF, 0, (x * 40) & 0xFF) & 0xFFFFFFu);
  }
}

TEST_F(PictureFileTest, SharpCopyIsLoadedOnlyWhenTheScreenNeedsAndHasIt) {
  EXPECT_EQ(HiDpiCompanionPath("/a.b/Quorvel3.Bmp"), "/a.b/Quorvel3@2x.Bmp");
  EXPECT_EQ(HiDpiCompanionPath("/a.b/picture"), "/a.b/picture@2x");
  const std::string plain = WriteBitmap("quorvel0.bmp", 12, 8);
  struct Case {
    const char* what;
    QByteArray sharp;  // the @2x file; empty for none
    qreal ratio;
    bool loaded;
  };
  TBitmap twice, wrongSize;
  MakeHalves(twice, 24, 16);
  MakeHalves(wrongSize, 20, 16);
  const auto bytesOf = [this](TBitmap& b) {
    b.SaveToFile(PathOf("tmp.bmp"));
    QFile f(dir_.filePath("tmp.bmp"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const Case cases[] = {
      {"ordinary screen", bytesOf(twice), 1.0, false},
      {"double-density screen", bytesOf(twice), 2.0, true},
      {"fractional ratio", bytesOf(twice), 1.25, true},
      {"no sharp copy", QByteArray(), 2.0, false},
      {"not a bitmap", "just words", 2.0, false},
      {"not twice the size", bytesOf(wrongSize), 2.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(dir_.filePath("quorvel0@2x.bmp"));
    if (!c.sharp.isEmpty()) WriteFile("quorvel0@2x.bmp", c.sharp);
    TBitmap b;
    b.LoadFromFile(plain, c.ratio);  // never throws for the sharp copy
    EXPECT_EQ(b.Width(), 12) << "the picture keeps its own size";
    ASSERT_EQ(!b.HiDpiImage().isNull(), c.loaded);
    if (c.loaded) {
      EXPECT_EQ(b.HiDpiImage().devicePixelRatio(), 2.0);
      EXPECT_EQ(b.HiDpiImage().deviceIndependentSize(), QSizeF(12, 8));
    }
  }
}

// A picture loaded while every screen is of standard density keeps its
// sharp copy: a double-density screen plugged in later, or a window moved to
// one, draws from it.
TEST_F(PictureFileTest, SharpCopyIsKeptForAScreenThatComesLater) {
  const std::string plain = WriteBitmap("Quorvel2.Bmp", 12, 8);
  WriteBitmap("Quorvel2@2x.Bmp", 24, 16);
  ASSERT_LE(qGuiApp ? qGuiApp->devicePixelRatio() : 1.0, 1.0) << "no screen of double density yet";
  TPicture picture;
  picture.LoadFromFile(plain);
  ASSERT_FALSE(picture.Bitmap()->HiDpiImage().isNull());
  EXPECT_EQ(picture.Bitmap()->HiDpiImage().deviceIndependentSize(), QSizeF(12, 8));
}

TEST_F(PictureFileTest, SharpCopyFollowsCopiesAndGoesWithAnyChange) {
  const std::string plain = WriteBitmap("Quorvel1.Bmp", 12, 8);
  WriteBitmap("Quorvel1@2x.Bmp", 24, 16);
  const std::function<void(TBitmap&)> changes[] = {
      [](TBitmap& b) { Fill(b, Rect(0, 0, 1, 1), clWhite); },
      [](TBitmap& b) { b.SetSize(13, 8); },
      [](TBitmap& b) { b.SetImage(QImage(12, 8, QImage::Format_RGB32)); },
      [](TBitmap& b) { b.Assign(nullptr); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    TBitmap loaded;
    loaded.LoadFromFile(plain, 2.0);
    TPicture picture;  // as the picture loader copies what it loaded
    picture.Bitmap()->Assign(&loaded);
    ASSERT_FALSE(picture.Bitmap()->HiDpiImage().isNull());
    changes[i](*picture.Bitmap());
    EXPECT_TRUE(picture.Bitmap()->HiDpiImage().isNull()) << "a stale sharp copy would be drawn";
  }
}

QImage Disc(int side) {
  return SmoothDisc(side, QColor(30, 60, 200));
}

// The smallest rectangle holding every pixel that passes.
QRect InkBox(const QImage& image, const std::function<bool(QRgb)>& ink) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (ink(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// A glyph with a master is stretched from the master, as the sizer stretches
// a captured glyph into a fresh bitmap of the new size: smoothly, with its
// proportions kept and centred in the box, which keeps the size asked for.
// (Stretched pixel for pixel from 16 x 16, a disc came out in blocks, and as
// an oval in a wide box.)
TEST(BitmapMaster, WholeStretchDrawsFromTheMasterSmoothlyInProportionAndCentred) {
  TBitmap glyph;
  glyph.SetImage(Disc(16), Disc(128));
  const QSize boxes[] = {{40, 40}, {64, 28}, {20, 50}, {41, 41}, {9, 9}};
  for (const QSize& box : boxes) {
    SCOPED_TRACE(std::to_string(box.width()) + "x" + std::to_string(box.height()));
    TBitmap stretched;
    stretched.SetSize(box.width(), box.height());
    stretched.Canvas()->StretchDraw(stretched.Canvas()->ClipRect(), &glyph);
    ASSERT_EQ(stretched.Image().size(), box);
    // As the disc drawn at that size in the middle of the box.
    const int side = std::min(box.width(), box.height());
    QImage ideal(box, QImage::Format_ARGB32);
    ideal.fill(Qt::transparent);
    QPainter(&ideal).drawImage((box.width() - side) / 2, (box.height() - side) / 2, Disc(side));
    const QImage drawn = stretched.Image().convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x)
        worst = std::max(worst, std::abs(qAlpha(drawn.pixel(x, y)) - qAlpha(ideal.pixel(x, y))));
    EXPECT_LE(worst, 48);
    const QRect ink = InkBox(drawn, [](QRgb px) { return qAlpha(px) >= 128; });
    EXPECT_LE(std::abs(ink.width() - ink.height()), 1);
    EXPECT_LE(std::abs(ink.left() - (box.width() - 1 - ink.right())), 1);
    EXPECT_LE(std::abs(ink.top() - (box.height() - 1 - ink.bottom())), 1);
    // The stretched copy keeps the master for the next stretch and the screen.
    EXPECT_EQ(stretched.Master().cacheKey(), glyph.Master().cacheKey());
  }
  // At its own size the glyph is the picture drawn for that size.
  TBitmap same;
  same.SetSize(16, 16);
  same.Canvas()->StretchDraw(same.Canvas()->ClipRect(), &glyph);
  EXPECT_EQ(same.Image().convertToFormat(QImage::Format_ARGB32), Disc(16));
}

// A glyph without alpha shows its bottom-left colour as see-through. Smoothed
// from its master, no pixel may come near that colour without being it: a
// near miss would show as a speck of the ground around the picture.
TEST(BitmapMaster, SmoothingKeepsASeeThroughColourExact) {
  constexpr QRgb olive = qRgb(128, 128, 0);
  const auto keyed = [](int side, bool smooth) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(olive);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);  // edges mixed with the ground
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 160));
    p.drawEllipse(QRectF(side / 8.0, side / 8.0, side * 0.75, side * 0.75));
    return image;
  };
  TBitmap glyph;
  glyph.SetImage(keyed(16, false), keyed(128, true));
  const QSize boxes[] = {{40, 40}, {64, 28}, {13, 13}};
  for (const QSize& box : boxes) {
    SCOPED_TRACE(std::to_string(box.width()) + "x" + std::to_string(box.height()));
    TBitmap stretched;
    stretched.SetSize(box.width(), box.height());
    stretched.Canvas()->StretchDraw(stretched.Canvas()->ClipRect(), &glyph);
    const QImage& drawn = stretched.Image();
    ASSERT_EQ(drawn.size(), box);
    EXPECT_EQ(drawn.pixel(0, box.height() - 1) & 0xFFFFFFu, olive & 0xFFFFFFu);
    int nearMisses = 0;
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x) {
        const QRgb px = drawn.pixel(x, y);
        const int off =
            std::max({std::abs(qRed(px) - qRed(olive)), std::abs(qGreen(px) - qGreen(olive)),
                      std::abs(qBlue(px) - qBlue(olive))});
        if (off > 0 && off <= 24) ++nearMisses;
      }
    EXPECT_EQ(nearMisses, 0);
    // The picture is all there, round and in the middle.
    const QRect ink =
        InkBox(drawn, [](QRgb px) { return (px & 0xFFFFFFu) != (olive & 0xFFFFFFu); });
    const int side = std::min(box.width(), box.height());
    EXPECT_LE(std::abs(ink.width() - side * 3 / 4), 2);
    EXPECT_LE(std::abs(ink.width() - ink.height()), 1);
    EXPECT_LE(std::abs(ink.left() - (box.width() - 1 - ink.right())), 1);
  }
}

// A master given as a drawing is made the first time a stretch to another
// size needs it, once for the glyph and every copy of it; a pass that keeps
// the glyph's size never has it made. What it makes is the master given
// outright.
TEST(BitmapMaster, AMasterGivenAsADrawingIsMadeOnceWhenFirstNeeded) {
  int made = 0;
  TBitmap glyph;
  glyph.SetImage(Disc(16), [&made] {
    ++made;
    return Disc(128);
  });
  TBitmap eager;
  eager.SetImage(Disc(16), Disc(128));
  TPicture captured;  // as the sizer captures a glyph
  captured.Bitmap()->Assign(&glyph);
  ASSERT_TRUE(captured.Bitmap()->HasMaster());
  TBitmap same;
  same.SetSize(16, 16);
  same.Canvas()->StretchDraw(same.Canvas()->ClipRect(), captured.Bitmap());
  EXPECT_EQ(made, 0);
  for (const QSize& box : {QSize(40, 40), QSize(24, 30)}) {
    SCOPED_TRACE(std::to_string(box.width()) + "x" + std::to_string(box.height()));
    TBitmap stretched, fromEager;
    for (auto [to, from] : {std::pair{&stretched, captured.Bitmap()}, {&fromEager, &eager}}) {
      to->SetSize(box.width(), box.height());
      to->Canvas()->StretchDraw(to->Canvas()->ClipRect(), from);
    }
    EXPECT_EQ(stretched.Image(), fromEager.Image());
  }
  EXPECT_EQ(glyph.Master().cacheKey(), captured.Bitmap()->Master().cacheKey());
  EXPECT_EQ(made, 1);
}

TEST(BitmapMaster, FollowsCopiesAndWholeStretchesAndGoesWithAnyOtherChange) {
  const std::function<void(TBitmap&)> changes[] = {
      [](TBitmap& b) { Fill(b, Rect(0, 0, 1, 1), clWhite); },
      [](TBitmap& b) { b.SetSize(20, 16); },
      [](TBitmap& b) { b.SetImage(Disc(16)); },
      [](TBitmap& b) { b.Assign(nullptr); },
      [](TBitmap& b) {  // a stretch into part of it
        TBitmap other;
        other.SetImage(Disc(8), Disc(64));
        b.Canvas()->StretchDraw(Rect(0, 0, 8, 8), &other);
      },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    TBitmap glyph;
    glyph.SetImage(Disc(16), Disc(128));
    TPicture picture;  // as the sizer captures a glyph
    picture.Bitmap()->Assign(&glyph);
    ASSERT_EQ(picture.Bitmap()->Master().cacheKey(), glyph.Master().cacheKey());
    changes[i](*picture.Bitmap());
    EXPECT_TRUE(picture.Bitmap()->Master().isNull()) << "a stale master would be drawn";
    EXPECT_FALSE(glyph.Master().isNull()) << "the copy's change is its own";
  }
  // Without a master a glyph keeps being stretched pixel for pixel.
  TBitmap plain;
  plain.SetImage(Disc(16));
  EXPECT_TRUE(plain.Master().isNull());
}

}  // namespace
