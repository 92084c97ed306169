// How the program hears that it must end while it runs: SIGTERM, SIGHUP and
// SIGINT (a logout or shutdown sends them), the session manager's "die", and
// the X server going away. Each becomes TApplication::EndSession, so that the
// program saves its place and ends cleanly with a status that says why.
#include "platform/qt/qt_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/controls/forms.h"
#include "platform/core/identity.h"
#include "platform/core/translate.h"

namespace {

int g_signalPipe[2] = {-1, -1};

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGHUP, SIGINT};

// Only what is safe in a signal handler: the number goes down the pipe and
// the event loop picks it up.
void OnEndingSignal(int sig) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(sig);
  if (write(g_signalPipe[1], &number, 1) < 0) {
    // A full pipe already holds a signal that will end the program.
  }
  errno = saved;
}

std::string SignalName(int sig) {
  switch (sig) {
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGINT:
      return "SIGINT";
    default:
      return "signal " + std::to_string(sig);
  }
}

void SignalArrived() {
  unsigned char number = 0;
  int sig = 0;
  while (read(g_signalPipe[0], &number, 1) == 1) sig = number;
  if (!sig || !Application) return;
  Application->EndSession(
      ExitStatusForSignal(sig),
      FormatText(
          Translate("Application", "%1 received: saving the place in the word list and ending."),
          {SignalName(sig)}));
}

// Qt's X11 plugin ends the process with exit() from inside the event loop
// when its connection to the server breaks. Nothing of the program's would
// run, and the application object would be destroyed among the exit
// handlers while its loop is still on the stack. So, while the loop runs, an
// exit is taken as the display gone: save, then leave at once.
void ProcessExiting() {
  if (!Application || !Application->Running()) return;
  Application->EndSession(
      kExitDisplayLost,
      Translate("Application",
                "The display went away: saving the place in the word list and ending."),
      true);
  std::fflush(nullptr);
  _exit(Application->ExitStatus());
}

// The session manager's "die" reaches Qt as a Quit event sent to the
// application, which would close the windows one by one (and the main window
// asks first). Taken as the end of the session instead.
class QuitFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && Application &&
        Application->Running()) {
      Application->EndSession(
          kExitSessionEnded,
          Translate(
              "Application",
              "The desktop session is ending: saving the place in the word list and ending."));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int ExitStatusForSignal(int sig) {
  return 128 + sig;
}

void WatchForTheEnd(QApplication* app) {
  static bool watching = false;
  if (watching) return;
  watching = true;
  if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { SignalArrived(); });
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kEndingSignals) sigaction(sig, &action, nullptr);
  } else {
    std::fprintf(stderr, "%s: cannot watch for signals: %s\n", ProgramIdentity().Command.c_str(),
                 std::strerror(errno));
  }
  app->installEventFilter(new QuitFilter(app));
}

void WatchForExitInTheLoop() {
  static const bool registered = std::atexit(ProcessExiting) == 0;
  (void)registered;
}

void DismissQtBoxes() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
}
