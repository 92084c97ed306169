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

QImage AtPixelRatio(const QImage& image, qreal dpr) {
  if (image.isNull() || dpr <= 1.0) return image;
  // Each pixel becomes a block of device pixels: smoothing would blur the
  // one-pixel edges of a glyph, and a stretched glyph was smoothed already.
  QImage crisp = image.scaled(qRound(image.width() * dpr), qRound(image.height() * dpr),
                              Qt::IgnoreAspectRatio, Qt::FastTransformation);
  crisp.setDevicePixelRatio(dpr);
  return crisp;
}

qreal PaintRatio(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine && engine->paintDevice()) return engine->paintDevice()->devicePixelRatioF();
  return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

QPixmap GlyphPixmap(const QImage& image, qreal dpr) {
  if (image.isNull()) return QPixmap();
  return QPixmap::fromImage(AtPixelRatio(GlyphImage(image), dpr));
}
