// Peers of controls: widget creation and mirroring, and the input filter that
// turns Qt's key, mouse, wheel and focus events into model events.
#include "platform/qt/qt_controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>
#include <QWheelEvent>
#include <algorithm>
#include <deque>

#include "platform/controls/forms_p.h"

namespace {

// kControlProp holds each peer widget's TControl pointer as a quintptr. kWheelProp holds, on a
// form's window, the wheel delta not yet turned into whole steps.
const char* const kControlProp = "qvControl";
const char* const kWheelProp = "qvWheelRest";

// g_modifiers holds the modifiers of the last input event seen, and QtKeyState reads it.
// g_keyRedelivery is nonzero while HandleKeyPress resends a key to its widget, and PeerFilter lets
// that resent key pass untouched.
Qt::KeyboardModifiers g_modifiers;
int g_keyRedelivery = 0;

// Messages posted to controls and not yet delivered, oldest first.
struct PostedMessage {
  // The QPointer goes null when the widget is deleted, so a message addressed to a widget that is
  // gone finds no control.
  QPointer<QWidget> target;
  unsigned msg;
  intptr_t wParam, lParam;
};
std::deque<PostedMessage> g_posted;

// Those to controls gone meanwhile are dropped on the way.
void DeliverOldestPostedMessage() {
  // Skips messages whose target has no control and delivers at most one message per call, which
  // matches the single queued call made for each posted message.
  while (!g_posted.empty()) {
    const PostedMessage m = g_posted.front();
    g_posted.pop_front();
    TControl* c = m.target ? ControlOfPeer(m.target) : nullptr;
    if (!c) continue;
    // m is a local copy because the front entry has already been popped, and Perform may post
    // further messages.
    DispatchEvent([&] { c->Perform(m.msg, m.wParam, m.lParam); });
    return;
  }
}

// Posted messages come before input, as on Windows: keys or clicks handed
// over in one batch each find the window as the messages before them left
// it (an Enter's move of the focus is made before the next key is routed).
// Messages these post in turn wait for the event loop, so that none can
// hold input back for ever.
void DeliverPostedMessagesBeforeInput() {
  // n is fixed at the start of the loop. For example, with three messages queued, if the first
  // posts a fourth, only three are delivered here and the fourth waits for its queued call. A
  // queued call that later finds the deque empty does nothing.
  for (size_t n = g_posted.size(); n > 0 && !g_posted.empty(); --n) DeliverOldestPostedMessage();
}

// Mouse moves do not count as input here, so they never release posted messages.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// Records the modifiers of every input event, for GetKeyState, and lets the
// posted messages go first.
class ModifierTracker : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    // Where input is routed: shortcuts go to the focus before a key is
    // delivered, and a key or click reaches its window before the window
    // picks the widget.
    if (e->type() == QEvent::ShortcutOverride || (receiver->isWindowType() && IsInput(e->type())))
      DeliverPostedMessagesBeforeInput();
    // MouseMove is recorded for its modifiers even though IsInput excludes it.
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        g_modifiers = static_cast<QInputEvent*>(e)->modifiers();
        break;
      default:
        break;
    }
    // The tracker only observes; it never consumes an event.
    return false;
  }
};

void EnsureModifierTracker() {
  // Installs the tracker once. If no application exists yet, nothing is installed and a later call
  // tries again. The tracker is parented to the application.
  static ModifierTracker* tracker = nullptr;
  if (tracker || !QCoreApplication::instance()) return;
  tracker = new ModifierTracker;
  tracker->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(tracker);
}

unsigned short VirtualKey(int qtKey) {
  // Qt's letter and digit keys equal their ASCII codes, which are also the virtual-key codes. For
  // example, Key_F3 maps to VK_F1+2.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<unsigned short>(qtKey);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<unsigned short>(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<unsigned short>(VK_F1 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    // Backtab is Shift+Tab; the shift itself arrives through the modifiers.
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    default:
      // 0 means no virtual key, and HandleKeyPress then runs only the character path.
      return 0;
  }
}

// The character a key press types (0 for none), as a Latin-1 byte.
char TypedChar(const QKeyEvent* e) {
  // Enter, Escape and Backspace yield 13, 27 and 8 whatever their text is. Tab yields no
  // character, so it is handled only as VK_TAB.
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 0;
    default:
      break;
  }
  const QString text = e->text();
  if (text.isEmpty()) return 0;
  const char16_t u = text.at(0).unicode();
  // A character above 0xFF does not fit in Latin-1 and gives 0.
  if (u == 0 || u > 0xFF) return 0;
  return static_cast<char>(static_cast<unsigned char>(u));
}

