// Glyph pictures for peers.
#include "platform/qt/qt_glyphs.h"

namespace {
bool HasAlpha(const QImage& image) {
  if (!image.hasAlphaChannel()) return false;
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(line[x]) != 255) return true;
  }
  return false;
}
}  // namespace

QImage GlyphImage(const QImage& image) {
  if (image.isNull() || HasAlpha(image)) return image;
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = out.pixel(0, out.height() - 1) & 0xFFFFFFu;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
  }
  return out;
}

QPixmap GlyphPixmap(const QImage& image, qreal dpr) {
  if (image.isNull()) return QPixmap();
  QImage glyph = GlyphImage(image);
  if (dpr > 1.0) {
    glyph = glyph.scaled(qRound(glyph.width() * dpr), qRound(glyph.height() * dpr),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    glyph.setDevicePixelRatio(dpr);
  }
  return QPixmap::fromImage(glyph);
}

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
