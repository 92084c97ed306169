// The Qt application both fuzz targets run in, and the event queue's upkeep
// between inputs. No event loop ever runs in a fuzz target, so whatever is
// posted (repaints, layout requests, deferred deletes) piles up unless each
// input delivers it: every post and every removal then scans a longer queue
// and the run slows down as it goes.
#pragma once

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace fuzzapp {

// The offscreen platform says on every Show that it cannot raise or activate
// a window: thousands of lines a second on stderr for nothing.
inline void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context,
                               const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
  if (type == QtFatalMsg) std::abort();
}

// Made once, in LLVMFuzzerInitialize; lives until the program exits.
inline QApplication& Start(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt's own event dispatcher: GLib's wakes itself with a write for every
  // posted event.
  setenv("QT_NO_GLIB", "1", 1);
  qInstallMessageHandler(QuietPlatformNotes);
  static QApplication app(*argc, *argv);
  return app;
}

// Delivers what the input posted, as the game's event loop would have.
inline void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace fuzzapp
