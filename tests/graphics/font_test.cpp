// Fonts: point/pixel conversion, change notification, type information, Qt font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <memory>

#include "platform/graphics/graphics.h"

namespace {

struct Counter {
  int count = 0;
  TNotifyEvent Handler() {
    return [this](TObject*) { ++count; };
  }
};

TEST(FontTest, HeightAndSizeConvertBothWays) {
  struct Case {
    int height, size;
  };
  // Heights as layouts store them, and the point sizes they mean at 96 ppi.
  const Case toSize[] = {{-11, 8},  {-13, 10}, {-24, 18}, {-29, 22},
                         {-16, 12}, {-15, 11}, {16, 12},  {0, 0}};
  for (const Case& c : toSize) {
    TFont f;
    f.SetHeight(c.height);
    EXPECT_EQ(f.Size(), c.size) << "height " << c.height;
  }
  const Case toHeight[] = {{-11, 8},  {-13, 10}, {-24, 18}, {-29, 22},
                           {-16, 12}, {-15, 11}, {-19, 14}, {-9, 7}};
  for (const Case& c : toHeight) {
    TFont f;
    f.SetSize(c.size);
    EXPECT_EQ(f.Height(), c.height) << "size " << c.size;
    EXPECT_EQ(f.Size(), c.size) << "size " << c.size << " does not survive the round trip";
  }
}

TEST(FontTest, SettersNotifyOnlyOnChange) {
  TFont f;
  Counter changes;
  f.OnChange = changes.Handler();

  f.SetName(f.Name());
  f.SetHeight(f.Height());
  f.SetSize(f.Size());  // 8 pt is -11 px again
  f.SetStyle(f.Style());
  f.SetPitch(f.Pitch());
  f.SetCharset(f.Charset());
  f.SetColor(f.Color());
  EXPECT_EQ(changes.count, 0);

  f.SetName("Arial");
  f.SetHeight(-13);
  f.SetSize(18);
  f.SetStyle(1u << fsBold);
  f.SetPitch(fpFixed);
  f.SetCharset(ANSI_CHARSET);
  f.SetColor(clRed);
  EXPECT_EQ(changes.count, 7);
  EXPECT_EQ(f.Height(), -24);
}

TEST(FontTest, AssignCopiesEveryFieldAndNotifiesOnce) {
  TFont src;
  src.SetName("Arial");
  src.SetHeight(-29);
  src.SetStyle((1u << fsItalic) | (1u << fsUnderline));
  src.SetPitch(fpFixed);
  src.SetCharset(ANSI_CHARSET);
  src.SetColor(clBlue);

  TFont dst;
  Counter changes;
  dst.OnChange = changes.Handler();
  ASSERT_FALSE(dst == src);
  dst.Assign(&src);
  EXPECT_TRUE(dst == src);
  EXPECT_EQ(dst.Size(), 22);
  EXPECT_EQ(changes.count, 1);

  // Assigning a font back to itself is how an owner is told of in-place edits.
  dst.Assign(&dst);
  EXPECT_EQ(changes.count, 2);

  TBitmap notAFont;
  EXPECT_THROW(dst.Assign(&notAFont), EConvertError);
}

TEST(FontTest, PublishesItsPropertiesInOrder) {
  const auto props = TFont::StaticClass()->Properties();
  std::vector<std::string> names;
  for (const TPropInfo* p : props) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Size",
                                             "Style"}));
  EXPECT_FALSE(TFont::StaticClass()->Create);

  TFont f;
  const TPropInfo* size = GetPropInfo(&f, "size");
  ASSERT_NE(size, nullptr);
  EXPECT_TRUE(size->NotStored);
  SetOrdProp(&f, size, 18);
  EXPECT_EQ(f.Height(), -24);

  const TPropInfo* pitch = GetPropInfo(&f, "Pitch");
  ASSERT_NE(pitch, nullptr);
  EXPECT_EQ(pitch->Kind, tkEnumeration);
  EXPECT_EQ(pitch->Default, std::optional<int64_t>(fpDefault));
  EXPECT_EQ(GetEnumValue(pitch, "fpfixed"), fpFixed);

  const TPropInfo* style = GetPropInfo(&f, "Style");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->Kind, tkSet);
  EXPECT_EQ(style->TypeName, "TFontStyles");
  SetOrdProp(&f, style, (1 << fsBold) | (1 << fsStrikeOut));
  EXPECT_EQ(f.Style(), (1u << fsBold) | (1u << fsStrikeOut));

  const TPropInfo* name = GetPropInfo(&f, "Name");
  ASSERT_NE(name, nullptr);
  SetStrProp(&f, name, "Courier New");
  EXPECT_EQ(f.Name(), "Courier New");
}

