#pragma once
// Fonts, bitmaps, canvases and pictures. QtGui underneath, no widgets.

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/classes.h"

using TColor = int32_t;  // 0x00BBGGRR, or a system colour (negative, clXxx below)
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clGreen = 0x008000,
                 clLime = 0x00FF00, clBlue = 0xFF0000, clNavy = 0x800000, clMaroon = 0x000080,
                 clGray = 0x808080, clSilver = 0xC0C0C0, clYellow = 0x00FFFF, clNone = 0x1FFFFFFF,
                 clDefault = 0x20000000;
// System colours resolved from the running style's palette.
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clWindow = static_cast<TColor>(0x80000005);
constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010);
constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014);
constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
constexpr TColor clHighlightText = static_cast<TColor>(0x8000000E);
QColor ColorToQColor(TColor c);
// Makes the colour and character-set identifiers (clBtnFace, ANSI_CHARSET...)
// known to the layout reader and writer.
void RegisterGraphicsIdents();

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = unsigned;  // bit (1 << TFontStyle)
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = int;  // ANSI_CHARSET 0, DEFAULT_CHARSET 1
constexpr TFontCharset ANSI_CHARSET = 0, DEFAULT_CHARSET = 1;

// Height is the character height in pixels (negative in layouts, as stored:
// Height = -11 means 11 pixels); Size is in points at PixelsPerInch 96:
// Size = -Height * 72 / 96, rounded. Setting either changes the other.
class TFont : public TPersistent {
  QV_DECLARE_CLASS(TFont)
  TFont();
  std::string Name() const { return name_; }
  void SetName(const std::string& n);
  int Height() const { return height_; }
  void SetHeight(int h);
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch p);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset c);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  int PixelsPerInch() const { return ppi_; }

  void Assign(const TPersistent* source) override;
  bool operator==(const TFont& o) const;
  // The Qt font with its pixel size set to the character height.
  QFont ToQFont() const;

  TNotifyEvent OnChange;

 private:
  void Changed();
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TFontStyles style_ = 0;
  TFontPitch pitch_ = fpDefault;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TColor color_ = clWindowText;
  int ppi_ = 96;
};

enum TCopyMode : uint32_t { cmSrcCopy = 0x00CC0020 };

constexpr unsigned DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_CALCRECT = 0x400, DT_CENTER = 0x1,
                   DT_VCENTER = 0x4, DT_LEFT = 0x0, DT_NOPREFIX = 0x800;

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect& o) const {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
  }
};
inline TRect Rect(int l, int t, int r, int b) {
  return TRect{l, t, r, b};
}
struct TPoint {
  int X = 0, Y = 0;
};

class TBitmap;

// A canvas draws on a bitmap's image (or only measures, with no image).
class TCanvas : public TPersistent {
  QV_DECLARE_CLASS(TCanvas)
  TCanvas();
  explicit TCanvas(TBitmap* owner);
  ~TCanvas() override;
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* f) { font_->Assign(f); }
  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode m) { copyMode_ = m; }
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor c) { brushColor_ = c; }
  TColor PenColor() const { return penColor_; }
  void SetPenColor(TColor c) { penColor_ = c; }
  TRect ClipRect() const;
  // Stretches the whole graphic into rect (a source copy).
  void StretchDraw(const TRect& rect, const TBitmap* graphic);
  void Draw(int x, int y, const TBitmap* graphic);
  void FillRect(const TRect& rect);
  void TextOut(int x, int y, const std::string& text);

 private:
  friend int DrawText(TCanvas*, const std::string&, int, TRect*, unsigned);
  std::unique_ptr<TFont> font_;
  TBitmap* bitmap_ = nullptr;
  TCopyMode copyMode_ = cmSrcCopy;
  TColor brushColor_ = clWhite;
  TColor penColor_ = clBlack;
};

// Measures or draws text as the Windows call does. With DT_CALCRECT nothing is
// drawn: rect's right and bottom are set to the text's extent (single line), or
// its bottom to the wrapped height at rect's width (DT_WORDBREAK). Returns the
// text height in pixels. As on Windows, "&x" is a mnemonic (drawn underlined,
// measured without the ampersand) and "&&" a plain ampersand, unless DT_NOPREFIX.
// Text here, as everywhere in the program, is UTF-8 (count in bytes).
int DrawText(TCanvas* canvas, const std::string& text, int count, TRect* rect, unsigned format);

// A caption without its accelerator marks ("&Guess" -> "Guess", "&&" -> "&").
QString StripAccelerator(const QString& caption);
// A copy where the colour of the bottom-left pixel is see-through, as for a
// transparent bitmap or a button glyph.
QImage WithTransparentCorner(const QImage& image);
// Whether any pixel is less than opaque. A picture without such pixels shows
// its bottom-left colour as see-through when it is a glyph.
bool HasSeeThroughPixels(const QImage& image);
// The picture scaled smoothly to fit box, its proportions kept, centred,
// with see-through around it (premultiplied ARGB32 of box's size). A picture
// without see-through pixels loses its bottom-left colour first, so that
// smoothing never mixes that colour into its edges.
QImage FitSmoothly(const QImage& picture, const QSize& box);

// "a/stage0.bmp" -> "a/stage0@2x.bmp": where a picture's sharp copy lives.
std::string HiDpiCompanionPath(const std::string& path);
// The sharp copy of the picture at path, marked with pixel ratio 2, when the
// screen's ratio is above 1 and the copy is a bitmap of twice logicalSize;
// a null image otherwise, silently.
QImage LoadHiDpiCompanion(const std::string& path, const QSize& logicalSize, qreal pixelRatio);

