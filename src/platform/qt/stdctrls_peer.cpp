// Peers of labels, edit boxes, push buttons and list boxes.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "platform/controls/buttons.h"
#include "platform/controls/controls_p.h"
#include "platform/controls/stdctrls.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_glyphs.h"
#include "platform/services/dialogs.h"

namespace {

int HorizontalFlag(TAlignment a) {
  switch (a) {
    case taRightJustify:
      return Qt::AlignRight;
    case taCenter:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

class LabelWidget : public QWidget {
 public:
  LabelWidget(TLabel* label, QWidget* parent) : QWidget(parent), label_(label) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!label_->Transparent()) {
      const QColor back = ColorToQColor(label_->Color());
      if (back.isValid()) p.fillRect(rect(), back);
    }
    QFont font = label_->Font()->ToQFont();
    const QString caption = CaptionToQt(label_->Caption());
    // The font's own underline hugs the baseline, where it runs into the feet
    // of the letters ("T" reads as "I"); a one-line label gets its line drawn
    // below with a gap.
    const bool ownUnderline =
        font.underline() && !label_->WordWrap() && !caption.contains(QLatin1Char('\n'));
    if (ownUnderline) font.setUnderline(false);
    p.setFont(font);
    QColor fore = ColorToQColor(label_->Font()->Color());
    if (!label_->Enabled() || !fore.isValid())
      fore = palette().color(label_->Enabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::WindowText);
    p.setPen(fore);
    // Trailing spaces count: an underlined label of blanks shows its line.
    int flags = HorizontalFlag(label_->Alignment()) | Qt::TextIncludeTrailingSpaces;
    switch (label_->Layout()) {
      case tlCenter:
        flags |= Qt::AlignVCenter;
        break;
      case tlBottom:
        flags |= Qt::AlignBottom;
        break;
      default:
        flags |= Qt::AlignTop;
        break;
    }
    if (label_->WordWrap()) flags |= Qt::TextWordWrap;
    if (label_->ShowAccelChar()) flags |= Qt::TextShowMnemonic;
    if (!ownUnderline) {
      p.drawText(rect(), flags, caption);
      return;
    }
    // The baseline on a row of device pixels and the line a whole number of
    // rows below it, from the font alone: labels in a row, such as the
    // letter slots, keep their lines level and equally thick at any pixel
    // ratio, whatever their captions and heights. The baseline is the one
    // of the font's whole-pixel ascent, which a label sized to its text has
    // room below for the line.
    const QRectF text = p.boundingRect(QRectF(rect()), flags, caption);
    const QTransform toDevice = p.deviceTransform();
    const qreal baseline = text.top() + QFontMetrics(font).ascent();
    const qreal deviceBaseline = std::round(toDevice.map(QPointF(0, baseline)).y());
    const qreal drawnBaseline = text.top() + QFontMetricsF(font).ascent();
    const qreal shift = toDevice.inverted().map(QPointF(0, deviceBaseline)).y() - drawnBaseline;
    p.drawText(QRectF(rect()).translated(0, shift), flags, caption);
    DrawUnderline(p, font, text, static_cast<int>(deviceBaseline), fore);
  }

 private:
  // A line kUnderlineGap pixels below the baseline, in whole device pixels.
  // Gap and thickness round down, so that a line that fits the label fits
  // it on the device too; only a label too short to hold it where it
  // belongs has it raised, to keep it whole.
  void DrawUnderline(QPainter& p, const QFont& font, const QRectF& text, int deviceBaseline,
                     const QColor& color) {
    constexpr int kUnderlineGap = 2;
    const QTransform toDevice = p.deviceTransform();
    const qreal ratio = toDevice.m22();
    const int thickness = std::max(
        1, static_cast<int>(std::floor(std::max(1, QFontMetrics(font).lineWidth()) * ratio)));
    const int gap = static_cast<int>(std::floor(kUnderlineGap * ratio));
    const int bottom = qRound(toDevice.map(QPointF(0, height())).y());
    const int top = std::min(deviceBaseline + gap, bottom - thickness);
    const int left = qRound(toDevice.map(QPointF(text.left(), 0)).x());
    const int width = qRound(text.width() * toDevice.m11());
    p.fillRect(toDevice.inverted().mapRect(QRectF(left, top, width, thickness)), color);
  }

  TLabel* label_;
};

// Return and Enter never click by themselves: the form decides (a focused
// or default button takes them as a dialog key).
class PushButton : public QPushButton {
 public:
  PushButton(TButton* button, QWidget* parent) : QPushButton(parent), button_(button) {
    setAutoDefault(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      e->ignore();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (auto* bit = ClassCast<TBitBtn>(button_))
      PaintBitButton(bit);
    else
      QPushButton::paintEvent(e);
  }

 private:
  int GlyphIndex(TBitBtn* bit) const { return !isEnabled() && bit->NumGlyphs() >= 2 ? 1 : 0; }

  QImage GlyphSlice(TBitBtn* bit) const {
    const QImage& all = bit->Glyph()->Image();
    const int n = bit->NumGlyphs();
    const int w = all.width() / n;
    if (n == 1 || w <= 0) return all;
    return all.copy(GlyphIndex(bit) * w, 0, w, all.height());
  }

  // The glyph as painted, made again only when the picture, its size, the
  // pixel ratio or the state change: a glyph drawn from its master costs a
  // smooth scaling, too much for every paint. Only a screen whose pixels
  // are not the picture's (a pixel ratio other than 1) wants the master; at
  // its own size the picture is the one drawn for that size, stretched or
  // not.
  QPixmap GlyphPixmapFor(TBitBtn* bit, const QImage& slice, qreal dpr,
                         const QStyleOptionButton& opt) {
    const bool fromMaster = bit->Glyph()->HasMaster() && dpr != 1.0;
    const qint64 key =
        fromMaster ? bit->Glyph()->Master().cacheKey() : bit->Glyph()->Image().cacheKey();
    const int index = GlyphIndex(bit);
    if (!glyph_.isNull() && key == glyphKey_ && index == glyphIndex_ &&
        slice.size() == glyphSize_ && dpr == glyphRatio_ && isEnabled() == glyphEnabled_)
      return glyph_;
    glyph_ = fromMaster
                 ? MasterGlyphPixmap(*bit->Glyph(), index, bit->NumGlyphs(), slice.size(), dpr)
                 : GlyphPixmap(slice, dpr);
    if (!glyph_.isNull() && !isEnabled() && bit->NumGlyphs() < 2)
      glyph_ = style()->generatedIconPixmap(QIcon::Disabled, glyph_, &opt);
    glyphKey_ = key;
    glyphIndex_ = index;
    glyphSize_ = slice.size();
    glyphRatio_ = dpr;
    glyphEnabled_ = isEnabled();
    return glyph_;
  }

  void PaintBitButton(TBitBtn* bit) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    // Without a glyph the caption sits alone, centred as on any button.
    const QImage glyph = bit->Glyph()->Empty() ? QImage() : GlyphSlice(bit);
    const QPixmap pm = glyph.isNull() ? QPixmap() : GlyphPixmapFor(bit, glyph, PaintRatio(p), opt);
    const QSize g = glyph.isNull() ? QSize(0, 0) : glyph.size();
    const QString caption = CaptionToQt(bit->Caption());
    const QString shown = StripAccelerator(caption);
    // The caption is drawn in the button's own font: its widget is never
    // given one.
    p.setFont(bit->Font()->ToQFont());
    const QFontMetrics fm(p.font());
    const QSize t = shown.isEmpty() ? QSize(0, 0) : QSize(fm.horizontalAdvance(shown), fm.height());
    const int spacing = shown.isEmpty() || glyph.isNull() ? 0 : bit->Spacing();
    const bool across = bit->Layout() == blGlyphLeft || bit->Layout() == blGlyphRight;
    const int total = across ? g.width() + spacing + t.width() : g.height() + spacing + t.height();
    const int room = across ? area.width() : area.height();
    int start = bit->Margin() < 0 ? (room - total) / 2 : bit->Margin();
    if (bit->Margin() >= 0 && (bit->Layout() == blGlyphRight || bit->Layout() == blGlyphBottom))
      start = room - bit->Margin() - total;
    QRect glyphRect, textRect;
    if (across) {
      const int x0 = area.left() + start;
      const int gy = area.top() + (area.height() - g.height()) / 2;
      const int ty = area.top() + (area.height() - t.height()) / 2;
      if (bit->Layout() == blGlyphLeft) {
        glyphRect = QRect(QPoint(x0, gy), g);
        textRect = QRect(QPoint(x0 + g.width() + spacing, ty), t);
      } else {
        textRect = QRect(QPoint(x0, ty), t);
        glyphRect = QRect(QPoint(x0 + t.width() + spacing, gy), g);
      }
    } else {
      const int y0 = area.top() + start;
      const int gx = area.left() + (area.width() - g.width()) / 2;
      const int tx = area.left() + (area.width() - t.width()) / 2;
      if (bit->Layout() == blGlyphTop) {
        glyphRect = QRect(QPoint(gx, y0), g);
        textRect = QRect(QPoint(tx, y0 + g.height() + spacing), t);
      } else {
        textRect = QRect(QPoint(tx, y0), t);
        glyphRect = QRect(QPoint(gx, y0 + t.height() + spacing), g);
      }
    }
    if (isDown()) {
      const QPoint shift(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                         style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
      glyphRect.translate(shift);
      textRect.translate(shift);
    }
    // At its own device pixels: drawn into the logical rectangle, a pixmap
    // of a fractional ratio would be scaled once more.
    if (!pm.isNull()) p.drawPixmap(glyphRect.topLeft(), pm);
    if (!shown.isEmpty())
      style()->drawItemText(&p, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                            isEnabled(), caption, QPalette::ButtonText);
    if (hasFocus()) {
      QStyleOptionFocusRect fr;
      fr.initFrom(this);
      fr.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
      p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
    }
  }

  TButton* button_;
  QPixmap glyph_;
  qint64 glyphKey_ = 0;
  int glyphIndex_ = 0;
  QSize glyphSize_;
  qreal glyphRatio_ = 0;
  bool glyphEnabled_ = true;
};

// Rows are one line of the list's font, as a standard list box's are, so
// they grow and shrink with it when a resize pass scales the font: a list
// shows as many rows as its height holds. ItemHeight would size the rows of
// an owner-drawn list only, and these lists draw their own.
class LineHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(option.fontMetrics.height());
    return s;
  }
};

