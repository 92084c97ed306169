#include "app/command_line.h"

#include <QGuiApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "unknown"
#endif

namespace {

QString Description() {
  return QStringLiteral(
      "Quorvel, a word-guessing game: guess the hidden word one letter at a time\n"
      "before the gallows picture is complete. See quorvel(6) for the keys and files.");
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  // The parser's help text wants an application object; this one ends before
  // the game's own starts.
  std::optional<int> answer;
  bool helpAll = false;
  {
    QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    // Qt's own options are single-dash words (-reverse, -stylesheet file):
    // read as letters they would spell -v or -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Unknown options are no error: the game never refused an argument, and
    // Qt's own are the application's to take.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help-all"))) {
      helpAll = true;
    } else if (parser.isSet(help)) {
      std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
      answer = 0;
    } else if (parser.isSet(version)) {
      std::printf("Quorvel %s\n", QUORVEL_VERSION);
      answer = 0;
    }
  }
  if (!helpAll) return answer;

  // Qt's options are listed by the widget application itself; it needs no
  // display for that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int appArgc = 1;
  QGuiApplication app(appArgc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(Description());
  parser.addHelpOption();
  parser.addVersionOption();
  // Taken by the widget and X11 sides, which Qt does not list itself.
  parser.addOptions({
      {QStringLiteral("style"), QStringLiteral("Widget style, for example Fusion."),
       QStringLiteral("style")},
      {QStringLiteral("stylesheet"), QStringLiteral("Style sheet file for every window."),
       QStringLiteral("file")},
      {QStringLiteral("display"), QStringLiteral("X11 display to connect to, for example :0."),
       QStringLiteral("display")},
  });
  parser.process(QStringList{QCoreApplication::arguments().value(0), QStringLiteral("--help-all")});
  return 0;  // process() has printed and ended the program
}
