// Small pictures drawn at their final size. Coordinates sit on pixel centres
// (x.5) wherever a one-pixel line must stay sharp.
#include "ui/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgRenderer>
#include <algorithm>

namespace {

QImage Blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// Basic colours the small pictures keep to.
const QColor kBlack(0, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 192, 0);

// A dark picture drawn in one colour vanishes on a dark desktop's buttons: a
// white rim of `width` pixels round it stands out there, and the picture
// itself on a light one.
QImage Haloed(const QImage& picture, int width) {
  QImage rim = Blank(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      int alpha = 0;
      for (int dy = -width; dy <= width; ++dy)
        for (int dx = -width; dx <= width; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx >= 0 && sy >= 0 && sx < picture.width() && sy < picture.height())
            alpha = std::max(alpha, qAlpha(picture.pixel(sx, sy)));
        }
      rim.setPixel(x, y, qRgba(255, 255, 255, alpha));
    }
  QPainter p(&rim);
  p.drawImage(0, 0, picture);
  return rim;
}

void Outlined(QPainter& p, const QPolygonF& shape, const QColor& fill, const QColor& edge) {
  p.setPen(QPen(edge, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(fill);
  p.drawPolygon(shape);
}

// A right-pointing arrow, mirrored for the left one.
QImage Arrow(bool right) {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (!right) {
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  const QPolygonF shape{{1.5, 5.5},  {7.5, 5.5},  {7.5, 1.5}, {14.5, 8},
                        {7.5, 14.5}, {7.5, 10.5}, {1.5, 10.5}};
  Outlined(p, shape, QColor(220, 20, 20), QColor(120, 0, 0));
  // A highlight along the upper edge gives it some body.
  p.setPen(QPen(QColor(255, 140, 140), 1));
  p.drawLine(QPointF(2.5, 6.5), QPointF(8.5, 6.5));
  p.drawLine(QPointF(8.5, 3.8), QPointF(12.2, 7.6));
  return image;
}

}  // namespace

QImage ProgramIconImage() {
  // Three windows and the application ask for it at start-up.
  static const QImage icon = ProgramIconAtSize(32);
  return icon;
}

const int* ProgramIconSizes(int* count) {
  static const int sizes[] = {16, 22, 32, 48, 64, 128, 256};
  *count = static_cast<int>(sizeof sizes / sizeof sizes[0]);
  return sizes;
}

QImage ProgramIconAtSize(int size) {
  if (size <= 0) return {};
  // The scalable icon is the one source of every size, the window's included;
  // the desktop's icon theme gets the same file and PNGs rendered from it.
  QSvgRenderer svg(QStringLiteral(":/icons/quorvel.svg"));
  QImage image = Blank(size, size);
  if (!svg.isValid()) return image;
  QPainter p(&image);
  svg.render(&p, QRectF(0, 0, size, size));
  return image;
}

QImage BlankPageImage() {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF page{{2.5, 0.5}, {9.5, 0.5}, {13.5, 4.5}, {13.5, 15.5}, {2.5, 15.5}};
  Outlined(p, page, kWhite, QColor(64, 64, 64));
  const QPolygonF fold{{9.5, 0.5}, {9.5, 4.5}, {13.5, 4.5}};
  Outlined(p, fold, QColor(210, 210, 210), QColor(64, 64, 64));
  return image;
}

QImage OpenBookImage() {
  QImage image = Blank(24, 22);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Cover behind the pages.
  const QPolygonF cover{{0.5, 5.5},   {11.5, 7.5},  {12.5, 7.5},  {23.5, 5.5},
                        {23.5, 20.5}, {12.5, 21.5}, {11.5, 21.5}, {0.5, 20.5}};
  Outlined(p, cover, QColor(30, 70, 170), QColor(10, 30, 90));
  // Two pages curving up from the spine.
  QPainterPath left;
  left.moveTo(11.5, 19.5);
  left.cubicTo(8, 17.5, 5, 17, 1.5, 18.5);
  left.lineTo(1.5, 3.5);
  left.cubicTo(5, 2, 8, 2.5, 11.5, 4.5);
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(12.5, 19.5);
  right.cubicTo(16, 17.5, 19, 17, 22.5, 18.5);
  right.lineTo(22.5, 3.5);
  right.cubicTo(19, 2, 16, 2.5, 12.5, 4.5);
  right.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(kWhite);
  p.drawPath(left);
  p.drawPath(right);
  // Lines of text.
  p.setPen(QPen(QColor(150, 150, 160), 1));
  for (int k = 0; k < 5; ++k) {
    const double y = 6.5 + 2.5 * k;
    p.drawLine(QPointF(3.5, y), QPointF(10, y + 0.6));
    p.drawLine(QPointF(14, y + 0.6), QPointF(20.5, y));
  }
  return image;
}

QImage HelpPointerImage() {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF arrow{{0.5, 0.5},  {0.5, 12.5}, {3.5, 9.5}, {5.5, 14.5},
                        {7.5, 13.5}, {5.5, 8.5},  {9.5, 8.5}};
  Outlined(p, arrow, kWhite, kBlack);
  // A small blue question mark beside it.
  p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath q;
  q.moveTo(10.2, 3.2);
  q.cubicTo(10.4, 0.8, 14.8, 0.8, 14.8, 3.4);
  q.cubicTo(14.8, 5.2, 12.6, 5.4, 12.6, 7.6);
  q.lineTo(12.6, 8.6);
  p.drawPath(q);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(QRectF(11.8, 10, 1.7, 1.7));
  return image;
}

QImage QuestionMarkGlyph() {
  return QuestionMarkGlyphAt(1);
}

QImage QuestionMarkGlyphAt(int scale) {
  scale = std::max(scale, 1);
  QImage image = Blank(18 * scale, 18 * scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  QPainterPath q;
  q.moveTo(5, 6);
  q.cubicTo(5, 1.5, 13, 1.5, 13, 5.8);
  q.cubicTo(13, 8.5, 9, 8.6, 9, 11.5);
  q.lineTo(9, 12);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kNavy, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(q);
  p.setPen(QPen(QColor(40, 90, 240), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(q);
  p.setPen(QPen(kNavy, 1));
  p.setBrush(QColor(40, 90, 240));
  p.drawEllipse(QPointF(9, 15.2), 1.8, 1.8);
  p.end();
  return Haloed(image, scale);
}

QImage CheckMarkGlyph() {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF tick{{2, 8.5}, {6, 12.5}, {14, 3.5}};
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kGreen, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(tick);
  p.setPen(QPen(kLime, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(tick);
  p.end();
  return Haloed(image, 1);
}

QImage StopSignImage() {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF octagon{{5, 0.5},   {11, 0.5}, {15.5, 5}, {15.5, 11},
                          {11, 15.5}, {5, 15.5}, {0.5, 11}, {0.5, 5}};
  Outlined(p, octagon, QColor(210, 0, 0), QColor(110, 0, 0));
  const QPolygonF ring{{5.4, 1.7},   {10.6, 1.7}, {14.3, 5.4}, {14.3, 10.6},
                       {10.6, 14.3}, {5.4, 14.3}, {1.7, 10.6}, {1.7, 5.4}};
  p.setPen(QPen(kWhite, 0.9));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(ring);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRect(QRectF(3.5, 6.5, 9, 3));
  return image;
}

QImage FloppyDiskImage() {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF body{{0.5, 0.5}, {13.5, 0.5}, {15.5, 2.5}, {15.5, 15.5}, {0.5, 15.5}};
  Outlined(p, body, QColor(40, 60, 150), QColor(10, 20, 70));
  // Metal shutter with its window.
  p.setPen(Qt::NoPen);
  p.setBrush(kSilver);
  p.drawRect(QRectF(4, 1, 8, 5));
  p.setBrush(QColor(40, 60, 150));
  p.drawRect(QRectF(9, 2, 2, 3));
  // Label.
  p.setBrush(kWhite);
  p.drawRect(QRectF(3, 8, 10, 7));
  p.setPen(QPen(QColor(150, 150, 200), 1));
  p.drawLine(QPointF(4, 10.5), QPointF(12, 10.5));
  p.drawLine(QPointF(4, 12.5), QPointF(12, 12.5));
  return image;
}

QImage BlackCrossImage() {
  QImage image = Blank(16, 16);
  // Unsmoothed: two-pixel diagonals stay sharp at this size.
  QPainter p(&image);
  p.setPen(QPen(kBlack, 2, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(3, 3, 12, 12);
  p.drawLine(12, 3, 3, 12);
  p.end();
  return Haloed(image, 1);
}

QImage LeftArrowImage() {
  return Arrow(false);
}
QImage RightArrowImage() {
  return Arrow(true);
}