// Characters the player sees, not UTF-16 units: a character beyond the basic
// plane is one, and a lone half of a pair counts as one too.
int CharacterCount(const QString& s) {
  int n = 0;
  for (int i = 0; i < s.size(); ++i, ++n)
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ++i;
  return n;
}

// What the player may put into the edit: characters its filter accepts, and
// no more than its maximum length. A refused character is taken out, and
// text that would run over the length is cut back where it was inserted
// (just before the cursor), whole characters only, each with a beep: a full
// box refuses typing and keeps the head of a paste.
class EditInputValidator : public QValidator {
 public:
  EditInputValidator(const TEdit* edit, QObject* parent) : QValidator(parent), edit_(edit) {}
  State validate(QString& input, int& pos) const override {
    bool refused = false;
    if (const TEdit::TCharFilter& accepts = edit_->CharFilter()) {
      // Whatever the box is given goes through: typed, pasted or dropped.
      for (int i = 0; i < input.size();) {
        const bool pair = input.at(i).isHighSurrogate() && i + 1 < input.size() &&
                          input.at(i + 1).isLowSurrogate();
        const int n = pair ? 2 : 1;
        const char32_t c =
            pair ? QChar::surrogateToUcs4(input.at(i), input.at(i + 1)) : input.at(i).unicode();
        if (accepts(c)) {
          i += n;
          continue;
        }
        input.remove(i, n);
        if (pos > i) pos -= std::min(n, pos - i);
        refused = true;
      }
    }
    const int max = edit_->MaxLength();
    for (int excess = max > 0 ? CharacterCount(input) - max : 0; excess > 0 && pos > 0; --excess) {
      int from = pos - 1;
      if (from > 0 && input.at(from).isLowSurrogate() && input.at(from - 1).isHighSurrogate())
        --from;
      input.remove(from, pos - from);
      pos = from;
      refused = true;
    }
    if (refused) MessageBeep(0);
    return max <= 0 || CharacterCount(input) <= max ? Acceptable : Invalid;
  }