struct TBitmapMaster;

class TBitmap : public TPersistent {
  QV_DECLARE_CLASS(TBitmap)
  TBitmap();
  ~TBitmap() override;
  // A bitmap may be 0 wide and still have a height (or the reverse) while it is
  // being resized one side at a time; only then is the remembered size used.
  int Width() const {
    return resizePending_ ? pendingWidth_ : image_.isNull() ? emptyWidth_ : image_.width();
  }
  int Height() const {
    return resizePending_ ? pendingHeight_ : image_.isNull() ? emptyHeight_ : image_.height();
  }
  // Keeps the top-left content, new area white. The pixels are made when
  // they are first needed, so that a resize followed by drawing over the
  // whole bitmap never makes the ones it replaces.
  void SetWidth(int w);
  void SetHeight(int h);
  void SetSize(int w, int h);
  bool Empty() const {
    return resizePending_ ? false : image_.isNull() || image_.width() == 0 || image_.height() == 0;
  }
  TCanvas* Canvas();
  // Assigning shares the pixels and the master too.
  void Assign(const TPersistent* source) override;
  // Loads a Windows bitmap; EFOpenError naming the file when it cannot be
  // opened, EInvalidGraphic-like EReadError when it is not a bitmap.
  // The sharp copy beside the file is loaded too (see LoadHiDpiCompanion),
  // whatever the screens are now; with a screen ratio of 1 or less, not.
  void LoadFromFile(const std::string& path);
  void LoadFromFile(const std::string& path, qreal screenPixelRatio);
  void SaveToFile(const std::string& path) const;
  // Colour of the bottom-left pixel becomes transparent when drawn as a glyph.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t) { transparent_ = t; }

  const QImage& Image() const {
    if (resizePending_) ApplyResize();
    return image_;
  }
  void SetImage(const QImage& img);
  // A picture the program draws itself, with a master: the same picture
  // drawn several times larger, in the same proportions. Stretching the
  // whole bitmap renders from the master, smoothly, centred and with its
  // proportions kept, and the bitmap that is stretched to takes the master
  // along; peers draw from it at device pixels.
  void SetImage(const QImage& img, const QImage& master);
  // The same with the master drawn by drawMaster (a picture, never null)
  // only when it is first needed: a glyph shown at its own size on a
  // standard screen never needs it.
  void SetImage(const QImage& img, std::function<QImage()> drawMaster);
  // Whether there is a master, drawn yet or not.
  bool HasMaster() const { return master_ != nullptr; }
  // Null when there is none; drawn now if it waits to be.
  const QImage& Master() const;
  // The master fitted into box as FitSmoothly does, for drawing it at a
  // screen's device pixels; null without a master. Recent ones are kept.
  QImage MasterFitted(const QSize& box) const;
  // For drawing on the bitmap: the sharp copy and the master no longer
  // match and go.
  QImage& ImageRef() {
    if (resizePending_) ApplyResize();
    hiDpi_ = QImage();
    master_.reset();
    return image_;
  }
  // For drawing that covers every pixel: the format the pixels are kept in,
  // the pixels at the bitmap's size with whatever they hold, and a whole new
  // image put in their place (no notification; the caller sends it).
  QImage::Format PixelFormat() const {
    return image_.isNull() ? QImage::Format_RGB32 : image_.format();
  }
  QImage& PixelsToOverwrite();
  void ReplacePixels(const QImage& img);
  // A sharper copy of a loaded picture (device pixel ratio 2) to draw in its
  // place on a high-density screen; null when there is none.
  const QImage& HiDpiImage() const { return hiDpi_; }
  void Changed();

  TNotifyEvent OnChange;

 private:
  friend class TCanvas;
  void ApplyResize() const;
  // The whole picture drawn into a box of size from the master, in the
  // format of the bitmap's own pixels: with alpha where they have see-through
  // pixels, else on their see-through colour exactly.
  QImage FromMaster(const QSize& size) const;

  // While a resize is pending, image_ holds the pixels from before it, of
  // which only the top-left keepWidth_ x keepHeight_ survive.
  mutable QImage image_;
  QImage hiDpi_;
  // Shared by assigned copies, with the last drawing made from it.
  std::shared_ptr<TBitmapMaster> master_;
  int emptyWidth_ = 0, emptyHeight_ = 0;
  mutable bool resizePending_ = false;
  int pendingWidth_ = 0, pendingHeight_ = 0;
  int keepWidth_ = 0, keepHeight_ = 0;
  std::unique_ptr<TCanvas> canvas_;
  bool transparent_ = false;
};

class TIcon : public TPersistent {
  QV_DECLARE_CLASS(TIcon)
  const QImage& Image() const { return image_; }
  void SetImage(const QImage& img);
  bool Empty() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  void Assign(const TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  QImage image_;
};

// Holds one graphic (a bitmap here). LoadFromFile raises EFOpenError naming
// the file when it is missing or unreadable, and EReadError when the file is
// not a valid picture.
class TPicture : public TPersistent {
  QV_DECLARE_CLASS(TPicture)
  TPicture();
  ~TPicture() override;
  TBitmap* Bitmap() const { return bitmap_.get(); }
  void LoadFromFile(const std::string& path);
  int Width() const { return bitmap_->Width(); }
  int Height() const { return bitmap_->Height(); }
  void Assign(const TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  std::unique_ptr<TBitmap> bitmap_;
};
