// Peers of the status bar (a label per panel and a size grip) and of tool
// buttons.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSizeGrip>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "platform/controls/comctrls.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_glyphs.h"

namespace {

constexpr int kGripSize = 16;

class StatusBarWidget : public QWidget {
 public:
  StatusBarWidget(TStatusBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    grip_ = new QSizeGrip(this);
    grip_->resize(kGripSize, kGripSize);
  }

  // Mirrors the bar's panels (or its simple text) into the labels.
  void Sync() {
    const bool simple = bar_->SimplePanel();
    const int count = simple ? 1 : bar_->Panels()->Count();
    while (static_cast<int>(labels_.size()) > count) {
      delete labels_.back();
      labels_.pop_back();
    }
    while (static_cast<int>(labels_.size()) < count) {
      auto* label = new QLabel(this);
      label->setTextFormat(Qt::PlainText);
      label->setFrameShape(QFrame::Panel);
      label->setLineWidth(1);
      label->setIndent(2);
      label->show();
      labels_.push_back(label);
    }
    for (int i = 0; i < count; ++i) {
      QLabel* label = labels_[i];
      if (simple) {
        label->setText(ToQString(bar_->SimpleText()));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFrameShadow(QFrame::Sunken);
        continue;
      }
      const TStatusPanel* panel = bar_->Panels()->Items(i);
      label->setText(ToQString(panel->Text()));
      const int align = panel->Alignment() == taCenter         ? Qt::AlignHCenter
                        : panel->Alignment() == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
      label->setAlignment(Qt::Alignment(align) | Qt::AlignVCenter);
      label->setFrameShape(panel->Bevel() == pbNone ? QFrame::NoFrame : QFrame::Panel);
      label->setFrameShadow(panel->Bevel() == pbRaised ? QFrame::Raised : QFrame::Sunken);
    }
    grip_->setVisible(bar_->SizeGrip());
    Relayout();
  }

  const std::vector<QLabel*>& Labels() const { return labels_; }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    Relayout();
  }

 private:
  void Relayout() {
    const int top = 2, h = std::max(0, height() - top);
    const int gripRoom = bar_->SizeGrip() ? kGripSize : 0;
    int left = 0;
    for (size_t i = 0; i < labels_.size(); ++i) {
      const bool last = i + 1 == labels_.size();
      int w = 0;
      if (bar_->SimplePanel() || last)
        w = std::max(0, width() - left - gripRoom);  // runs to the right end
      else
        w = std::max(0, bar_->Panels()->Items(static_cast<int>(i))->Width() - 2);
      labels_[i]->setGeometry(left, top, w, h);
      if (!last) left += w + 2;
    }
    grip_->move(width() - grip_->width(), height() - grip_->height());
    grip_->raise();
  }

  TStatusBar* bar_;
  QSizeGrip* grip_;
  std::vector<QLabel*> labels_;
};

}  // namespace

// ---------------------------------------------------------------- TStatusBar

void TStatusBar::SyncToSystemFont() {
  if (!useSystemFont_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // What the platform theme gives status bars, as Qt's own QStatusBar gets it.
  const QFont system = QApplication::font("QStatusBar");
  TFont f;
  f.Assign(Font());
  f.SetName(system.family().toStdString());
  f.SetHeight(system.pixelSize() > 0 ? -system.pixelSize()
                                     : -qRound(system.pointSizeF() * 96.0 / 72.0));
  TFontStyles style = 0;
  if (system.bold()) style |= 1u << fsBold;
  if (system.italic()) style |= 1u << fsItalic;
  f.SetStyle(style);
  f.SetCharset(DEFAULT_CHARSET);
  syncingSystemFont_ = true;
  try {
    Font()->Assign(&f);  // a font of its own: ParentFont goes off
  } catch (...) {
    syncingSystemFont_ = false;
    throw;
  }
  syncingSystemFont_ = false;
}

QWidget* TStatusBar::CreatePeer(QWidget* parent) {
  return new StatusBarWidget(this, parent);
}

void TStatusBar::SyncPeer() {
  if (auto* w = dynamic_cast<StatusBarWidget*>(Peer())) w->Sync();
}

// --------------------------------------------------------------- TToolButton

QWidget* TToolButton::CreatePeer(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setFocusPolicy(Qt::NoFocus);
  QObject::connect(button, &QToolButton::clicked, button, [this] { Click(); });
  return button;
}

void TToolButton::SyncPeer() {
  auto* button = PeerAs<QToolButton>();
  if (!button) return;
  TToolBar* bar = ToolBar();
  TImageList* images = bar ? bar->Images() : nullptr;
  const bool separator = style_ == tbsSeparator || style_ == tbsDivider;
  if (images && !separator && imageIndex_ >= 0 && imageIndex_ < images->Count()) {
    button->setIcon(QIcon(GlyphPixmap(images->Image(imageIndex_), button->devicePixelRatioF())));
    button->setIconSize(QSize(images->Width(), images->Height()));
  } else {
    button->setIcon(QIcon());
  }
  button->setAutoRaise(separator || (bar && bar->Flat()));
  const bool captions = bar && bar->ShowCaptions();
  button->setText(captions ? CaptionToQt(Caption()) : QString());
  button->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  button->setCheckable(style_ == tbsCheck);
  button->setChecked(down_);
  if (separator) button->setEnabled(false);
}