 private:
  const TEdit* edit_;
};

// An edit keeps its selection and caret while the focus is away, whatever
// took it (the menu bar, a pop-up menu, a box, another window), and shows
// them again when the focus comes back; Qt's line edit would drop the
// selection when a menu takes the focus. Tab and the program's own focusing
// leave the selection to the box's AutoSelect, as before.
class EditWidget : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    kept_ = Kept{text(), selectionStart(), static_cast<int>(selectedText().size()),
                 cursorPosition(), true};
    QLineEdit::focusOutEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    const Qt::FocusReason reason = e->reason();
    const bool back = reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason ||
                      reason == Qt::ActiveWindowFocusReason;
    if (!back || !kept_.valid || kept_.text != text() || hasSelectedText()) return;
    if (kept_.length > 0) {
      // The caret goes back to the end it was at.
      if (kept_.cursor == kept_.start)
        setSelection(kept_.start + kept_.length, -kept_.length);
      else
        setSelection(kept_.start, kept_.length);
    } else {
      setCursorPosition(kept_.cursor);
    }
  }

 private:
  struct Kept {
    QString text;
    int start = -1, length = 0, cursor = 0;
    bool valid = false;
  } kept_;
};

QString ApplyCharCase(const QString& s, TEditCharCase c) {
  if (c == ecUpperCase) return s.toUpper();
  if (c == ecLowerCase) return s.toLower();
  return s;
}

