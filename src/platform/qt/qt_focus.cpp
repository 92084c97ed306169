// A ring around the control that has the keyboard focus, in a colour that
// stands out 3:1 against the window around it in any palette. The styles'
// own marks are too faint for that on buttons and lists (a dotted or half
// transparent line, or none at all), and a dark desktop palette fades them
// further. A QFocusFrame follows its control's moves, sizes and parents by
// itself, and screen readers leave it out of a window's contents. Selected
// text, which the guess box shows after every guess, is kept readable too.
#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "platform/controls/forms.h"
#include "platform/qt/qt_controls.h"

namespace {

double Luminance(const QColor& c) {
  auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class FocusRing : public QFocusFrame {
 public:
  using QFocusFrame::QFocusFrame;
  static constexpr int kWidth = 2;

 protected:
  void paintEvent(QPaintEvent*) override {
    QWidget* ground = parentWidget() ? parentWidget() : this;
    const QColor back = ground->palette().color(QPalette::Window);
    // The highlight where it stands out; the text colour, which always
    // does against its own window, where it does not.
    QColor ring = ground->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor text = ground->palette().color(QPalette::Active, QPalette::WindowText);
    if (Contrast(ring, back) < 3.0 && Contrast(text, back) > Contrast(ring, back)) ring = text;
    QPainter p(this);
    QPen pen(ring, kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
  }
};

QPointer<FocusRing> g_ring;

// Selected text must read 4.5:1 against the highlight behind it. Styles pick
// mid-tone highlights (white on Fusion's #308cc6 is 3.7:1, on a dark theme's
// #3daee9 2.4:1), so the highlight is taken darker (or lighter, under dark
// selected text) in small steps until it does. True when it changed.
bool MakeSelectionReadable(QPalette& palette) {
  bool changed = false;
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    const QColor text = palette.color(group, QPalette::HighlightedText);
    QColor back = palette.color(group, QPalette::Highlight);
    const QColor away = Luminance(text) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 0; step < 40 && Contrast(text, back) < 4.5; ++step) {
      back = QColor::fromRgbF(back.redF() + (away.redF() - back.redF()) * 0.05,
                              back.greenF() + (away.greenF() - back.greenF()) * 0.05,
                              back.blueF() + (away.blueF() - back.blueF()) * 0.05);
      changed = true;
    }
    if (changed) palette.setColor(group, QPalette::Highlight, back);
  }
  return changed;
}

// Follows the desktop's palette as it is set and changed.
class SelectionKeeper : public QObject {
 public:
  using QObject::QObject;
  static void Apply() {
    QPalette palette = QApplication::palette();
    if (MakeSelectionReadable(palette)) QApplication::setPalette(palette);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange)
      Apply();
    return false;
  }
};

// The focused widget when it is a windowed control's own (not a form's).
QWidget* RingedWidget(QWidget* focus) {
  TControl* c = ControlOfPeer(focus);
  if (!c || c->Peer() != focus || !c->AsWinControl() || c->Is<TCustomForm>()) return nullptr;
  return focus;
}

void FollowFocus(QWidget* now) {
  QWidget* target = RingedWidget(now);
  if (!target) {
    if (g_ring) g_ring->setWidget(nullptr);
    return;
  }
  if (!g_ring) g_ring = new FocusRing(target->parentWidget());
  g_ring->setWidget(target);
}

}  // namespace

void InstallFocusRing() {
  static bool installed = false;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (installed || !app) return;
  QObject::connect(app, &QApplication::focusChanged, app,
                   [](QWidget*, QWidget* now) { FollowFocus(now); });
  SelectionKeeper::Apply();
  app->installEventFilter(new SelectionKeeper(app));  // owned by the application
  installed = true;
}
