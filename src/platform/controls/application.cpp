// The application object and the one funnel every event handler runs through.
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

#include "platform/controls/forms.h"
#include "platform/controls/peer_p.h"
#include "platform/core/identity.h"
#include "platform/core/translate.h"
#include "platform/services/apphooks.h"
#include "platform/services/help.h"

TApplication* Application = nullptr;

bool DispatchEvent(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (...) {
    try {
      EnsureApplication();
    } catch (...) {
      // Nothing may escape into Qt's event loop, and nothing goes unsaid.
      std::fputs("An error occurred and the application could not report it\n", stderr);
      return false;
    }
    Application->HandleException(nullptr);
    return false;
  }
}

namespace {

std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace

void EnsureApplication() {
  // Both live as long as the process, as the program's own globals do;
  // the forms they own may still hold widgets when Qt goes away.
  if (!Application) {
    Application = new TApplication(nullptr);
  }
  if (!Screen) Screen = new TScreen(nullptr);
}

TClass TApplication::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TApplication>("TApplication", TComponent::StaticClass()).Build();
  return &info;
}

TApplication::TApplication(TOwner owner) : TComponent(owner), icon_(std::make_unique<TIcon>()) {
  if (!Application) Application = this;
  icon_->OnChange = [this](TObject*) { IconChanged(); };
  AppHooks& hooks = GetAppHooks();
  hooks.Title = [] { return Application ? Application->Title() : std::string(); };
  hooks.ModalBoxOpening = [] {
    if (Screen) Screen->ModalBoxOpening();
  };
  hooks.ModalBoxClosed = [] {
    if (Screen) Screen->ModalBoxClosed();
  };
  hooks.MainWindowWidget = []() -> void* {
    if (!Application || !Application->MainForm()) return nullptr;
    return Application->MainForm()->Peer();
  };
  hooks.BoxOwnerWidget = []() -> void* {
    TCustomForm* owner = Screen ? Screen->BoxOwner() : nullptr;
    return owner ? owner->Peer() : nullptr;
  };
  ConnectPlatform();
}

TApplication::~TApplication() {
  icon_->OnChange = nullptr;
  // The next application object has someone to ask again.
  if (sessionEnding_) SetDialogsUnattended(false);
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  // Qt keeps a reference to the argument count for the application's life.
  static int argc = 1;
  static std::string name = ProgramIdentity().Command;
  static char* argv[] = {name.data(), nullptr};
  Initialize(argc, argv);
}

void TApplication::Initialize(int& argc, char** argv) {
  // The window system's application object, unless one runs already (tests
  // bring their own).
  if (!QCoreApplication::instance() && WindowSystem()) {
    WindowSystem()->StartApplication(argc, argv);
    // The screen may have been asked before there was one to ask.
    if (Screen) Screen->RealScreenChanged();
  }
  EnsureApplication();
  RegisterControlClasses();
  ConnectPlatform();
}

// Not passed on as Qt's application display name: Qt would append it to every
// window's caption ("About — Title"), and each window keeps its own caption.
void TApplication::SetTitle(const std::string& t) {
  title_ = t;
}

std::string TApplication::ExeName() const {
  return QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString()
                                      : std::string();
}

void TApplication::FormCreated(TCustomForm* form) {
  if (!mainForm_) mainForm_ = form;
}

void TApplication::TakePendingReference(TCustomForm* form) {
  if (!pendingRef_) return;
  auto set = std::move(pendingRef_);
  pendingRef_ = nullptr;
  set(form);
}

void TApplication::Run() {
  TFlagGuard<bool> running(running_, true);
  if (mainForm_ && !mainForm_->Showing()) DispatchEvent([this] { mainForm_->Show(); });
  if (WindowSystem()) WindowSystem()->LoopStarting();
  RunUntil([] { return false; });
  // The program ends here: a Qt application Initialize made goes now, while
  // everything it needs still exists.
  if (WindowSystem()) WindowSystem()->EndApplication();
}

