// What the benchmarks of real windows share: Quorvel's main window made as
// the program makes it, in a process whose settings and files stay
// untouched, and the pieces of its plain Qt Widgets counterpart.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "app/identity.h"
#include "game/state.h"
#include "platform/controls/forms.h"
#include "platform/core/programdir.h"
#include "platform/services/sound.h"
#include "ui/artwork.h"
#include "ui/form1.h"

namespace bench {

// Paints are counted so that a window is only taken as ready once it has
// been drawn.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

inline void WaitUntilPainted(QWidget* window) {
  PaintCounter counter;
  window->installEventFilter(&counter);
  for (int i = 0; i < 50 && counter.paints == 0; ++i) QApplication::processEvents();
  QApplication::processEvents();  // idle: whatever the first paint queued
  window->removeEventFilter(&counter);
}

inline std::string AssetDir() {
  return QStringLiteral(QUORVEL_BIN_DIR "/").toStdString();
}

// The program's own settings and files stay untouched: settings go to a
// temporary folder, the word file is only read.
struct QuorvelEnvironment {
  QTemporaryDir settings;
  SoundRecorder silent;  // no sound server needed
  QuorvelEnvironment() {
    InstallQuorvelIdentity();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    SetProgramDirOverride(AssetDir());
    EnsureApplication();
    // The screen the window was laid out on, so that it opens at the size
    // and with the fonts the plain window copies; on any other screen it is
    // first fitted to that screen (the "fitted" runs of startup_bench).
    if (!qEnvironmentVariableIsSet("QUORVEL_BENCH_FITTED"))
      Screen->SetScreenSizeOverride(1024, 768);
  }
  ~QuorvelEnvironment() { SetProgramDirOverride(""); }
};

// Returns the window, painted and idle; the caller frees it (or leaves it to
// the end of the process, as the program does).
inline TForm1* QuorvelMainWindow() {
  Game.Words.WordBuffer = WordRecord{};
  auto* form = new TForm1(nullptr);
  WaitUntilPainted(form->Peer()->window());
  return form;
}

inline QFont ArialFont(int pixels, bool bold, bool underline = false) {
  QFont f("Arial");
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

inline QIcon PlainIcon(const QImage& picture) {
  return QIcon(QPixmap::fromImage(picture));
}

// The main window's menus in plain Qt, with the same pictures: the bar and
// the pop-up menu.
inline void AddPlainMenus(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  QMenu* file = bar->addMenu("&File");
  file->addAction(PlainIcon(BlankPageImage()), "New Game");
  file->addAction(PlainIcon(OpenBookImage()), "&Word List Editor");
  file->addSeparator();
  file->addAction("E&xit");
  QMenu* options = bar->addMenu("&Options");
  QMenu* skill = options->addMenu("S&kill Level");
  for (const char* t : {"&10 Guesses", "&8 Guesses", "&6 Guesses", "&4 Guesses"})
    skill->addAction(t)->setCheckable(true);
  options->addAction("&Status Bar")->setCheckable(true);
  QMenu* help = bar->addMenu("&Help");
  help->addAction(PlainIcon(HelpPointerImage()), "&Contents");
  for (const char* t : {"&Search for Help On...", "&How to Use Help", "&About"}) help->addAction(t);
  auto* popup = new QMenu(window);
  popup->addAction(PlainIcon(BlankPageImage()), "&New Game");
  QMenu* skill2 = popup->addMenu("&Skill Level");
  for (const char* t : {"&10 Guesses", "&8 Guesses", "&6 Guesses", "&4 Guesses"})
    skill2->addAction(t)->setCheckable(true);
}

}  // namespace bench