TWinControl* WindowedControlFor(TControl* c) {
  while (c && !c->AsWinControl()) c = c->Parent();
  return static_cast<TWinControl*>(c);
}

TCustomForm* FormOf(TWinControl* w) {
  if (!w) return nullptr;
  // A form is its own form.
  if (auto* f = dynamic_cast<TCustomForm*>(w)) return f;
  return w->GetParentForm();
}

// Keyboard: form preview, the control's own events, dialog keys, then the
// widget's own handling with the (possibly changed) character.
bool HandleKeyPress(QWidget* widget, QKeyEvent* e) {
  TWinControl* control = WindowedControlFor(ControlFromWidget(widget));
  if (!control) return false;
  TCustomForm* form = FormOf(control);
  const TShiftState shift = ShiftStateFromQt(e->modifiers());
  const char typed = TypedChar(e);
  bool consumed = false;
  char key = typed;
  // When DispatchEvent returns false, the key is accepted and not passed on, the same as when it
  // is consumed.
  const bool ok = DispatchEvent([&] {
    unsigned short vk = VirtualKey(e->key());
    if (vk) {
      // With KeyPreview set, the form sees the key before the control unless the form is the
      // control. The checks after each call treat vk set to 0 as the key consumed.
      if (form && form->KeyPreview() && form != control) form->KeyDown(vk, shift);
      if (vk) control->KeyDown(vk, shift);
      if (vk == 0) {
        consumed = true;
        return;
      }
      // Tab, Return and Escape go to the form's DialogKey unless the control wants them. A true
      // result consumes the key.
      if ((vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) && !control->WantsKey(vk, shift) &&
          form && form->DialogKey(vk, shift)) {
        consumed = true;
        return;
      }
    }
    // The character path also runs for keys with no virtual key, such as punctuation.
    if (key) {
      if (form && form->KeyPreview() && form != control) form->KeyPress(key);
      if (key) control->KeyPress(key);
      if (key == 0) consumed = true;
    }
  });
  if (!ok || consumed) {
    e->accept();
    return true;
  }
  // The widget's own handling, once; parents must not see it as new input.
  ++g_keyRedelivery;
  // If a handler replaced the character, a new event carrying it is sent with the same key code.
  // For example, 'a' changed to 'A' reaches the widget with the text "A". Otherwise the original
  // event is resent.
  if (key != typed) {
    QKeyEvent changed(QEvent::KeyPress, e->key(), e->modifiers(),
                      QString(QChar(static_cast<unsigned char>(key))), e->isAutoRepeat(),
                      static_cast<quint16>(e->count()));
    QCoreApplication::sendEvent(widget, &changed);
  } else {
    QCoreApplication::sendEvent(widget, e);
  }
  --g_keyRedelivery;
  e->accept();
  return true;
}

bool HandleKeyRelease(QWidget* widget, QKeyEvent* e) {
  TWinControl* control = WindowedControlFor(ControlFromWidget(widget));
  if (!control) return false;
  TCustomForm* form = FormOf(control);
  unsigned short vk = VirtualKey(e->key());
  // A key with no virtual key is left to Qt.
  if (!vk) return false;
  const TShiftState shift = ShiftStateFromQt(e->modifiers());
  DispatchEvent([&] {
    if (form && form->KeyPreview() && form != control) form->KeyUp(vk, shift);
    if (vk) control->KeyUp(vk, shift);
  });
  // The release is swallowed only if a handler set vk to 0.
  return vk == 0;
}

// Mouse and wheel events travel up to parents when a widget ignores them; the
// model hears them once, at the innermost watched widget under the pointer. A
// control may own several watched widgets in a row (a form's window and its
// client area): only the first that Qt hands the event to reports it.
bool InnermostFor(QWidget* widget, const QPoint& pos) {
  // Walks from the deepest child under pos up to widget. Any peer widget found on the way owns the
  // event instead.
  for (QWidget* w = widget->childAt(pos); w && w != widget; w = w->parentWidget())
    if (ControlOfPeer(w)) return false;
  return true;
}

TMouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      // Any other button counts as the left one.
      return mbLeft;
  }
}

