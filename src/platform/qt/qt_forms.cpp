// Forms as Qt top-level windows: frame and menu bar around the client area,
// window flags from the border style, player resizes and close requests back
// into the model.
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <optional>

#include "platform/controls/forms_p.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_frame.h"

// The top-level widget of a form. Children live in client(); the main
// menu's bar, if any, sits above it.
namespace {

class TQtFormPeer;

class TFormWindow : public QWidget {
 public:
  TFormWindow(TCustomForm* form, TQtFormPeer* peer)
      : form_(form), peer_(peer), client_(new QWidget(this)) {
    client_->setAutoFillBackground(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
  }

  QWidget* Client() const { return client_; }
  QWidget* MenuBar() const { return menuBar_; }
  void FrameChanged();

  void SetMenuBar(QWidget* bar) {
    delete menuBar_.data();
    menuBar_ = bar;
    if (bar) {
      bar->setParent(this);
      bar->show();
    }
    LayoutInside();
  }

  void LayoutInside() {
    const int menu = menuBar_ ? TFormPrivate::MenuBarHeight(form_) : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menu);
    client_->setGeometry(0, menu, width(), std::max(0, height() - menu));
  }

  // Model-driven geometry changes are not reported back.
  int syncing = 0;
  // The window the program activated last, until the window system agrees.
  static inline QPointer<TFormWindow> requestedActive;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    LayoutInside();
    ReportBounds();
  }

  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    ReportBounds();
  }

  void closeEvent(QCloseEvent* e) override {
    // The model decides and hides the window itself.
    e->ignore();
    if (!syncing) TFormPrivate::CloseRequestedByPeer(form_);
  }

  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
      // Activation from the window system counts only between windows of the
      // program; a box above the form manages the activation itself, and
      // reports that predate the program's own last activation are stale.
      if (requestedActive) {
        if (requestedActive != this) return;
        requestedActive = nullptr;
      }
      if (!Screen || TFormPrivate::InModalBox() || !TFormPrivate::WindowVisible(form_)) return;
      if (QWidget* modal = QApplication::activeModalWidget())
        if (modal != this) return;
      if (Screen->ActiveForm() != form_)
        DispatchEvent([this] { TFormPrivate::SetActiveForm(form_); });
    } else if (e->type() == QEvent::WindowStateChange && !syncing) {
      const Qt::WindowStates st = windowState();
      const TWindowState ws = (st & Qt::WindowMinimized)   ? wsMinimized
                              : (st & Qt::WindowMaximized) ? wsMaximized
                                                           : wsNormal;
      TFormPrivate::StoreWindowState(form_, ws);
      if (Application && Application->MainForm() == form_)
        DispatchEvent([ws] { Application->MainWindowStateChanged(ws); });
    }
  }

 private:
  void ReportBounds();

  TCustomForm* form_;
  TQtFormPeer* peer_;  // whose widget this is
  QWidget* client_;
  QPointer<QWidget> menuBar_;
};

struct SyncGuard {
  explicit SyncGuard(TFormWindow* w) : w_(w) {
    if (w_) ++w_->syncing;
  }
  ~SyncGuard() {
    if (w_) --w_->syncing;
  }
  TFormWindow* w_;
};

Qt::WindowFlags FlagsFor(TFormBorderStyle style, TBorderIcons icons) {
  Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (style) {
    case bsNone:
      return Qt::Window | Qt::FramelessWindowHint;
    case bsDialog:
      return f | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case bsToolWindow:
    case bsSizeToolWin:
      return f | Qt::Tool | Qt::WindowCloseButtonHint;
    default:
      break;
  }
  f |= Qt::Window;
  if (icons & biSystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (icons & biMinimize) f |= Qt::WindowMinimizeButtonHint;
  if (icons & biMaximize) f |= Qt::WindowMaximizeButtonHint;
  return f;
}

// The menu bar's height as it will be shown: polished first, for the style
// and font it gets at its first showing change it.
int MenuBarHint(TFormWindow* w) {
  QWidget* bar = w->MenuBar();
  if (!bar) return -1;
  bar->ensurePolished();
  return bar->sizeHint().height();
}

bool FixedSize(TFormBorderStyle style) {
  return style == bsDialog || style == bsToolWindow || style == bsSingle;
}

// Some window managers (metacity, fluxbox) minimise a modal window alone
// when a taskbar asks them to, and leave its owner on the screen taking no
// input, with nothing to bring the box back. Such a box comes straight back,
// as if the request had never come; minimised with its owner, it stays so.
class ModalKeepsWithOwner : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange) return false;
    auto* window = qobject_cast<QWidget*>(object);
    if (!window || window != QApplication::activeModalWidget() || !window->isMinimized())
      return false;
    QWidget* owner = Owner(window);
    if (!owner || owner->isMinimized()) return false;
    // After the window system's own handling of the change.
    QPointer<QWidget> box = window;
    QTimer::singleShot(0, window, [box] {
      if (!box || !box->isMinimized()) return;
      QWidget* o = Owner(box);
      if (o && o->isMinimized()) return;
      box->showNormal();
      box->raise();
      box->activateWindow();
    });
    return false;
  }

 private:
  static QWidget* Owner(QWidget* modal) {
    const QWindow* handle = modal->windowHandle();
    const QWindow* parent = handle ? handle->transientParent() : nullptr;
    if (!parent) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == parent) return w;
    return nullptr;
  }
};

