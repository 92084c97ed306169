// The game's command line, run as a player runs it, without a display: our
// --help, --help-all and --version answer; Qt's own options are neither
// misread as ours nor refused.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct ProgramRun {
  int exitCode;
  std::string out, err;
};

ProgramRun Quorvel(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(QUORVEL_BIN_DIR "/quorvel"), args);
  EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
  return {p.exitCode(), p.readAllStandardOutput().toStdString(),
          p.readAllStandardError().toStdString()};
}

enum Answer { kHelp, kHelpAll, kVersion, kStartsTheGame };

TEST(CommandLine, OurOptionsAnswerAndQtsOwnAreLeftToQt) {
  struct Case {
    QStringList args;
    Answer answer;
  };
  const Case cases[] = {
      {{"--help"}, kHelp},
      {{"-h"}, kHelp},
      {{"--version"}, kVersion},
      {{"-v"}, kVersion},
      {{"--help-all"}, kHelpAll},
      // Qt's single-dash words once spelled -v or -h letter by letter.
      {{"-reverse", "--help"}, kHelp},
      {{"-stylesheet", "x.qss", "--version"}, kVersion},
      {{"-platformtheme", "gtk3", "--version"}, kVersion},
      {{"-style", "Fusion", "-qwindowgeometry", "300x200+10+10", "--version"}, kVersion},
      // Nothing of ours: the game starts, and says plainly that it has no display.
      {{"-reverse"}, kStartsTheGame},
      {{"-stylesheet", "x.qss"}, kStartsTheGame},
      {{"-platformtheme", "gtk3"}, kStartsTheGame},
      {{"--no-such-option", "word"}, kStartsTheGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ProgramRun run = Quorvel(c.args);
    switch (c.answer) {
      case kHelp:
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Usage:"), std::string::npos);
        EXPECT_NE(run.out.find("--help-all"), std::string::npos);
        EXPECT_EQ(run.out.find("-reverse"), std::string::npos);
        break;
      case kHelpAll:
        EXPECT_EQ(run.exitCode, 0);
        for (const char* option : {"--reverse", "--style ", "--stylesheet", "--platform ",
                                   "--platformtheme", "--display", "--qwindowgeometry"})
          EXPECT_NE(run.out.find(option), std::string::npos) << option;
        break;
      case kVersion:
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind("Quorvel ", 0), 0u) << run.out;
        EXPECT_EQ(run.out.find("Usage:"), std::string::npos);
        break;
      case kStartsTheGame:
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("needs a graphical display"), std::string::npos) << run.err;
        break;
    }
  }
}

// Qt's -platform names where to draw, as QT_QPA_PLATFORM does: no complaint
// about a missing display then; Qt itself reports the plugin it cannot find.
TEST(CommandLine, PlatformOnTheCommandLineCountsAsADisplay) {
  for (const QStringList& args :
       {QStringList{"-platform", "no-such-plugin"}, QStringList{"--platform", "no-such-plugin"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const ProgramRun run = Quorvel(args);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err.find("needs a graphical display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no-such-plugin"), std::string::npos) << run.err;
  }
}

}  // namespace
