// Forms as Qt top-level windows: frame and menu bar around the client area,
// window flags from the border style, player resizes and close requests back
// into the model; the screen and the application's Qt side.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <optional>

#include "platform/controls/forms.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_frame.h"
#include "platform/qt/qt_services.h"

// The top-level widget of a form. Children live in client(); the main
// menu's bar, if any, sits above it.
class TFormWindow : public QWidget {
 public:
  explicit TFormWindow(TCustomForm* form) : form_(form), client_(new QWidget(this)) {
    client_->setAutoFillBackground(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
  }

  QWidget* Client() const { return client_; }
  QWidget* MenuBar() const { return menuBar_; }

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
    const int menu = menuBar_ ? form_->MenuBarHeight() : 0;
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
    if (!syncing) form_->CloseRequestedByPeer();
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
      if (!Screen || Screen->InModalBox() || !form_->windowVisible_) return;
      if (QWidget* modal = QApplication::activeModalWidget())
        if (modal != this) return;
      if (Screen->ActiveForm() != form_) DispatchEvent([this] { Screen->SetActiveForm(form_); });
    } else if (e->type() == QEvent::WindowStateChange && !syncing) {
      const Qt::WindowStates st = windowState();
      const TWindowState ws = (st & Qt::WindowMinimized)   ? wsMinimized
                              : (st & Qt::WindowMaximized) ? wsMaximized
                                                           : wsNormal;
      form_->windowState_ = ws;
      if (Application && Application->MainForm() == form_)
        DispatchEvent([ws] { Application->MainWindowStateChanged(ws); });
    }
  }

 private:
  void ReportBounds() {
    if (syncing || !form_->windowVisible_) return;
    form_->UpdateRealFrame();
    const TRect nc = form_->NonClientMargins();
    const int menu = menuBar_ ? form_->MenuBarHeight() : 0;
    const QRect g = geometry();
    const int left = g.x() - nc.Left, top = g.y() - (nc.Top - menu);
    const int width = g.width() + nc.Left + nc.Right;
    const int height = g.height() + (nc.Top - menu) + nc.Bottom;
    DispatchEvent([&] { form_->PeerBoundsChanged(left, top, width, height); });
  }

  TCustomForm* form_;
  QWidget* client_;
  QPointer<QWidget> menuBar_;
};

namespace {

TFormWindow* WindowOf(const TCustomForm* form) {
  return static_cast<TFormWindow*>(form->Peer());
}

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

}  // namespace

// ------------------------------------------------------ TCustomForm: Qt part

QWidget* TCustomForm::CreatePeer(QWidget*) {
  auto* w = new TFormWindow(this);
  InstallPeerFilter(w->Client(), this);
  return w;
}

QWidget* TCustomForm::ClientPeer() const {
  TFormWindow* w = WindowOf(this);
  return w ? w->Client() : nullptr;
}