// -------------------------------------------------------------------- TLabel

class LabelPeer : public TQtControlPeer {
 public:
  explicit LabelPeer(TLabel* label) : TQtControlPeer(label), label_(label) {}
  void Sync() override { Invalidate(); }

 protected:
  QWidget* MakeWidget(QWidget* parent) override { return new LabelWidget(label_, parent); }
  bool PaintsWithOwnFont() const override { return true; }

 private:
  TLabel* label_;
};

}  // namespace

// --------------------------------------------------------------------- TEdit

class TEditPeerAccess {
 public:
  static int& SelStart(TEdit* edit) { return edit->selStart_; }
  static int& SelLength(TEdit* edit) { return edit->selLength_; }
};

namespace {

class EditPeer : public TQtControlPeer, public TEditPeer {
 public:
  explicit EditPeer(TEdit* edit) : TQtControlPeer(edit), edit_(edit) {}

  void Sync() override {
    auto* edit = WidgetAs<QLineEdit>();
    if (!edit) return;
    // The validator holds the box to MaxLength characters; Qt's own limit
    // counts UTF-16 units and can split a character in two.
    edit->setMaxLength(32767);
    edit->setReadOnly(edit_->ReadOnly());
    const QString text = ToQString(edit_->GetText());
    if (edit->text() != text) {
      QSignalBlocker block(edit);
      edit->setText(text);
      ShowSelection(TEditPeerAccess::SelStart(edit_), TEditPeerAccess::SelLength(edit_));
    }
  }

  void ShowSelection(int start, int length) override {
    auto* edit = WidgetAs<QLineEdit>();
    if (!edit) return;
    if (length > 0)
      edit->setSelection(start, length);
    else
      edit->setCursorPosition(start);
  }

