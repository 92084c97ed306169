#pragma once
// Pictures on buttons, tool buttons and menu items, for peer code only.

#include <QImage>
#include <QPixmap>
#include <QString>

#include "platform/graphics/graphics.h"

// A glyph without an alpha channel takes its bottom-left pixel's colour as
// transparent, as button glyphs always have; one with alpha stays as it is.
QImage GlyphImage(const QImage& image);
// The glyph as a pixmap for a screen of device pixel ratio dpr: rendered at
// dpr times its logical size so that it stays crisp, shown at logical size.
QPixmap GlyphPixmap(const QImage& image, qreal dpr);
