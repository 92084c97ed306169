// The asset tool refuses a word list the game could not use, and says why.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The tool is built beside bin/, in tools/.
const QString kTool = QStringLiteral(QUORVEL_BIN_DIR "/../tools/quorvel_assetgen");

// exitCode is -1 when the tool could not be started, did not finish or crashed; errors then holds
// QProcess's own error text instead of the tool's standard error.
struct ToolRun {
  int exitCode;
  QString errors;
};

// Runs the tool on an assets folder and an output folder, with any extra arguments after those two
// paths. The offscreen platform lets it run where no display exists, and the wait has no time
// limit.
ToolRun RunTool(const QString& assetsDir, const QString& outDir, QStringList extra = {}) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  tool.setProcessEnvironment(env);
  tool.start(kTool, QStringList{assetsDir, outDir} + extra);
  if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit)
    return {-1, tool.errorString()};
  return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

// The ASSERT returns from this helper only. A file that cannot be opened fails the test, but the
// caller goes on with that file missing.
void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

}  // namespace

TEST(AssetTool, RejectsWordsTheGameCannotStore) {
  // Checked first so that an unbuilt tool shows up as one clear failure naming its path, not as
  // every case failing to start.
  ASSERT_TRUE(QFile::exists(kTool)) << kTool.toStdString();
  struct Case {
    const char* list;
    const char* culprit;  // the word the message must name
  };
  // A word is refused for its length (3 and 15 letters here, while 14 pass below), for any
  // character that is not a letter, or for repeating an earlier word regardless of case, accented
  // letters included. The message names the later copy, or the character or encoding at fault.
  const Case cases[] = {
      {"apple\ncat\nbanana\n", "\"cat\""},                       // too short
      {"apple\nabcdefghijklmno\n", "\"abcdefghijklmno\""},       // 15 letters
      {"apple\nice-cream\n", "\"ice-cream\""},                   // not a letter
      {"apple\nhouse2\n", "\"house2\""},                         // digit
      {"apple\nbanana\nApple\n", "\"Apple\""},                   // listed twice
      {"apple\nK\xc3\xa4se\nk\xc3\xa4se\n", "\"k\xc3\xa4se\""},  // twice, accented
      {"apple\n\xc5\x82\xc3\xb3"
       "dka\n",
       "U+0142"},                                         // "łódka": ł has no Windows-1252 byte
      {"apple\ncaf\xe9\n", "not UTF-8"},                  // Latin-1, not UTF-8
      {"apple\n\xe2\x82\xacuros\n", "\"\xe2\x82\xac\""},  // the euro sign is no letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    QTemporaryDir assets, out;
    ASSERT_TRUE(assets.isValid() && out.isValid());
    WriteText(assets.filePath("words.txt"), c.list);
    // Every case gets the same placeholder help page beside its list, so the list is the one thing
    // that differs between cases.
    WriteText(assets.filePath("Quorvelhlp.html"), "<html></html>");
    const ToolRun run = RunTool(assets.path(), out.path());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.culprit))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("words.txt"))) << run.errors.toStdString();
    // A refused list leaves no word file behind.
    EXPECT_FALSE(QFile::exists(out.filePath("Quorvel.dat")));
  }
}

TEST(AssetTool, SkipsBlankLinesAndKeepsTheWordsAsTyped) {
  QTemporaryDir assets, out;
  ASSERT_TRUE(assets.isValid() && out.isValid());
  // The file has CRLF endings and empty lines. The expected length byte for "Ladder" is 6, so the
  // carriage returns must be dropped, and the capital letter is kept.
  WriteText(assets.filePath("words.txt"), "\r\nLadder\r\n\r\nabcdefghijklmn\r\n");
  WriteText(assets.filePath("Quorvelhlp.html"), "<html></html>");
  const ToolRun run = RunTool(assets.path(), out.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  QFile dat(out.filePath("Quorvel.dat"));
  ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
  // Each word is a 15-byte record: one length byte, then the letters, then zero padding. As the
  // second record shows, 14 letters fill a record exactly.
  QByteArray expected;
  expected += QByteArray("\x06Ladder", 7) + QByteArray(8, '\0');
  expected += QByteArray(
      "\x0e"
      "abcdefghijklmn",
      15);
  EXPECT_EQ(dat.readAll(), expected);
}

TEST(AssetTool, KeepsThePlayersWordFileAndRewritesTheShippedOne) {
  QTemporaryDir assets, out;
  ASSERT_TRUE(assets.isValid() && out.isValid());
  WriteText(assets.filePath("Quorvelhlp.html"), "<html></html>");
  const QString shipped = out.filePath("shipped/Quorvel.dat");
  // The player's file holds one record (length 5, "mine!", then 9 zeros, 15 bytes in all) and must
  // come through both rebuilds byte for byte.
  const QByteArray players = QByteArray("\x05mine!", 6) + QByteArray(9, '\0');
  WriteText(out.filePath("Quorvel.dat"), players);
  // A rebuild after the word list changed.
  for (const QByteArray& list :
       {QByteArray("Ladder\nBanana\n"), QByteArray("Ladder\nBanana\nCherry\n")}) {
    SCOPED_TRACE(list.constData());
    WriteText(assets.filePath("words.txt"), list);
    const ToolRun r = RunTool(assets.path(), out.path(), {"--shipped-words", shipped});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    QFile own(out.filePath("Quorvel.dat")), def(shipped);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly) && def.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), players) << "a rebuild overwrote the player's words";
    // The shipped file has one record per listed line: 2 words give 30 bytes, then 3 words give
    // 45, so it is rewritten on each run.
    EXPECT_EQ(def.readAll().size(), list.count('\n') * 15);
  }
}