  void ReadSelection(int& start, int& length) const override {
    auto* edit = WidgetAs<QLineEdit>();
    if (!edit) return;
    if (edit->hasSelectedText()) {
      start = edit->selectionStart();
      length = static_cast<int>(edit->selectedText().size());
    } else {
      start = edit->cursorPosition();
      length = 0;
    }
  }

 protected:
  QWidget* MakeWidget(QWidget* parent) override {
    auto* edit = new EditWidget(parent);
    edit->setValidator(new EditInputValidator(edit_, edit));
    TEdit* model = edit_;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [model, edit](const QString& typed) {
      QString s = ApplyCharCase(typed, model->CharCase());
      if (s != typed) {
        const int cursor = edit->cursorPosition();
        edit->setText(s);
        edit->setCursorPosition(cursor);
      }
      DispatchEvent([&] { TControlPrivate::StoreText(model, FromQString(s)); });
    });
    return edit;
  }

 private:
  TEdit* edit_;
};

// ------------------------------------------------------------------- TButton

class ButtonPeer : public TQtControlPeer {
 public:
  explicit ButtonPeer(TButton* button) : TQtControlPeer(button), button_(button) {}

  void Sync() override {
    auto* button = WidgetAs<QPushButton>();
    if (!button) return;
    button->setText(CaptionToQt(button_->Caption()));
    button->setDefault(button_->Default());
  }

 protected:
  QWidget* MakeWidget(QWidget* parent) override {
    auto* button = new PushButton(button_, parent);
    TButton* model = button_;
    QObject::connect(button, &QPushButton::clicked, button,
                     [model] { DispatchEvent([model] { model->Click(); }); });
    return button;
  }

 private:
  TButton* button_;
};

// ------------------------------------------------------------------- TBitBtn

class BitBtnPeer : public ButtonPeer {
 public:
  explicit BitBtnPeer(TBitBtn* button) : ButtonPeer(button) {}

  void Sync() override {
    ButtonPeer::Sync();
    Invalidate();
  }

 protected:
  bool PaintsWithOwnFont() const override { return true; }
};

}  // namespace

// ------------------------------------------------------------------ TListBox

class TListBoxPeerAccess {
 public:
  static void StoreIndex(TListBox* list, int index) { list->itemIndex_ = index; }
};

namespace {

class ListBoxPeer : public TQtControlPeer {
 public:
  explicit ListBoxPeer(TListBox* list) : TQtControlPeer(list), list_(list) {}

  void Sync() override {
    auto* view = WidgetAs<QListWidget>();
    if (!view) return;
    QSignalBlocker block(view);
    const auto& items = list_->Items()->Items();
    bool same = view->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < view->count(); ++i)
      same = view->item(i)->text() == ToQString(items[i]);
    if (!same) {
      view->clear();
      for (const std::string& s : items) view->addItem(ToQString(s));
    }
    view->doItemsLayout();
    view->setCurrentRow(list_->ItemIndex());
    if (list_->ItemIndex() < 0) view->clearSelection();
  }

 protected:
  QWidget* MakeWidget(QWidget* parent) override {
    auto* view = new QListWidget(parent);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setItemDelegate(new LineHeightDelegate(view));
    view->setFrameShape(QFrame::StyledPanel);
    // A list box scrolls up and down only: a horizontal bar would take a
    // narrow list's last rows when the vertical one appears.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TListBox* model = list_;
    QObject::connect(view, &QListWidget::currentRowChanged, view,
                     [model](int row) { TListBoxPeerAccess::StoreIndex(model, row); });
    return view;
  }

 private:
  TListBox* list_;
};

}  // namespace

void RegisterStdCtrlsPeers() {
  RegisterQtPeer<LabelPeer, TLabel>();
  RegisterQtPeer<EditPeer, TEdit>();
  RegisterQtPeer<ButtonPeer, TButton>();
  RegisterQtPeer<BitBtnPeer, TBitBtn>();
  RegisterQtPeer<ListBoxPeer, TListBox>();
}