void TApplication::Terminate() {
  terminated_ = true;
  // Wake a loop that waits for input.
  if (QCoreApplication::instance())
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

void TApplication::EndSession(int exitStatus, const std::string& why, bool displayGone) {
  if (sessionEnding_) return;
  sessionEnding_ = true;
  exitStatus_ = exitStatus;
  SetDialogsUnattended(true);
  const std::string who = title_.empty() ? ProgramIdentity().Title : title_;
  std::fprintf(stderr, "%s: %s\n", who.c_str(), why.c_str());
  if (OnEndSession) {
    try {
      OnEndSession(this);
    } catch (...) {
      // Said where it cannot be lost; the end goes on.
      std::fprintf(stderr, "%s\n", CurrentExceptionText().c_str());
    }
  }
  if (!displayGone && WindowSystem()) WindowSystem()->DismissModalBoxes();
  Terminate();
  std::fflush(stderr);
}

void TApplication::ProcessMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::RunUntil(const std::function<bool()>& done) {
  if (!QCoreApplication::instance()) return;
  while (!terminated_ && !done()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (terminated_ || done()) break;
    DispatchEvent([this] { UpdateIdleHint(); });
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void TApplication::HandleException(TObject* Sender) noexcept {
  std::exception_ptr current = std::current_exception();
  if (!current) return;
  std::string message = Translate("MessageBox", "An unknown error occurred");
  try {
    try {
      std::rethrow_exception(current);
    } catch (const EAbort&) {
      return;
    } catch (const std::exception& e) {
      message = e.what();
      if (OnException)
        OnException(Sender, e);
      else
        ShowException(e);
    } catch (...) {
      ShowException(Exception(message));
    }
  } catch (const EAbort&) {
    // The handler chose to stop quietly.
  } catch (...) {
    // The usual report failed: say both errors where they cannot be lost,
    // then try the plain box once.
    const std::string failure = CurrentExceptionText();
    std::fprintf(stderr, "%s: %s\n(reporting this error failed: %s)\n",
                 title_.empty() ? "Error" : title_.c_str(), message.c_str(), failure.c_str());
    try {
      ShowException(Exception(message));
    } catch (...) {
      std::fprintf(stderr, "(the error box failed too: %s)\n", CurrentExceptionText().c_str());
    }
  }
}

void TApplication::ShowException(const std::exception& e) {
  DialogRequest box;
  box.Kind = mtError;
  box.Caption = title_;
  box.Text = e.what();
  box.Buttons = TMsgDlgButtons{mbOK};
  TFlagGuard<int> depth(errorBoxDepth_, errorBoxDepth_ + 1);
  ShowDialog(box);
}

void TApplication::SetHint(const std::string& h) {
  if (h == hint_) return;
  hint_ = h;
  if (OnHint) OnHint(this);
}

void TApplication::MainWindowStateChanged(TWindowState state) {
  if (state == wsMinimized && !minimized_) {
    minimized_ = true;
    if (OnMinimize) OnMinimize(this);
  } else if (state != wsMinimized && minimized_) {
    minimized_ = false;
    if (OnRestore) OnRestore(this);
  }
}

bool TApplication::HelpCommand(int command, intptr_t data) {
  return ::HelpCommand(helpFile_, static_cast<unsigned>(command), data);
}

void TApplication::ConnectPlatform() {
  if (WindowSystem()) WindowSystem()->Connect();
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
  TControl* under = nullptr;
  if (menuOpen_ || !WindowSystem() || !WindowSystem()->ControlAtPointer(under)) return;
  std::string hint;
  for (TControl* c = under; c; c = c->Parent()) {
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
  if (TFormPeer* p = mainForm_ ? mainForm_->FormPeer() : nullptr) p->ShowMinimized();
  MainWindowStateChanged(wsMinimized);
}

void TApplication::Restore() {
  if (TFormPeer* p = mainForm_ ? mainForm_->FormPeer() : nullptr) p->ShowNormal();
  MainWindowStateChanged(wsNormal);
}
