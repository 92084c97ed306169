// Fonts and colours.
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <cstdlib>
#include <vector>

#include "platform/graphics/graphics.h"

namespace {

struct SystemColour {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  QRgb classic;  // used when no application (and so no palette) exists
};

// Indices are the low byte of the clXxx system colour constants.
const SystemColour kSystemColours[] = {
    {0, QPalette::Active, QPalette::Button, 0xC0C0C0},            // scroll bar
    {1, QPalette::Active, QPalette::Dark, 0x008080},              // desktop
    {2, QPalette::Active, QPalette::Highlight, 0x000080},         // active caption
    {3, QPalette::Inactive, QPalette::Mid, 0x808080},             // inactive caption
    {4, QPalette::Active, QPalette::Window, 0xC0C0C0},            // menu
    {5, QPalette::Active, QPalette::Base, 0xFFFFFF},              // window
    {6, QPalette::Active, QPalette::Shadow, 0x000000},            // window frame
    {7, QPalette::Active, QPalette::WindowText, 0x000000},        // menu text
    {8, QPalette::Active, QPalette::WindowText, 0x000000},        // window text
    {9, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},   // caption text
    {10, QPalette::Active, QPalette::Window, 0xC0C0C0},           // active border
    {11, QPalette::Inactive, QPalette::Window, 0xC0C0C0},         // inactive border
    {12, QPalette::Active, QPalette::Mid, 0x808080},              // application workspace
    {13, QPalette::Active, QPalette::Highlight, 0x000080},        // highlight
    {14, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},  // highlight text
    {15, QPalette::Active, QPalette::Window, 0xC0C0C0},           // button face
    {16, QPalette::Active, QPalette::Dark, 0x808080},             // button shadow
    {17, QPalette::Disabled, QPalette::Text, 0x808080},           // grey text
    {18, QPalette::Active, QPalette::ButtonText, 0x000000},       // button text
    {19, QPalette::Inactive, QPalette::WindowText, 0xC0C0C0},     // inactive caption text
    {20, QPalette::Active, QPalette::Light, 0xFFFFFF},            // button highlight
    {21, QPalette::Active, QPalette::Shadow, 0x000000},           // dark 3-D shadow
    {22, QPalette::Active, QPalette::Midlight, 0xDFDFDF},         // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText, 0x000000},      // tip text
    {24, QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},      // tip background
};

// The Windows sans-serif families the layouts name fall back on the metric
// compatible Liberation Sans, or on whatever sans-serif font is installed.
// The fonts are asked for by that family directly, not through Qt's
// substitution table: with a substitute, Qt resolves the fallback fonts of
// the substitute as well, which fontconfig takes long to answer.
struct TSansFallback {
  QString target;
  QStringList missing;  // the Windows names not installed
};

// Decided once, when there is a font database to ask; null before.
const TSansFallback* SansFallback() {
  static bool done = false;
  static TSansFallback fallback;
  if (done) return &fallback;
  // The font database needs the application object; model-only code may run
  // without one and simply gets Qt's own fallback.
  if (!qGuiApp) return nullptr;
  done = true;
  const QStringList families = QFontDatabase::families();
  for (const char* candidate : {"Liberation Sans", "Arimo", "DejaVu Sans", "FreeSans"}) {
    if (families.contains(QString::fromLatin1(candidate), Qt::CaseInsensitive)) {
      fallback.target = QString::fromLatin1(candidate);
      break;
    }
  }
  if (fallback.target.isEmpty())
    fallback.target = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  for (const char* name : {"MS Sans Serif", "Arial", "Microsoft Sans Serif", "MS Shell Dlg",
                           "MS Shell Dlg 2", "Helvetica"}) {
    if (!families.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
      fallback.missing.append(QString::fromLatin1(name));
  }
  return &fallback;
}

QString QtFamily(const std::string& name) {
  const QString family = QString::fromLatin1(name.c_str());
  const TSansFallback* fallback = SansFallback();
  if (fallback && fallback->missing.contains(family, Qt::CaseInsensitive)) return fallback->target;
  return family;
}

}  // namespace

QColor ColorToQColor(TColor c) {
  if (c == clNone) return QColor(Qt::transparent);
  if (c == clDefault) return QColor();
  const uint32_t u = static_cast<uint32_t>(c);
  if (u & 0x80000000u) {
    const int index = static_cast<int>(u & 0xFF);
    for (const SystemColour& s : kSystemColours) {
      if (s.index != index) continue;
      if (qGuiApp) return QGuiApplication::palette().color(s.group, s.role);
      return QColor::fromRgb(s.classic);
    }
    return QColor(Qt::black);
  }
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                static_cast<int>((u >> 16) & 0xFF));
}

void RegisterGraphicsIdents() {
  static const bool done = [] {
    RegisterIntegerIdents("TColor", {{"clBlack", clBlack},
                                     {"clMaroon", clMaroon},
                                     {"clGreen", clGreen},
                                     {"clNavy", clNavy},
                                     {"clGray", clGray},
                                     {"clSilver", clSilver},
                                     {"clRed", clRed},
                                     {"clLime", clLime},
                                     {"clYellow", clYellow},
                                     {"clBlue", clBlue},
                                     {"clWhite", clWhite},
                                     {"clNone", clNone},
                                     {"clDefault", clDefault},
                                     {"clBtnFace", clBtnFace},
                                     {"clWindowText", clWindowText},
                                     {"clWindow", clWindow},
                                     {"clBtnShadow", clBtnShadow},
                                     {"clBtnHighlight", clBtnHighlight},
                                     {"clHighlight", clHighlight},
                                     {"clHighlightText", clHighlightText}});
    RegisterIntegerIdents("TFontCharset",
                          {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}});
    return true;
  }();
  (void)done;
}

