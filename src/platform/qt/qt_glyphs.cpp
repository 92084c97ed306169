// Glyph pictures for peers.
#include "platform/qt/qt_glyphs.h"

// A glyph that already has see-through pixels is returned untouched; only an opaque one goes
// through WithTransparentCorner.
QImage GlyphImage(const QImage& image) {
  if (image.isNull() || HasSeeThroughPixels(image)) return image;
  return WithTransparentCorner(image);
}

QImage AtPixelRatio(const QImage& image, qreal dpr) {
  // A null image, or a ratio of 1 or below, gives the image back unscaled: at 0.75 it is not
  // shrunk.
  if (image.isNull() || dpr <= 1.0) return image;
  // Each pixel becomes a block of device pixels: smoothing would blur the
  // one-pixel edges of a glyph, and a stretched glyph was smoothed already.
  QImage crisp = image.scaled(qRound(image.width() * dpr), qRound(image.height() * dpr),
                              Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // A 16x16 glyph at ratio 1.5 becomes 24x24 device pixels, and the ratio makes it lay out as
  // 16x16 again.
  crisp.setDevicePixelRatio(dpr);
  return crisp;
}

qreal PaintRatio(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  // The engine's device is asked first; the painter's own device is the fallback, and 1.0 when
  // there is neither.
  if (engine && engine->paintDevice()) return engine->paintDevice()->devicePixelRatioF();
  return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

QPixmap GlyphPixmap(const QImage& image, qreal dpr) {
  if (image.isNull()) return QPixmap();
  return QPixmap::fromImage(AtPixelRatio(GlyphImage(image), dpr));
}

QPixmap MasterGlyphPixmap(const TBitmap& glyph, int part, int parts, const QSize& logical,
                          qreal dpr) {
  const QImage& master = glyph.Master();
  if (master.isNull() || logical.isEmpty()) return QPixmap();
  // A zero or negative ratio counts as 1.
  const qreal ratio = dpr > 0 ? dpr : 1.0;
  // Logical 16x16 at ratio 1.25 gives 20x20; each side is kept at 1 or more, so rounding never
  // yields an empty size.
  const QSize device(qMax(1, qRound(logical.width() * ratio)),
                     qMax(1, qRound(logical.height() * ratio)));
  QImage drawn;
  // The master is cut into equal strips: 64 wide with 4 parts gives strips 16 wide, part 2
  // starting at x 32. If the strips would be 0 wide, the whole master is fitted instead.
  if (parts > 1 && master.width() / parts > 0) {
    const int w = master.width() / parts;
    drawn = FitSmoothly(master.copy(part * w, 0, w, master.height()), device);
  } else {
    drawn = glyph.MasterFitted(device);
  }
  QPixmap pm = QPixmap::fromImage(drawn);
  pm.setDevicePixelRatio(ratio);
  return pm;
}