bool HandleWheel(QWidget* widget, QWheelEvent* e) {
  const QPoint local = e->position().toPoint();
  if (!InnermostFor(widget, local)) return false;
  TControl* control = ControlFromWidget(widget);
  TCustomForm* form =
      control ? (dynamic_cast<TCustomForm*>(control) ? static_cast<TCustomForm*>(control)
                                                     : control->GetParentForm())
              : nullptr;
  if (!form || !form->Peer()) return false;
  QWidget* window = form->Peer();
  // Deltas add up on the form's window, and 120 units make one step. For example, 60 gives 0 steps
  // and keeps 60; the next 60 makes 1 step and keeps 0. A delta of -180 gives -1 step and keeps
  // -60.
  const int rest = window->property(kWheelProp).toInt() + e->angleDelta().y();
  const int steps = rest / 120;
  window->setProperty(kWheelProp, rest - steps * 120);
  if (steps == 0) return false;
  const TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
  const QPoint global = e->globalPosition().toPoint();
  const TPoint pos{global.x(), global.y()};
  bool handled = false;
  DispatchEvent([&] {
    TWinControl* focused = form->ActiveControl();
    // The focused control gets the wheel first, and the form gets it only if the control does not
    // handle it.
    if (focused && focused != form) handled = focused->DoMouseWheel(shift, steps, pos);
    if (!handled) handled = form->DoMouseWheel(shift, steps, pos);
  });
  // An unhandled wheel returns false so that Qt scrolls as usual.
  return handled;
}

class PeerFilter : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (!obj->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(obj);
    switch (e->type()) {
      case QEvent::KeyPress:
        if (g_keyRedelivery) return false;
        return HandleKeyPress(widget, static_cast<QKeyEvent*>(e));
      case QEvent::KeyRelease:
        if (g_keyRedelivery) return false;
        return HandleKeyRelease(widget, static_cast<QKeyEvent*>(e));
      case QEvent::FocusIn: {
        // Focus entering a control other than a form is reported to its form. The return of false
        // leaves Qt's own focus handling in place.
        auto* control = dynamic_cast<TWinControl*>(ControlFromWidget(widget));
        if (!control || dynamic_cast<TCustomForm*>(control)) return false;
        TCustomForm* form = control->GetParentForm();
        const bool byMouse = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
        if (form) DispatchEvent([&] { TFormPrivate::FocusFromPeer(form, control, byMouse); });
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint p = me->position().toPoint();
        if (!InnermostFor(widget, p)) return false;
        TControl* control = ControlFromWidget(widget);
        if (!control || !control->Enabled()) return false;
        // The position is turned into the control's peer coordinates through window coordinates,
        // because widget may be an inner widget of the peer.
        const QPoint cp =
            widget->mapTo(widget->window(), p) -
            (control->Peer() ? control->Peer()->mapTo(widget->window(), QPoint()) : QPoint());
        const TShiftState shift = ShiftStateFromQt(me->modifiers(), me->buttons());
        const TMouseButton button = ButtonOf(me->button());
        DispatchEvent([&] {
          if (e->type() == QEvent::MouseButtonPress) {
            TControlPrivate::MouseDown(control, button, shift, cp.x(), cp.y());
          } else if (e->type() == QEvent::MouseButtonDblClick) {
            // A double click calls DblClick only with csDoubleClicks, then sends a MouseDown
            // carrying ssDouble.
            if (control->ControlStyle() & csDoubleClicks) control->DblClick();
            TControlPrivate::MouseDown(control, button, shift | ssDouble, cp.x(), cp.y());
          } else {
            TControlPrivate::MouseUp(control, button, shift, cp.x(), cp.y());
            // The event's widget may lie inside the peer or (the form's client
            // area) below it, so map through the screen.
            const bool inside =
                control->Peer() && control->Peer()->rect().contains(
                                       control->Peer()->mapFromGlobal(widget->mapToGlobal(p)));
            // Click needs a left-button release inside the peer and csClickEvents.
            if (button == mbLeft && inside && (control->ControlStyle() & csClickEvents))
              control->Click();
          }
        });
        // Button events are reported but never consumed, so Qt's widgets still handle them.
        return false;
      }
      case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint p = me->position().toPoint();
        if (!InnermostFor(widget, p)) return false;
        TControl* control = ControlFromWidget(widget);
        // Moves are dispatched only when OnMouseMove is set, using the widget-local position.
        if (control && control->OnMouseMove)
          DispatchEvent([&] {
            TControlPrivate::MouseMove(control, ShiftStateFromQt(me->modifiers(), me->buttons()),
                                       p.x(), p.y());
          });
        return false;
      }
      case QEvent::Wheel:
        return HandleWheel(widget, static_cast<QWheelEvent*>(e));
      case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        if (!InnermostFor(widget, ce->pos())) return false;
        TControl* control = ControlFromWidget(widget);
        if (!control) return false;
        bool shown = false;
        DispatchEvent([&] {
          shown = TControlPrivate::ContextPopup(control,
                                                TPoint{ce->globalPos().x(), ce->globalPos().y()});
        });
        // A shown pop-up menu consumes the context-menu event.
        return shown;
      }
      default:
        return false;
    }
  }
};