void TCustomForm::ApplyPeerBounds() {
  TFormWindow* w = WindowOf(this);
  if (!w) return;
  SyncGuard guard(w);
  const TRect nc = NonClientMargins();
  const int menu = MenuBarHeight();
  const int qw = std::max(0, Width() - nc.Left - nc.Right);
  const int qh = std::max(0, Height() - (nc.Top - menu) - nc.Bottom);
  if (FixedSize(borderStyle_)) {
    w->setFixedSize(qw, qh);
  } else if (w->minimumWidth() > qw || w->minimumHeight() > qh || w->maximumWidth() < qw ||
             w->maximumHeight() < qh) {
    // The model is the truth; tracking sizes are applied again after this.
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  w->setGeometry(Left() + nc.Left, Top() + (nc.Top - menu), qw, qh);
  w->LayoutInside();
}

void TCustomForm::SyncPeerBase() {
  TWinControl::SyncPeerBase();
  if (TFormWindow* w = WindowOf(this)) {
    QPalette pal = w->Client()->palette();
    const QColor back = ColorToQColor(Color());
    if (back.isValid()) pal.setColor(QPalette::Window, back);
    w->Client()->setPalette(pal);
  }
}

void TCustomForm::SyncPeer() {
  TFormWindow* w = WindowOf(this);
  if (!w) return;
  SyncGuard guard(w);
  w->setWindowTitle(ToQString(Caption()));
  if (!icon_->Empty()) w->setWindowIcon(QIcon(QPixmap::fromImage(icon_->Image())));
  const Qt::WindowFlags flags = FlagsFor(borderStyle_, borderIcons_);
  if (w->windowFlags() != flags) {
    const bool wasVisible = w->isVisible();
    w->setWindowFlags(flags);
    if (wasVisible) w->show();
  }
  Qt::WindowStates st = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (windowState_ == wsMinimized) st |= Qt::WindowMinimized;
  if (windowState_ == wsMaximized) st |= Qt::WindowMaximized;
  if (st != w->windowState() && windowVisible_) {
    w->setWindowState(st);
    if (Application && Application->MainForm() == this)
      Application->MainWindowStateChanged(windowState_);
  }
  ApplyPeerBounds();
}

void TCustomForm::TextChanged() {
  TWinControl::TextChanged();
}

void TCustomForm::MenuChanged() {
  TFormWindow* w = WindowOf(this);
  if (!w) return;
  SyncGuard guard(w);
  QWidget* bar = nullptr;
  if (menu_ && GetMenuHooks().CreateMenuBar) bar = GetMenuHooks().CreateMenuBar(menu_, w);
  w->SetMenuBar(bar);
  UpdateRealFrame();
  ApplyPeerBounds();
}

void TCustomForm::UpdateRealFrame() {
  TFormWindow* w = WindowOf(this);
  if (!w || !w->isVisible()) return;
  const QRect fg = w->frameGeometry(), g = w->geometry();
  // Only a frame with a caption bar is a window manager's; without one (no
  // window manager, or the offscreen platform's token margins) our defaults stand.
  if (fg == g || g.y() - fg.y() <= fg.bottom() - g.bottom() ||
      QGuiApplication::platformName() == QLatin1String("offscreen"))
    return;
  const int left = g.x() - fg.x(), top = g.y() - fg.y();
  const int right = fg.right() - g.right(), bottom = fg.bottom() - g.bottom();
  const int menu = MenuBarHint(w);
  if (left == realFrameLeft_ && top == realFrameTop_ && right == realFrameRight_ &&
      bottom == realFrameBottom_ && (menu < 0 || menu == realMenuHeight_))
    return;
  AdoptFrame(left, top, right, bottom, menu);
  // The window manager's terms for the tracking sizes go with the frame.
  if (windowVisible_) ApplyMinMaxInfo();
}

void TCustomForm::LearnFrameBeforeShow() {
  TFormWindow* w = WindowOf(this);
  if (!w || w->isVisible() || realFrameLeft_ >= 0) return;
  {
    // The window manager sizes its frame by the window's type and hints.
    SyncGuard guard(w);
    const Qt::WindowFlags flags = FlagsFor(borderStyle_, borderIcons_);
    if (w->windowFlags() != flags) w->setWindowFlags(flags);
    if (!w->MenuBar() && menu_) MenuChanged();
  }
  const std::optional<QMargins> frame = AskFrameExtents(w);
  if (!frame) return;
  const int menu = MenuBarHint(w);
  AdoptFrame(frame->left(), frame->top(), frame->right(), frame->bottom(), menu);
}

void TCustomForm::ShowPeerWindow() {
  TFormWindow* w = WindowOf(this);
  if (!w) return;
  {
    SyncGuard guard(w);
    if (!w->MenuBar() && menu_) MenuChanged();
    w->setWindowModality(modal_ ? Qt::ApplicationModal : Qt::NonModal);
    SyncPeer();
    // A modal window or a dialog belongs to the window it was opened from: the
    // window manager keeps it above that one and minimises it along with it.
    if (modal_ || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow ||
        borderStyle_ == bsSizeToolWin) {
      TCustomForm* owner = Screen ? Screen->BoxOwner() : nullptr;
      if (owner == this || (owner && !owner->windowVisible_)) owner = nullptr;
      if (!owner && Application && Application->MainForm() != this)
        owner = Application->MainForm();
      QWidget* ownerWindow = owner ? owner->Peer() : nullptr;
      w->winId();
      if (QWindow* handle = w->windowHandle())
        handle->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);
    }
    if (windowState_ == wsMaximized)
      w->showMaximized();
    else if (windowState_ == wsMinimized)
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
}

void TCustomForm::HidePeerWindow() {
  TFormWindow* w = WindowOf(this);
  if (!w) return;
  SyncGuard guard(w);
  if (TFormWindow::requestedActive == w) TFormWindow::requestedActive = nullptr;
  // The program hands the activation on itself (TScreen); Qt would give it
  // to the owner as well, behind the program's back.
  if (QWindow* handle = w->windowHandle()) handle->setTransientParent(nullptr);
  w->hide();
  w->setWindowModality(Qt::NonModal);
}

void TCustomForm::ActivatePeerWindow() {
  TFormWindow* w = WindowOf(this);
  if (!w || !w->isVisible()) return;
  w->raise();
  w->activateWindow();
  TFormWindow::requestedActive = w;
  if (activeControl_) FocusPeer(activeControl_);
}

void TCustomForm::FocusPeer(TWinControl* control) {
  if (QWidget* p = control ? control->Peer() : nullptr) {
    p->setFocus(Qt::OtherFocusReason);
  }
}

void TCustomForm::ApplyMinMaxInfo() {
  TFormWindow* w = WindowOf(this);
  if (!w || FixedSize(borderStyle_)) return;
  const MINMAXINFO mmi = QueryMinMaxInfo();
  const TRect nc = NonClientMargins();
  const int menu = MenuBarHeight();
  const int dw = nc.Left + nc.Right, dh = (nc.Top - menu) + nc.Bottom;
  auto qtSize = [](int outer, int delta) {
    if (outer >= QWIDGETSIZE_MAX) return QWIDGETSIZE_MAX;
    return std::max(0, std::min(QWIDGETSIZE_MAX, outer - delta));
  };
  SyncGuard guard(w);
  w->setMinimumSize(qtSize(mmi.ptMinTrackSize.X, dw), qtSize(mmi.ptMinTrackSize.Y, dh));
  w->setMaximumSize(std::max(w->minimumWidth(), qtSize(mmi.ptMaxTrackSize.X, dw)),
                    std::max(w->minimumHeight(), qtSize(mmi.ptMaxTrackSize.Y, dh)));
}

void TCustomForm::Release() {
  // Freed once the handler that asked for it has returned.
  HandleNeeded();
  QTimer::singleShot(0, Peer(), [this] { Free(); });
}

// ------------------------------------------------------------------- TScreen

namespace {

QSize RealScreenSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().size() : QSize(1024, 768);
}

}  // namespace

