#pragma once
// Pictures on buttons, tool buttons and menu items, for peer code only.

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include "platform/graphics/graphics.h"

// A glyph without an alpha channel takes its bottom-left pixel's colour as
// transparent, as button glyphs always have; one with alpha stays as it is.
QImage GlyphImage(const QImage& image);
// The picture for a screen of device pixel ratio dpr: dpr times as many
// pixels, each enlarged without smoothing, marked to show at logical size.
// At ratio 1 the image itself.
QImage AtPixelRatio(const QImage& image, qreal dpr);
// The device pixel ratio a painter really paints at: the backing store's on
// screen, the target's when a widget is rendered into a pixmap.
qreal PaintRatio(QPainter& painter);
// The glyph as a pixmap for a screen of device pixel ratio dpr, crisp.
QPixmap GlyphPixmap(const QImage& image, qreal dpr);
// A glyph drawn from the master of its bitmap (TBitmap::Master) for a box
// of logical size on a screen of device pixel ratio dpr: smoothly, at device
// pixels, with its proportions kept and centred. part of parts picks one of
// the glyphs a master holds side by side.
QPixmap MasterGlyphPixmap(const TBitmap& glyph, int part, int parts, const QSize& logical,
                          qreal dpr);
