#include "app/command_line.h"

#include "app/languages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>

#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "unknown"
#endif

namespace {

QString Description() {
  return QCoreApplication::translate(
      "CommandLine",
      "Quorvel, a word-guessing game: guess the hidden word one letter at a time\n"
      "before the gallows picture is complete. See quorvel(6) for the keys and files.");
}

// The program's own entries: its description, help and version.
void DescribeProgram(QCommandLineParser& parser) {
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
  parser.setApplicationDescription(Description());
  parser.addHelpOption();
  parser.addVersionOption();
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  // The parser's help text wants an application object; this one ends before
  // the game's own starts.
  std::optional<int> answer;
  bool helpAll = false;
  {
    QCoreApplication probe(argc, argv);
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-reverse, -stylesheet file):
    // read as letters they would spell -v or -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    DescribeProgram(parser);
    // Unknown options are no error: the game never refused an argument, and
    // Qt's own are the application's to take.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help-all"))) {
      helpAll = true;
    } else if (parser.isSet(QStringLiteral("help"))) {
      // Translations are loaded only for a help text, not on every start;
      // the parser's own texts are made as its entries are added.
      InstallProgramTranslations();
      QCommandLineParser shown;
      DescribeProgram(shown);
      std::fputs(shown.helpText().toLocal8Bit().constData(), stdout);
      answer = 0;
    } else if (parser.isSet(QStringLiteral("version"))) {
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
  InstallProgramTranslations();
  QCommandLineParser parser;
  DescribeProgram(parser);
  // Taken by the widget and X11 sides, which Qt does not list itself.
  parser.addOptions({
      {QStringLiteral("style"),
       QCoreApplication::translate("CommandLine", "Widget style, for example Fusion."),
       QCoreApplication::translate("CommandLine", "style")},
      {QStringLiteral("stylesheet"),
       QCoreApplication::translate("CommandLine", "Style sheet file for every window."),
       QCoreApplication::translate("CommandLine", "file")},
      {QStringLiteral("display"),
       QCoreApplication::translate("CommandLine", "X11 display to connect to, for example :0."),
       QCoreApplication::translate("CommandLine", "display")},
  });
  parser.process(QStringList{QCoreApplication::arguments().value(0), QStringLiteral("--help-all")});
  return 0;  // process() has printed and ended the program
}