int TScreen::Width() const {
  return overrideWidth_ > 0 ? overrideWidth_ : RealScreenSize().width();
}

int TScreen::Height() const {
  return overrideWidth_ > 0 ? overrideHeight_ : RealScreenSize().height();
}

TRect TScreen::WorkAreaRect() const {
  if (overrideWidth_ > 0) return Rect(0, 0, overrideWidth_, overrideHeight_);
  QScreen* s = QGuiApplication::primaryScreen();
  const QRect r = s ? s->availableGeometry() : QRect(QPoint(0, 0), RealScreenSize());
  return Rect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

int TScreen::PixelsPerInch() const {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return 96;
  const int dpi = qRound(s->logicalDotsPerInch());
  return dpi > 0 ? dpi : 96;
}

// -------------------------------------------------------------- TApplication

void TApplication::ConnectPlatform() {
  InstallQtServices();
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  static QGuiApplication* connected = nullptr;
  if (!app || connected == app) return;
  connected = app;
  QGuiApplication::setQuitOnLastWindowClosed(false);
  auto watch = [app](QScreen* screen) {
    if (!screen) return;
    QObject::connect(screen, &QScreen::geometryChanged, app, [] {
      if (Screen) Screen->RealScreenChanged();
    });
  };
  for (QScreen* s : QGuiApplication::screens()) watch(s);
  QObject::connect(app, &QGuiApplication::screenAdded, app, watch);
  QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, [] {
    if (Screen) Screen->RealScreenChanged();
  });
}

void TApplication::IconChanged() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QGuiApplication::setWindowIcon(icon_->Empty() ? QIcon()
                                                : QIcon(QPixmap::fromImage(icon_->Image())));
}

void TApplication::UpdateIdleHint() {
  if (menuOpen_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QWidget* under = QApplication::widgetAt(QCursor::pos());
  std::string hint;
  for (TControl* c = ControlFromWidget(under); c; c = c->Parent()) {
    if (!c->Hint().empty()) {
      hint = c->Hint();
      break;
    }
  }
  // "short|long": the status line shows the long part.
  const size_t bar = hint.find('|');
  if (bar != std::string::npos) hint = hint.substr(bar + 1);
  SetHint(hint);
}

void TApplication::Minimize() {
  if (mainForm_ && mainForm_->Peer()) mainForm_->Peer()->showMinimized();
  MainWindowStateChanged(wsMinimized);
}

void TApplication::Restore() {
  if (mainForm_ && mainForm_->Peer()) mainForm_->Peer()->showNormal();
  MainWindowStateChanged(wsNormal);
}
