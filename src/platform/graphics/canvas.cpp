// Canvases and text measuring.
#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/graphics/graphics.h"

namespace {

QRect ToQRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Every target pixel is the source pixel under its centre, as on a bitmap
// device: a glyph's transparent colour stays exactly that colour (smoothing
// would fringe it with near-matches that then show), and the copy costs a
// fraction of a filtered one. Pictures with a master are drawn from it
// instead (TBitmap::FromMaster). Both images are 32-bit and distinct.
void NearestInto(const QImage& src, QImage& out) {
  const int width = out.width(), height = out.height();
  const int64_t sw = src.width(), sh = src.height();
  // Glyphs are small: their column map fits on the stack.
  int local[256];
  std::vector<int> heap;
  int* columns = local;
  if (width > 256) {
    heap.resize(static_cast<size_t>(width));
    columns = heap.data();
  }
  for (int x = 0; x < width; ++x)
    columns[x] = static_cast<int>((2 * x + 1) * sw / (2 * int64_t{width}));
  const uchar* bits = src.constBits();
  const qsizetype srcStride = src.bytesPerLine();
  uchar* outBits = out.bits();
  const qsizetype outStride = out.bytesPerLine();
  qsizetype lastRow = -1;
  for (int y = 0; y < height; ++y) {
    const auto sy = static_cast<qsizetype>((2 * y + 1) * sh / (2 * int64_t{height}));
    auto* to = reinterpret_cast<quint32*>(outBits + y * outStride);
    if (sy == lastRow) {
      // An enlarged row repeats the one above.
      std::memcpy(to, to - outStride / 4, static_cast<size_t>(width) * 4);
      continue;
    }
    lastRow = sy;
    const auto* from = reinterpret_cast<const quint32*>(bits + sy * srcStride);
    for (int x = 0; x < width; ++x) to[x] = from[columns[x]];
  }
}

// A bitmap's image is always in one of the 32-bit formats painting needs:
// setting and loading one converts it, and drawing keeps its format.
QImage NearestScaled(const QImage& source, int width, int height) {
  if (source.size() == QSize(width, height)) return source;
  QImage out(width, height, source.format());
  if (!out.isNull()) NearestInto(source, out);
  return out;
}

struct TextExtent {
  int width;  // of the widest line
  int lines;  // at least one, even for no text
};

// Breaks text at line feeds and, with room >= 0, between words so that each
// line fits in room pixels. A word wider than room stays whole.
TextExtent MeasureLines(QString text, const QFont& font, int room) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(room >= 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  TextExtent e{0, 0};
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(room >= 0 ? room : INT_MAX / 4);
    e.width = std::max(e.width, static_cast<int>(std::ceil(line.naturalTextWidth())));
    ++e.lines;
  }
  layout.endLayout();
  e.lines = std::max(e.lines, 1);
  return e;
}

// Single-line text extents by font and text. Labels measure their caption on
// every font change, and a resize pass changes fonts back and forth between a
// few sizes: shaping the same text again is most of a label's cost, and
// converting it the rest, so the text is looked up as it was given.
struct ExtentKey {
  std::string name;
  int height;
  TFontStyles style;
  TFontPitch pitch;
  TFontCharset charset;
  bool prefixes;  // "&" marks a mnemonic
  std::string text;
  bool operator<(const ExtentKey& o) const {
    return std::tie(height, style, pitch, charset, prefixes, name, text) <
           std::tie(o.height, o.style, o.pitch, o.charset, o.prefixes, o.name, o.text);
  }
};

QSize SingleLineExtent(const TFont& font, std::string_view text, bool prefixes) {
  static std::map<ExtentKey, QSize> cache;
  ExtentKey key{font.Name(),    font.Height(), font.Style(),     font.Pitch(),
                font.Charset(), prefixes,      std::string(text)};
  const auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  const QString raw = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QString shown = prefixes ? StripAccelerator(raw) : raw;
  const QFontMetrics fm(font.ToQFont());
  const QSize extent(fm.horizontalAdvance(shown), fm.height());
  if (cache.size() >= 1024) cache.clear();  // a bound, not a policy
  cache.emplace(std::move(key), extent);
  return extent;
}

}  // namespace

// "&x" shows x as a mnemonic and "&&" is a literal ampersand; neither
// ampersand takes up room.
QString StripAccelerator(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 >= caption.size()) break;
      ++i;
    }
    out += caption[i];
  }
  return out;
}

QImage WithTransparentCorner(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  const int width = out.width(), height = out.height();
  const QRgb key = out.pixel(0, height - 1) & 0xFFFFFFu;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x)
      if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
  }
  return out;
}

TClass TCanvas::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TCanvas>("TCanvas", TPersistent::StaticClass()).Build();
  return &info;
}

TCanvas::TCanvas() : font_(std::make_unique<TFont>()) {}
TCanvas::TCanvas(TBitmap* owner) : font_(std::make_unique<TFont>()), bitmap_(owner) {}
TCanvas::~TCanvas() = default;

TRect TCanvas::ClipRect() const {
  if (!bitmap_) return TRect{};
  return Rect(0, 0, bitmap_->Width(), bitmap_->Height());
}