// ---------------------------------------------------------------- the peer

// A form's peer: the top-level window with its client area and menu bar.
class TQtFormPeer : public TQtControlPeer, public TFormPeer {
 public:
  explicit TQtFormPeer(TCustomForm* form) : TQtControlPeer(form), form_(form) {}

  QWidget* ClientWidget() const override {
    TFormWindow* w = Window();
    return w ? w->Client() : nullptr;
  }

  void ApplyBounds() override {
    TFormWindow* w = Window();
    if (!w) return;
    SyncGuard guard(w);
    const TRect nc = form_->NonClientMargins();
    const int menu = TFormPrivate::MenuBarHeight(form_);
    const int qw = std::max(0, form_->Width() - nc.Left - nc.Right);
    const int qh = std::max(0, form_->Height() - (nc.Top - menu) - nc.Bottom);
    if (FixedSize(form_->BorderStyle())) {
      w->setFixedSize(qw, qh);
    } else if (w->minimumWidth() > qw || w->minimumHeight() > qh || w->maximumWidth() < qw ||
               w->maximumHeight() < qh) {
      // The model is the truth; tracking sizes are applied again after this.
      w->setMinimumSize(0, 0);
      w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    w->setGeometry(form_->Left() + nc.Left, form_->Top() + (nc.Top - menu), qw, qh);
    w->LayoutInside();
  }

  void SyncBase() override {
    TQtControlPeer::SyncBase();
    if (TFormWindow* w = Window()) {
      QPalette pal = w->Client()->palette();
      const QColor back = ColorToQColor(form_->Color());
      if (back.isValid()) pal.setColor(QPalette::Window, back);
      w->Client()->setPalette(pal);
    }
  }

  void Sync() override {
    TFormWindow* w = Window();
    if (!w) return;
    SyncGuard guard(w);
    w->setWindowTitle(ToQString(form_->Caption()));
    if (!form_->Icon()->Empty())
      w->setWindowIcon(QIcon(QPixmap::fromImage(form_->Icon()->Image())));
    const Qt::WindowFlags flags = FlagsFor(form_->BorderStyle(), form_->BorderIcons());
    if (w->windowFlags() != flags) {
      const bool wasVisible = w->isVisible();
      w->setWindowFlags(flags);
      if (wasVisible) w->show();
    }
    Qt::WindowStates st = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (form_->WindowState() == wsMinimized) st |= Qt::WindowMinimized;
    if (form_->WindowState() == wsMaximized) st |= Qt::WindowMaximized;
    if (st != w->windowState() && TFormPrivate::WindowVisible(form_)) {
      w->setWindowState(st);
      if (Application && Application->MainForm() == form_)
        Application->MainWindowStateChanged(form_->WindowState());
    }
    ApplyBounds();
  }

  // The whole window: frame, menu bar and every control in it.
  void Invalidate() override {
    if (QWidget* w = Widget()) MarkWholeWindow(w);
  }

  void Repaint() override {
    QWidget* w = Widget();
    if (!w) return;
    MarkWholeWindow(w);
    w->repaint();
  }

  void MenuChanged() override {
    TFormWindow* w = Window();
    if (!w) return;
    SyncGuard guard(w);
    TComponent* menu = form_->MenuComponent();
    w->SetMenuBar(menu ? CreateMenuBar(menu, w) : nullptr);
    UpdateRealFrame();
    ApplyBounds();
  }

  // The window manager's frame, learnt from the shown window.
  void UpdateRealFrame() {
    TFormWindow* w = Window();
    if (!w || !w->isVisible()) return;
    // The window's own word: the widget's frame geometry is only brought up
    // to date by a move or resize, and a frame can come without either.
    const QWindow* handle = w->windowHandle();
    if (!handle) return;
    const QMargins frame = handle->frameMargins();
    // Only a frame with a caption bar is a window manager's; without one (no
    // window manager, or the offscreen platform's token margins) our defaults stand.
    if (frame.isNull() || frame.top() <= frame.bottom() ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
      return;
    const int left = frame.left(), top = frame.top();
    const int right = frame.right(), bottom = frame.bottom();
    // The menu bar keeps the height it was shown with: a frame is no reason
    // to lay the client area out anew.
    const int menu = w->MenuBar() && w->MenuBar()->isVisible() ? -1 : MenuBarHint(w);
    if (!TFormPrivate::HasFrame(form_, left, top, right, bottom, menu)) {
      TFormPrivate::AdoptFrame(form_, left, top, right, bottom, menu);
      // The window manager's terms for the tracking sizes go with the frame.
      if (TFormPrivate::WindowVisible(form_)) ApplyMinMaxInfo();
    }
    if (placeWhenFramed_) {
      // Placed before the window manager told the frame: placed again with
      // it, once the event that brought it is done with.
      placeWhenFramed_ = false;
      QTimer::singleShot(0, w, [this] {
        if (TFormPrivate::WindowVisible(form_)) TFormPrivate::PlaceAgain(form_);
      });
    }
  }

  void LearnFrameBeforeShow() override {
    TFormWindow* w = Window();
    if (!w || w->isVisible() || TFormPrivate::FrameKnown(form_)) return;
    {
      // The window manager sizes its frame by the window's type and hints.
      SyncGuard guard(w);
      const Qt::WindowFlags flags = FlagsFor(form_->BorderStyle(), form_->BorderIcons());
      if (w->windowFlags() != flags) w->setWindowFlags(flags);
      if (!w->MenuBar() && form_->MenuComponent()) MenuChanged();
    }
    const std::optional<QMargins> frame = AskFrameExtents(w);
    if (!frame) return;
    const int menu = MenuBarHint(w);
    TFormPrivate::AdoptFrame(form_, frame->left(), frame->top(), frame->right(), frame->bottom(),
                             menu);
  }

  // The window manager set or changed the frame of the shown window.
  void FrameChanged() { UpdateRealFrame(); }

  void ShowWindow() override {
    TFormWindow* w = Window();
    if (!w) return;
    SyncGuard guard(w);
    if (!w->MenuBar() && form_->MenuComponent()) MenuChanged();
    w->setWindowModality(form_->Modal() ? Qt::ApplicationModal : Qt::NonModal);
    Sync();
    // A modal window or a dialog belongs to the window it was opened from: the
    // window manager keeps it above that one and minimises it along with it.
    const TFormBorderStyle style = form_->BorderStyle();
    if (form_->Modal() || style == bsDialog || style == bsToolWindow || style == bsSizeToolWin) {
      TCustomForm* owner = Screen ? Screen->BoxOwner() : nullptr;
      if (owner == form_ || (owner && !TFormPrivate::WindowVisible(owner))) owner = nullptr;
      if (!owner && Application && Application->MainForm() != form_)
        owner = Application->MainForm();
      QWidget* ownerWindow = owner ? owner->Peer() : nullptr;
      w->winId();
      if (QWindow* handle = w->windowHandle())
        handle->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);
    }
    // Placed with our default frame: placed again once the real one shows.
    placeWhenFramed_ = !TFormPrivate::FrameKnown(form_);
    WatchFramesOnce();
    if (form_->WindowState() == wsMaximized)
      w->showMaximized();
    else if (form_->WindowState() == wsMinimized)
      w->showMinimized();
    else
      w->show();
    w->raise();
    w->activateWindow();
    TFormWindow::requestedActive = w;
    // The focus moves by the model's own Tab and Enter handling, which Qt does
    // not take for keyboard navigation, so its styles would hide the focus
    // mark; keep it shown, as the controls' own drawing expects. Set at every
    // showing: Qt resets it while it makes the window.
    w->setAttribute(Qt::WA_KeyboardFocusChange);
  }

  void HideWindow() override {
    TFormWindow* w = Window();
    if (!w) return;
    SyncGuard guard(w);
    if (TFormWindow::requestedActive == w) TFormWindow::requestedActive = nullptr;
    placeWhenFramed_ = false;
    // The program hands the activation on itself (TScreen); Qt would give it
    // to the owner as well, behind the program's back.
    if (QWindow* handle = w->windowHandle()) handle->setTransientParent(nullptr);
    w->hide();
    w->setWindowModality(Qt::NonModal);
  }

  void ActivateWindow() override {
    TFormWindow* w = Window();
    if (!w || !w->isVisible()) return;
    w->raise();
    w->activateWindow();
    TFormWindow::requestedActive = w;
    if (form_->ActiveControl()) FocusControl(form_->ActiveControl());
  }

  void FocusControl(TWinControl* control) override {
    if (QWidget* p = control ? control->Peer() : nullptr) p->setFocus(Qt::OtherFocusReason);
  }

  void ApplyMinMaxInfo() override {
    TFormWindow* w = Window();
    if (!w || FixedSize(form_->BorderStyle())) return;
    const MINMAXINFO mmi = TFormPrivate::QueryMinMaxInfo(form_);
    const TRect nc = form_->NonClientMargins();
    const int menu = TFormPrivate::MenuBarHeight(form_);
    const int dw = nc.Left + nc.Right, dh = (nc.Top - menu) + nc.Bottom;
    auto qtSize = [](int outer, int delta) {
      if (outer >= QWIDGETSIZE_MAX) return QWIDGETSIZE_MAX;
      return std::max(0, std::min(QWIDGETSIZE_MAX, outer - delta));
    };
    SyncGuard guard(w);
    w->setMinimumSize(qtSize(mmi.ptMinTrackSize.X, dw), qtSize(mmi.ptMinTrackSize.Y, dh));
    // The maximum leaves the frame in: window managers that maximise without
    // their frame (xfwm4, and kwin at the sides) give the window all of that
    // room, and refuse or shrink the maximise of a window that cannot take it.
    w->setMaximumSize(std::max(w->minimumWidth(), qtSize(mmi.ptMaxTrackSize.X, 0)),
                      std::max(w->minimumHeight(), qtSize(mmi.ptMaxTrackSize.Y, 0)));
  }

  void Release() override {
    TCustomForm* form = form_;
    QTimer::singleShot(0, Widget(), [form] { form->Free(); });
  }

  void ShowMinimized() override {
    if (QWidget* w = Widget()) w->showMinimized();
  }

  void ShowNormal() override {
    if (QWidget* w = Widget()) w->showNormal();
  }

 protected:
  QWidget* MakeWidget(QWidget*) override {
    auto* w = new TFormWindow(form_, this);
    InstallPeerFilter(w->Client(), form_);
    return w;
  }

 private:
  TFormWindow* Window() const { return static_cast<TFormWindow*>(Widget()); }

  // Once for each application: frames the window manager sets after the
  // window is shown reach the form, and modal windows keep with their owners.
  static void WatchFramesOnce() {
    static QPointer<QCoreApplication> watching;
    if (watching == QCoreApplication::instance()) return;
    watching = QCoreApplication::instance();
    WatchFrameChanges([](QWidget* window) {
      if (auto* form = dynamic_cast<TFormWindow*>(window)) form->FrameChanged();
    });
    watching->installEventFilter(new ModalKeepsWithOwner(watching));
  }

  TCustomForm* form_;
  bool placeWhenFramed_ = false;
};

void TFormWindow::FrameChanged() {
  peer_->FrameChanged();
}

void TFormWindow::ReportBounds() {
  if (syncing || !TFormPrivate::WindowVisible(form_)) return;
  peer_->UpdateRealFrame();
  const TRect nc = form_->NonClientMargins();
  const int menu = menuBar_ ? TFormPrivate::MenuBarHeight(form_) : 0;
  const QRect g = geometry();
  const int left = g.x() - nc.Left, top = g.y() - (nc.Top - menu);
  const int width = g.width() + nc.Left + nc.Right;
  const int height = g.height() + (nc.Top - menu) + nc.Bottom;
  DispatchEvent([&] { TFormPrivate::PeerBoundsChanged(form_, left, top, width, height); });
}

}  // namespace

void RegisterFormPeer() {
  RegisterQtPeer<TQtFormPeer, TCustomForm>();
}