TEST(FontTest, QtFontFollowsTheModel) {
  TFont f;
  f.SetHeight(-24);
  f.SetStyle((1u << fsBold) | (1u << fsItalic) | (1u << fsStrikeOut));
  QFont q = f.ToQFont();
  EXPECT_EQ(q.pixelSize(), 24);
  EXPECT_TRUE(q.bold());
  EXPECT_TRUE(q.italic());
  EXPECT_FALSE(q.underline());
  EXPECT_TRUE(q.strikeOut());

  f.SetHeight(13);  // a cell height: still 13 pixels tall
  f.SetPitch(fpFixed);
  q = f.ToQFont();
  EXPECT_EQ(q.pixelSize(), 13);
  EXPECT_TRUE(q.fixedPitch());
}

TEST(FontTest, WindowsSansFamiliesResolveToAnInstalledSansFont) {
  const bool haveLiberation = QFontDatabase::families().contains("Liberation Sans");
  for (const char* family : {"MS Sans Serif", "Arial"}) {
    TFont f;
    f.SetName(family);
    const QFontInfo info(f.ToQFont());
    EXPECT_TRUE(QFontDatabase::families().contains(info.family())) << family;
    if (haveLiberation) {
      EXPECT_EQ(info.family(), "Liberation Sans") << family;
    }
  }
}

// The application's life against the font cache's, in a child process of
// this program, chosen by QUORVEL_FONT_EXIT_ORDER before main makes its own
// application. "static" keeps a QApplication in a function-local static, as
// the fuzz programs do, so that it is destroyed at exit after the statics made
// after it; "again" first makes, uses and destroys an application, then does
// the same with a second one kept to exit. The child exits 0 when every font
// resolved to an installed family; a sanitizer report makes it fail.
int FontExitOrderChild(const std::string& order) {
  static int argc = 1;
  static char name[] = "font_exit_order";
  static char* argv[] = {name, nullptr};
  const auto useFonts = [] {
    for (const char* family : {"Arial", "MS Sans Serif"}) {
      TFont f;
      f.SetName(family);
      f.SetHeight(-13);
      if (!QFontDatabase::families().contains(QFontInfo(f.ToQFont()).family())) return false;
    }
    return true;
  };
  if (order == "again") {
    auto first = std::make_unique<QApplication>(argc, argv);
    if (!useFonts()) return 3;
  }
  static QApplication app(argc, argv);
  return useFonts() ? 0 : 4;
}

[[maybe_unused]] const bool kFontExitOrderChild = [] {
  const char* order = std::getenv("QUORVEL_FONT_EXIT_ORDER");
  if (order && *order) std::exit(FontExitOrderChild(order));
  return false;
}();

TEST(FontTest, CachedFontsOutliveNoApplicationInAnyExitOrder) {
  for (const char* order : {"static", "again"}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVEL_FONT_EXIT_ORDER", order);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForFinished(120000)) << order;
    const std::string err = child.readAllStandardError().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << order << "\n" << err;
    EXPECT_EQ(child.exitCode(), 0) << order << "\n" << err;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << order << "\n" << err;
  }
}

TEST(ColorTest, PlainAndSystemColours) {
  EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(ColorToQColor(clNavy), QColor(0, 0, 128));
  EXPECT_EQ(ColorToQColor(0x00336699), QColor(0x99, 0x66, 0x33));
  const QPalette pal = QGuiApplication::palette();
  EXPECT_EQ(ColorToQColor(clBtnFace), pal.color(QPalette::Window));
  EXPECT_EQ(ColorToQColor(clWindowText), pal.color(QPalette::WindowText));
  EXPECT_EQ(ColorToQColor(clWindow), pal.color(QPalette::Base));
  EXPECT_EQ(ColorToQColor(clHighlight), pal.color(QPalette::Highlight));
  EXPECT_EQ(ColorToQColor(clHighlightText), pal.color(QPalette::HighlightedText));
  EXPECT_EQ(ColorToQColor(clNone).alpha(), 0);
}

}  // namespace
