// The program's own pictures, drawn in code: the window icon, menu pictures,
// button glyphs and the word list editor's tool bar pictures. Each returns an
// ARGB32 image with a transparent background.
#pragma once

#include <QImage>

QImage ProgramIconImage();  // 32 x 32: a small gallows with a letter tile
// The program icon rendered at size x size from its scalable drawing
// (data/icons/quorvel.svg, embedded), as the desktop's icon theme gets it.
QImage ProgramIconAtSize(int size);
// The sizes the icon theme gets.
const int* ProgramIconSizes(int* count);
QImage BlankPageImage();     // 16 x 16: a white page with a folded corner
QImage OpenBookImage();      // 24 x 22
QImage HelpPointerImage();   // 16 x 16: a pointer arrow with a question mark
QImage QuestionMarkGlyph();  // 18 x 18: a blue question mark
QImage CheckMarkGlyph();     // 16 x 16: a green check mark
QImage StopSignImage();      // 16 x 16: a red stop sign
QImage FloppyDiskImage();    // 16 x 16
QImage BlackCrossImage();    // 16 x 16
QImage LeftArrowImage();     // 16 x 16: a red arrow pointing left
QImage RightArrowImage();    // 16 x 16: a red arrow pointing right
// The question mark drawn scale times as large, the master an enlarged
// window draws the glyph from; kGlyphMasterScale is large enough for any.
QImage QuestionMarkGlyphAt(int scale);
constexpr int kGlyphMasterScale = 8;
