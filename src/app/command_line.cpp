#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "unknown"
#endif

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  // The parser's help text wants an application object; this one ends before
  // the game's own starts.
  QCoreApplication probe(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Quorvel, a word-guessing game: guess the hidden word one letter at a time\n"
      "before the gallows picture is complete. See quorvel(6) for the keys and files."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  // Unknown options are no error: the game never refused an argument.
  parser.parse(QCoreApplication::arguments());
  if (parser.isSet(help)) {
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("Quorvel %s\n", QUORVEL_VERSION);
    return 0;
  }
  return std::nullopt;
}