PeerFilter* Filter() {
  // Created once and parented to the application if one exists at that time.
  static PeerFilter* filter = [] {
    auto* f = new PeerFilter;
    if (QCoreApplication::instance()) f->setParent(QCoreApplication::instance());
    return f;
  }();
  return filter;
}

// The single window whose updates LockQtWindowUpdate has disabled. It goes null if that window is
// deleted.
QPointer<QWidget> g_lockedWindow;

}  // namespace

// ------------------------------------------------------------ shared helpers

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::AltModifier) s |= ssAlt;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

void NoteInputModifiers(Qt::KeyboardModifiers mods) {
  g_modifiers = mods;
}

TControl* ControlOfPeer(const QObject* widget) {
  if (!widget) return nullptr;
  const QVariant v = widget->property(kControlProp);
  // Returns null when the object has no control property.
  return v.isValid() ? reinterpret_cast<TControl*>(v.value<quintptr>()) : nullptr;
}

TControl* ControlFromWidget(const QObject* widget) {
  // Climbs QObject parents and stops at the first window that has no control. For example, a
  // pop-up menu's window yields null.
  for (const QObject* o = widget; o; o = o->parent()) {
    if (TControl* c = ControlOfPeer(o)) return c;
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow() && !ControlOfPeer(o))
      return nullptr;
  }
  return nullptr;
}

void InstallPeerFilter(QWidget* widget, TControl* control) {
  // Runs for every peer widget; the tracker and the accessible factory install themselves only
  // once.
  EnsureModifierTracker();
  InstallAccessibleFactory();
  InstallFocusRing();
  widget->setProperty(kControlProp, QVariant::fromValue(reinterpret_cast<quintptr>(control)));
  widget->installEventFilter(Filter());
}

// ------------------------------------------------------------ TQtControlPeer

TQtControlPeer::~TQtControlPeer() {
  // The filter and the property are removed before the widget is deleted, so events sent during
  // the deletion no longer reach the control. A locked window is unlocked first.
  if (!widget_) return;
  widget_->removeEventFilter(Filter());
  widget_->setProperty(kControlProp, QVariant());
  if (g_lockedWindow == widget_) g_lockedWindow = nullptr;
  delete widget_.data();
}

QWidget* TQtControlPeer::MakeWidget(QWidget* parent) {
  return new QWidget(parent);
}

void TQtControlPeer::CreateWidget(QWidget* parent) {
  // MakeWidget may return null, and then no filter is installed.
  widget_ = MakeWidget(parent);
  if (widget_) InstallPeerFilter(widget_, control_);
}

void TQtControlPeer::ApplyBounds() {
  QWidget* w = Widget();
  if (!w) return;
  // Negative sizes clamp to 0. The geometry is set only when it differs, which avoids needless
  // move and resize events.
  const QRect r(control_->Left(), control_->Top(), std::max(0, control_->Width()),
                std::max(0, control_->Height()));
  if (w->geometry() != r) w->setGeometry(r);
}

