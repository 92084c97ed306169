// Peers of the status bar (a label per panel and a size grip) and of tool
// buttons.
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

// Room kept at the bar's right end for the size grip when the bar shows one; the last label stops
// short of it.
constexpr int kGripSize = 16;

// Keeps one QLabel per panel in labels_, or one label in simple mode. Sync fills their text and
// frames, and Relayout places them on every Sync and resize. The grip is a child that sits over
// the bottom-right corner.
class StatusBarWidget : public QWidget {
 public:
  StatusBarWidget(TStatusBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    grip_ = new QSizeGrip(this);
    grip_->resize(kGripSize, kGripSize);
  }

  // Mirrors the bar's panels (or its simple text) into the labels.
  void Sync() {
    const bool simple = bar_->SimplePanel();
    // Labels are reused by position: surplus ones are deleted from the back and missing ones
    // appended, so switching to simple mode keeps only the first.
    const int count = simple ? 1 : bar_->Panels()->Count();
    while (static_cast<int>(labels_.size()) > count) {
      delete labels_.back();
      labels_.pop_back();
    }
    while (static_cast<int>(labels_.size()) < count) {
      auto* label = new QLabel(this);
      // Plain text, so panel text is never taken as rich-text markup.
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
      // Alignment of the panel text, mapped to Qt: taCenter to centre, taRightJustify to right,
      // any other value to left; all are centred vertically.
      const int align = panel->Alignment() == taCenter         ? Qt::AlignHCenter
                        : panel->Alignment() == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
      label->setAlignment(Qt::Alignment(align) | Qt::AlignVCenter);
      // pbNone drops the frame; pbRaised draws it raised, and every other bevel draws it sunken.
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
  // Labels start 2 px down and fill the rest of the height. Each label but the last is its panel's
  // Width less 2, and the next label starts 2 px after it, at the panel's full width. With panel
  // widths 100 and 50 and a third, last panel: labels at x 0 (w 98) and x 100 (w 48), then x 150
  // to width() - 16 with the grip.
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
    // Pinned to the bottom-right corner and raised above the labels, which may reach under it.
    grip_->move(width() - grip_->width(), height() - grip_->height());
    grip_->raise();
  }

  TStatusBar* bar_;
  QSizeGrip* grip_;
  std::vector<QLabel*> labels_;
};

class StatusBarPeer : public TQtControlPeer {
 public:
  explicit StatusBarPeer(TStatusBar* bar) : TQtControlPeer(bar), bar_(bar) {}
  void Sync() override {
    // Does nothing when there is no widget yet or it is not a StatusBarWidget.
    if (auto* w = dynamic_cast<StatusBarWidget*>(Widget())) w->Sync();
  }

 protected:
  QWidget* MakeWidget(QWidget* parent) override { return new StatusBarWidget(bar_, parent); }

 private:
  TStatusBar* bar_;
};

class ToolButtonPeer : public TQtControlPeer {
 public:
  explicit ToolButtonPeer(TToolButton* button) : TQtControlPeer(button), button_(button) {}

  void Sync() override {
    auto* button = WidgetAs<QToolButton>();
    if (!button) return;
    TToolBar* bar = button_->ToolBar();
    TImageList* images = bar ? bar->Images() : nullptr;
    const TToolButtonStyle style = button_->Style();
    const int imageIndex = button_->ImageIndex();
    const bool separator = style == tbsSeparator || style == tbsDivider;
    // An icon only for a non-separator whose ImageIndex lies inside the toolbar's image list; any
    // other button gets its icon cleared.
    if (images && !separator && imageIndex >= 0 && imageIndex < images->Count()) {
      // The pixmap is made for the button's current device pixel ratio.
      button->setIcon(QIcon(GlyphPixmap(images->Image(imageIndex), button->devicePixelRatioF())));
      button->setIconSize(QSize(images->Width(), images->Height()));
    } else {
      button->setIcon(QIcon());
    }
    // Separators always draw flat, like every button on a Flat toolbar.
    button->setAutoRaise(separator || (bar && bar->Flat()));
    const bool captions = bar && bar->ShowCaptions();
    button->setText(captions ? CaptionToQt(button_->Caption()) : QString());
    button->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    button->setCheckable(style == tbsCheck);
    button->setChecked(button_->Down());
    // Disabled separators cannot be clicked, so they never reach the model's Click.
    if (separator) button->setEnabled(false);
  }

 protected:
  QWidget* MakeWidget(QWidget* parent) override {
    auto* button = new QToolButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    TToolButton* model = button_;
    // Captures the model, not the peer, and uses the button as context, so the connection ends
    // when the button is destroyed.
    QObject::connect(button, &QToolButton::clicked, button, [model] { model->Click(); });
    return button;
  }

 private:
  TToolButton* button_;
};

}  // namespace

void RegisterComCtrlsPeers() {
  RegisterQtPeer<StatusBarPeer, TStatusBar>();
  RegisterQtPeer<ToolButtonPeer, TToolButton>();
}