void TCanvas::StretchDraw(const TRect& rect, const TBitmap* graphic) {
  if (!bitmap_ || bitmap_->Empty() || !graphic || graphic->Empty()) return;
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const QImage& source = graphic->Image();
  const QSize size(rect.Width(), rect.Height());
  // A picture with a master is drawn from it, smoothly; any other keeps its
  // pixels, each stretched as it is.
  const bool fromMaster = graphic->master_ != nullptr;
  if (rect == ClipRect() && graphic != bitmap_) {
    // The whole bitmap is replaced: a conversion does what the painter would,
    // and the pixels replaced are never made if a resize left them to be.
    const QImage::Format format = bitmap_->PixelFormat();
    if (fromMaster) {
      // It becomes the picture at this size, see-through as the picture is,
      // and keeps the master for the next stretch and for the screen.
      bitmap_->ReplacePixels(graphic->FromMaster(size));
      bitmap_->master_ = graphic->master_;
    } else if (source.size() == size) {
      bitmap_->ReplacePixels(source.convertToFormat(format));
    } else if (source.format() == format) {
      NearestInto(source, bitmap_->PixelsToOverwrite());  // into the pixels it has
    } else {
      bitmap_->ReplacePixels(
          NearestScaled(source, size.width(), size.height()).convertToFormat(format));
    }
  } else {
    // Scale first, then copy the pixels over whatever was there (no
    // blending). Taking the copy keeps drawing a bitmap into itself well
    // defined.
    const QImage scaled =
        fromMaster ? graphic->FromMaster(size) : NearestScaled(source, size.width(), size.height());
    QPainter p(&bitmap_->ImageRef());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(rect.Left, rect.Top, scaled);
  }
  bitmap_->Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap* graphic) {
  if (!bitmap_ || bitmap_->Empty() || !graphic || graphic->Empty()) return;
  const QImage src =
      graphic->Transparent() ? WithTransparentCorner(graphic->Image()) : graphic->Image();
  {
    QPainter p(&bitmap_->ImageRef());
    p.setCompositionMode(graphic->Transparent() ? QPainter::CompositionMode_SourceOver
                                                : QPainter::CompositionMode_Source);
    p.drawImage(x, y, src);
  }
  bitmap_->Changed();
}

void TCanvas::FillRect(const TRect& rect) {
  if (!bitmap_ || bitmap_->Empty() || brushColor_ == clNone) return;
  {
    QPainter p(&bitmap_->ImageRef());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(ToQRect(rect), ColorToQColor(brushColor_));
  }
  bitmap_->Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (!bitmap_ || bitmap_->Empty()) return;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFont qf = font_->ToQFont();
  const QFontMetrics fm(qf);
  {
    QPainter p(&bitmap_->ImageRef());
    // The text cell is painted with the brush first, as an opaque brush does.
    if (brushColor_ != clNone)
      p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ColorToQColor(brushColor_));
    p.setFont(qf);
    p.setPen(ColorToQColor(font_->Color()));
    p.drawText(x, y + fm.ascent(), s);
  }
  bitmap_->Changed();
}

int DrawText(TCanvas* canvas, const std::string& text, int count, TRect* rect, unsigned format) {
  if (!canvas || !rect) return 0;
  const size_t n = count < 0 ? text.size() : std::min(text.size(), static_cast<size_t>(count));
  const bool prefixes = !(format & DT_NOPREFIX);
  const std::string_view given(text.data(), n);
  // A single-line measure is answered by the cache from the text as given;
  // everything else needs it as a Qt string.
  const bool measureOnly = (format & DT_SINGLELINE) && (format & DT_CALCRECT);
  const QString raw =
      measureOnly ? QString() : QString::fromUtf8(given.data(), static_cast<qsizetype>(n));

  int width = 0, height = 0;
  if (format & DT_SINGLELINE) {
    const QSize e = SingleLineExtent(*canvas->Font(), given, prefixes);
    width = e.width();
    height = e.height();
  } else {
    const QFont qf = canvas->Font()->ToQFont();
    const bool wrap = format & DT_WORDBREAK;
    const TextExtent e = MeasureLines(prefixes ? StripAccelerator(raw) : raw, qf,
                                      wrap ? std::max(rect->Width(), 0) : -1);
    width = e.width;
    // Lines are stacked at the font's cell height, with no extra leading.
    height = e.lines * QFontMetrics(qf).height();
  }

  if (format & DT_CALCRECT) {
    if (format & DT_SINGLELINE || !(format & DT_WORDBREAK) || width > rect->Width())
      rect->Right = rect->Left + width;
    rect->Bottom = rect->Top + height;
    return height;
  }

  TBitmap* target = canvas->bitmap_;
  if (!target || target->Empty()) return height;
  int align = (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  align |= (format & DT_SINGLELINE && format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
  if (format & DT_WORDBREAK && !(format & DT_SINGLELINE)) align |= Qt::TextWordWrap;
  if (prefixes) align |= Qt::TextShowMnemonic;
  {
    QPainter p(&target->ImageRef());
    p.setFont(canvas->Font()->ToQFont());
    p.setPen(ColorToQColor(canvas->Font()->Color()));
    p.drawText(ToQRect(*rect), align, raw);  // TextShowMnemonic takes the "&"s
  }
  target->Changed();
  return height;
}
