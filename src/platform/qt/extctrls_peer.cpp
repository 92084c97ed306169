// Peers of panels, pictures and bevels: each paints itself.
#include <QFrame>
#include <QPainter>

#include "platform/controls/extctrls.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_glyphs.h"

namespace {

QColor Highlight() {
  return ColorToQColor(clBtnHighlight);
}
QColor Shadow() {
  return ColorToQColor(clBtnShadow);
}

// The one-pixel outline of r: its top and left edge in topLeft, its right and
// bottom edge in bottomRight. Edges are filled one-pixel strips, not lines: at
// a fractional scale a line's centre falls between device pixels and the top
// and left edges can vanish, where a strip always covers at least one.
void Outline(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}

// One ring of width pixels, light on the top-left for raised, dark for
// lowered; r shrinks by the ring.
void DrawBevelRing(QPainter& p, QRect& r, TBevelCut cut, int width) {
  if (cut == bvNone) return;
  for (int i = 0; i < width; ++i) {
    if (cut != bvSpace) {
      if (cut == bvRaised)
        Outline(p, r, Highlight(), Shadow());
      else
        Outline(p, r, Shadow(), Highlight());
    }
    r.adjust(1, 1, -1, -1);
  }
}

class PanelWidget : public QFrame {
 public:
  PanelWidget(TPanel* panel, QWidget* parent) : QFrame(parent), panel_(panel) {
    setFrameShape(QFrame::NoFrame);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QRect r = rect();
    const QColor back = ColorToQColor(panel_->Color());
    p.fillRect(r, back.isValid() ? back : palette().color(QPalette::Window));
    if (panel_->BorderStyle() == bsSingle) {
      Outline(p, r, ColorToQColor(clBlack), ColorToQColor(clBlack));
      r.adjust(1, 1, -1, -1);
    }
    DrawBevelRing(p, r, panel_->BevelOuter(), panel_->BevelWidth());
    r.adjust(panel_->BorderWidth(), panel_->BorderWidth(), -panel_->BorderWidth(),
             -panel_->BorderWidth());
    DrawBevelRing(p, r, panel_->BevelInner(), panel_->BevelWidth());
    const QString caption = CaptionToQt(panel_->Caption());
    if (caption.isEmpty()) return;
    p.setFont(panel_->Font()->ToQFont());
    QColor fore = ColorToQColor(panel_->Font()->Color());
    if (!panel_->Enabled() || !fore.isValid())
      fore = palette().color(panel_->Enabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::WindowText);
    p.setPen(fore);
    int align = Qt::AlignVCenter | Qt::TextShowMnemonic;
    align |= panel_->Alignment() == taLeftJustify    ? Qt::AlignLeft
             : panel_->Alignment() == taRightJustify ? Qt::AlignRight
                                                     : Qt::AlignHCenter;
    p.drawText(r, align, caption);
  }

 private:
  TPanel* panel_;
};

class ImageWidget : public QWidget {
 public:
  ImageWidget(TImage* image, QWidget* parent) : QWidget(parent), image_(image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const TBitmap* bitmap = image_->Picture()->Bitmap();
    if (!bitmap || bitmap->Empty()) return;
    QPainter p(this);
    const TRect d = image_->DestRect();
    const QRect dest(d.Left, d.Top, d.Width(), d.Height());
    const qreal dpr = PaintRatio(p);
    // On a high-density screen the picture's own sharp copy stands in for an
    // opaque picture; it already has the device pixels.
    if (dpr > 1.0 && !image_->Transparent() && !bitmap->HiDpiImage().isNull()) {
      p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      p.drawImage(dest, bitmap->HiDpiImage());
      return;
    }
    const QImage img = image_->Transparent() ? GlyphImage(bitmap->Image()) : bitmap->Image();
    if (dpr <= 1.0) {
      p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      p.drawImage(dest, img);
      return;
    }
    // Stretched as at ratio 1, then enlarged crisply to device pixels.
    const QImage logical =
        img.size() == dest.size()
            ? img
            : img.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(dest.topLeft(), AtPixelRatio(logical, dpr));
  }

 private:
  TImage* image_;
};

class BevelWidget : public QWidget {
 public:
  BevelWidget(TBevel* bevel, QWidget* parent) : QWidget(parent), bevel_(bevel) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor first = bevel_->Style() == bsLowered ? Shadow() : Highlight();
    const QColor second = bevel_->Style() == bsLowered ? Highlight() : Shadow();
    const int w = width() - 1, h = height() - 1;
    auto hline = [&](int y, const QColor& c) { p.fillRect(QRect(0, y, width(), 1), c); };
    auto vline = [&](int x, const QColor& c) { p.fillRect(QRect(x, 0, 1, height()), c); };
    switch (bevel_->Shape()) {
      case bsBox:
        Outline(p, rect(), first, second);
        break;
      case bsFrame:
        // Two offset rectangles give the etched look.
        Outline(p, QRect(0, 0, w, h), first, first);
        Outline(p, QRect(1, 1, w, h), second, second);
        break;
      case bsTopLine:
        hline(0, first);
        hline(1, second);
        break;
      case bsBottomLine:
        hline(h - 1, first);
        hline(h, second);
        break;
      case bsLeftLine:
        vline(0, first);
        vline(1, second);
        break;
      case bsRightLine:
        vline(w - 1, first);
        vline(w, second);
        break;
      case bsSpacer:
        break;
    }
  }

 private:
  TBevel* bevel_;
};

// A peer that makes widget W, a painted widget that draws control C itself.
template <class W, class C>
class PaintedPeer : public TQtControlPeer {
 public:
  explicit PaintedPeer(C* control) : TQtControlPeer(control), control_(control) {}

 protected:
  QWidget* MakeWidget(QWidget* parent) override { return new W(control_, parent); }

 private:
  C* control_;
};

class PanelPeer : public PaintedPeer<PanelWidget, TPanel> {
 public:
  using PaintedPeer::PaintedPeer;
  void Sync() override { Invalidate(); }
};

}  // namespace

void RegisterExtCtrlsPeers() {
  RegisterQtPeer<PanelPeer, TPanel>();
  RegisterQtPeer<PaintedPeer<ImageWidget, TImage>, TImage>();
  RegisterQtPeer<PaintedPeer<BevelWidget, TBevel>, TBevel>();
}