TEST(AssetTool, WritesEachLanguagesListInWindows1252BesideTheDefaultOne) {
  QTemporaryDir assets, out;
  ASSERT_TRUE(assets.isValid() && out.isValid());
  WriteText(assets.filePath("Quorvelhlp.html"), "<html></html>");
  WriteText(assets.filePath("words.txt"), "apple\n");
  WriteText(assets.filePath("words.de.txt"), "k\xc3\xa4se\nstrasse\n");             // käse
  WriteText(assets.filePath("words.fr.txt"), "c\xc5\x93ur\n\xc3\xa9t\xc3\xa9s\n");  // cœur, étés
  const QString shipped = out.filePath("shipped/Quorvel.dat");
  const ToolRun run = RunTool(assets.path(), out.path(), {"--shipped-words", shipped});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QByteArray english = QByteArray(
                                 "\x05"
                                 "apple",
                                 6) +
                             QByteArray(9, '\0');
  // Windows-1252 spends one byte per letter, so the length byte counts letters. The ä is the byte
  // 0xE4, and "käse" gets length 4 rather than the 5 bytes of its UTF-8 form.
  const QByteArray german = QByteArray("\x04k\xe4se", 5) + QByteArray(10, '\0') +
                            QByteArray("\x07strasse", 8) + QByteArray(7, '\0');
  // In Windows-1252, œ is the single byte 0x9C and é is 0xE9, so both French words have length 4.
  const QByteArray french = QByteArray(
                                "\x04"
                                "c\x9cur",
                                5) +
                            QByteArray(10, '\0') + QByteArray("\x04\xe9t\xe9s", 5) +
                            QByteArray(10, '\0');
  // The shipped ones are installed; the ones in the output folder are the
  // lists a player's first run there picks from.
  for (const QString& dir : {out.filePath("shipped"), out.path()}) {
    SCOPED_TRACE(dir.toStdString());
    // Each language's file, and words.txt as Quorvel.en.dat, must appear with the same bytes in
    // both folders.
    for (const auto& [name, bytes] : {std::pair{"Quorvel.de.dat", german},
                                      {"Quorvel.fr.dat", french},
                                      {"Quorvel.en.dat", english}}) {
      QFile dat(QDir(dir).filePath(name));
      ASSERT_TRUE(dat.open(QIODevice::ReadOnly)) << name;
      EXPECT_EQ(dat.readAll(), bytes) << name;
    }
  }
}

TEST(AssetTool, RefusesABadLanguageListBeforeWritingAnyList) {
  struct Case {
    const char* name;
    const char* list;
    const char* said;
  };
  const Case cases[] = {
      {"words.de.txt", "apfel\nzw\xc3\xb6lf1\n", "words.de.txt:2:"},
      {"words.German.txt", "apfel\n", "two or three lower-case letters"},
      {"words.en.txt", "apple\n", "the English list is words.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir assets, out;
    ASSERT_TRUE(assets.isValid() && out.isValid());
    WriteText(assets.filePath("Quorvelhlp.html"), "<html></html>");
    WriteText(assets.filePath("words.txt"), "apple\n");
    WriteText(assets.filePath(c.name), c.list);
    const ToolRun run = RunTool(assets.path(), out.path(),
                                {"--shipped-words", out.filePath("shipped/Quorvel.dat")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QLatin1String(c.said))) << run.errors.toStdString();
    // Neither folder gets any .dat, not even from the valid default list, so every list is checked
    // before the first one is written.
    EXPECT_EQ(QDir(out.path()).entryList({"*.dat"}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(out.filePath("shipped/Quorvel.dat")));
  }
}
