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
  return WithTransparentCorner(image);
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