TClass TFont::StaticClass() {
  static const TClassInfo info = [] {
    RegisterGraphicsIdents();
    return TClassBuilder<TFont>("TFont", TPersistent::StaticClass())
        .Int("Charset", &TFont::Charset, &TFont::SetCharset)
        .OfType("TFontCharset")
        .Int("Color", &TFont::Color, &TFont::SetColor)
        .OfType("TColor")
        .Int("Height", &TFont::Height, &TFont::SetHeight)
        .Range(-MaxFontHeight, MaxFontHeight)
        .String("Name", &TFont::Name, &TFont::SetName)
        .Enum("Pitch", "TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}, &TFont::Pitch,
              &TFont::SetPitch, std::optional<TFontPitch>(fpDefault))
        .Int("Size", &TFont::Size, &TFont::SetSize)
        .Range(-MaxFontHeight, MaxFontHeight)
        .NotStored()
        // No default: a control's own font must say it is not bold when its
        // parent's is, or reading it again hands it the parent's style.
        .Set("Style", "TFontStyles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
             &TFont::Style, &TFont::SetStyle)
        .Build();
  }();
  return &info;
}

TFont::TFont() = default;

void TFont::Changed() {
  if (OnChange) OnChange(this);
}

void TFont::SetName(const std::string& n) {
  if (n == name_) return;
  name_ = n;
  Changed();
}

void TFont::SetHeight(int h) {
  h = ClampInt(h, -MaxFontHeight, MaxFontHeight);
  if (h == height_) return;
  height_ = h;
  Changed();
}

int TFont::Size() const {
  // A negative height is the character height, a positive one the cell height;
  // both convert the same way.
  return static_cast<int>(Round(std::abs(height_) * 72 / static_cast<double>(ppi_)));
}

void TFont::SetSize(int points) {
  SetHeight(-MulDiv(ClampInt(points, -MaxFontHeight, MaxFontHeight), ppi_, 72));
}

void TFont::SetStyle(TFontStyles s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}

void TFont::SetPitch(TFontPitch p) {
  if (p == pitch_) return;
  pitch_ = p;
  Changed();
}

void TFont::SetCharset(TFontCharset c) {
  if (c == charset_) return;
  charset_ = c;
  Changed();
}

void TFont::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}

void TFont::Assign(const TPersistent* source) {
  if (const auto* f = ClassCast<const TFont>(source)) {
    // Always notifies, even from itself: assigning a font back is how its
    // owner learns of changes made to it in place.
    name_ = f->name_;
    height_ = f->height_;
    style_ = f->style_;
    pitch_ = f->pitch_;
    charset_ = f->charset_;
    color_ = f->color_;
    ppi_ = f->ppi_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

bool TFont::operator==(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && pitch_ == o.pitch_ &&
         charset_ == o.charset_ && color_ == o.color_ && ppi_ == o.ppi_;
}

namespace {

QFont BuildQFont(const std::string& name, int px, TFontStyles style, TFontPitch pitch) {
  QFont f(QtFamily(name));
  f.setPixelSize(px);
  f.setBold((style & (1u << fsBold)) != 0);
  f.setItalic((style & (1u << fsItalic)) != 0);
  f.setUnderline((style & (1u << fsUnderline)) != 0);
  f.setStrikeOut((style & (1u << fsStrikeOut)) != 0);
  if (pitch == fpFixed) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  }
  return f;
}

// A window's controls share a handful of fonts, and resizing moves them
// between a few sizes. Each distinct font is built once and handed out as
// copies of the one QFont, which Qt then compares and lays out by its shared
// data instead of afresh.
//
// The fonts refer to the application's font database, so the cache belongs to
// the application object: emptied by a post routine, which runs first thing
// in the application's destructor, and freed with it as its child. Nothing
// here is destroyed at exit, so an application that outlives every static
// (one kept in a function-local static) still finds it, and a later
// application starts a cache of its own.
class TQFontCache : public QObject {
 public:
  static TQFontCache& Instance() {
    if (!current_)
      current_ = new TQFontCache(QCoreApplication::instance());  // owned by the application
    return *current_;
  }
  ~TQFontCache() override {
    if (current_ == this) current_ = nullptr;
  }
  QFont Get(const std::string& name, int px, TFontStyles style, TFontPitch pitch) {
    const bool fixed = pitch == fpFixed;
    for (const Entry& e : entries_)
      if (e.px == px && e.style == style && e.fixed == fixed && e.name == name) return e.font;
    // Fonts come and go with the window sizes a player drags through; the
    // oldest make room.
    if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
    entries_.push_back({name, px, style, fixed, BuildQFont(name, px, style, pitch)});
    return entries_.back().font;
  }

 private:
  explicit TQFontCache(QObject* application) : QObject(application) {
    qAddPostRoutine([] {
      if (current_) current_->entries_.clear();
    });
  }
  struct Entry {
    std::string name;
    int px;
    TFontStyles style;
    bool fixed;
    QFont font;
  };
  static constexpr size_t kCapacity = 64;
  // A plain pointer, never destroyed, so valid in any order of exit.
  static TQFontCache* current_;
  std::vector<Entry> entries_;
};

TQFontCache* TQFontCache::current_ = nullptr;

}  // namespace

QFont TFont::ToQFont() const {
  // Windows' negative height is the em height, which is what Qt's pixel size means.
  const int h = std::abs(height_);
  const int px = h > 0 ? h : MulDiv(8, ppi_, 72);
  // Without an application there is no font database to share fonts from.
  if (!qGuiApp) return BuildQFont(name_, px, style_, pitch_);
  return TQFontCache::Instance().Get(name_, px, style_, pitch_);
}