void TQtControlPeer::SyncBase() {
  QWidget* w = Widget();
  if (!w) return;
  const TControl* c = control_;
  const bool enabled = c->Enabled();
  // WA_Disabled is set when the widget is disabled, so equality with enabled means a mismatch. For
  // example, enabled true with WA_Disabled true calls setEnabled(true).
  if (w->testAttribute(Qt::WA_Disabled) == enabled) w->setEnabled(enabled);
  TFont* font = c->Font();
  Applied& last = applied_;
  // applied_ caches what was last pushed to the widget, and the first sync pushes everything.
  const bool first = !last.valid;
  const bool fontChanged = first || !(*font == last.font);
  // Peers that paint with their own font never get setFont.
  if (fontChanged && !PaintsWithOwnFont()) {
    const QFont qf = font->ToQFont();
    // The QFont is compared as well, so a changed TFont that maps to the same QFont causes no
    // setFont.
    if (first || qf != last.qfont) {
      w->setFont(qf);
      last.qfont = qf;
    }
  }
  const TColor color = c->Color();
  // An invalid QColor leaves its palette roles as they are.
  if (first || color != last.color || font->Color() != last.font.Color()) {
    QPalette pal = w->palette();
    const QColor back = ColorToQColor(color);
    if (back.isValid()) pal.setColor(QPalette::Window, back);
    const QColor fore = ColorToQColor(font->Color());
    if (fore.isValid()) {
      pal.setColor(QPalette::WindowText, fore);
      pal.setColor(QPalette::Text, fore);
      pal.setColor(QPalette::ButtonText, fore);
    }
    w->setPalette(pal);
    last.color = color;
  }
  // last.font is assigned only after the colour check above, which compares against the old font's
  // colour.
  if (fontChanged) last.font.Assign(font);
  // A tooltip is shown only with ShowHint set and a non-empty hint; otherwise it is cleared.
  const QString tip = c->ShowHint() && !c->Hint().empty() ? ToQString(c->Hint()) : QString();
  if (first || tip != last.toolTip) {
    w->setToolTip(tip);
    last.toolTip = tip;
  }
  // Forms are skipped here. For other controls, visibility changes only on a mismatch.
  if (!c->Is<TCustomForm>() && w->isHidden() == c->Visible()) w->setVisible(c->Visible());
  last.valid = true;
}

void TQtControlPeer::SyncAccessibility() {
  if (QWidget* w = Widget()) SyncAccessibleText(control_, w);
}

void TQtControlPeer::Announce(const std::string& text) {
  if (QWidget* w = Widget()) AnnounceToScreenReader(w, ToQString(text));
}

void TQtControlPeer::Invalidate() {
  if (QWidget* w = Widget()) w->update();
}

void TQtControlPeer::Repaint() {
  if (QWidget* w = Widget()) w->repaint();
}

void TQtControlPeer::BringToFront() {
  if (QWidget* w = Widget()) w->raise();
}

void TQtControlPeer::SetFocus() {
  if (QWidget* w = Widget()) w->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ system calls

bool PostQtMessage(HWND wnd, unsigned msg, intptr_t wParam, intptr_t lParam) {
  // The message is queued and one delivery is queued for it. Input may deliver the message
  // earlier, and then this queued call delivers another message or none.
  g_posted.push_back({QPointer<QWidget>(wnd), msg, wParam, lParam});
  // One turn of the loop for each message; input may have taken it first.
  QMetaObject::invokeMethod(QCoreApplication::instance(), DeliverOldestPostedMessage,
                            Qt::QueuedConnection);
  // Always reports success.
  return true;
}

short QtKeyState(int virtualKey) {
  Qt::KeyboardModifier m;
  switch (virtualKey) {
    case VK_SHIFT:
      m = Qt::ShiftModifier;
      break;
    case VK_CONTROL:
      m = Qt::ControlModifier;
      break;
    case VK_MENU:
      m = Qt::AltModifier;
      break;
    default:
      return 0;
  }
  // A held modifier returns -128, which has the high bit set; every other key reads as 0.
  return (g_modifiers & m) ? static_cast<short>(-128) : static_cast<short>(0);
}

QWidget* LockedWindow() {
  return g_lockedWindow.data();
}

bool LockQtWindowUpdate(HWND wnd) {
  // A null window ends any lock and restores updates.
  if (!wnd) {
    if (g_lockedWindow) g_lockedWindow->setUpdatesEnabled(true);
    g_lockedWindow = nullptr;
    return true;
  }
  // Only one window can be locked at a time. A request for a different window fails, and the same
  // window again succeeds.
  if (g_lockedWindow && g_lockedWindow != wnd) return false;
  g_lockedWindow = wnd;
  wnd->setUpdatesEnabled(false);
  return true;
}

void RegisterControlPeers() {
  // The base peer serves any TControl; the form peer is registered after it.
  RegisterQtPeer<TQtControlPeer, TControl>();
  RegisterFormPeer();
}
