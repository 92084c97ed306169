// quorvel-words, run as the player runs it: a separate program over real
// files, its output and exit status read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "game/game_window.h"
#include "words/tool_process.h"

namespace {

// Each test gets a fresh QTemporaryDir, and Path names files inside it; the check in SetUp stops a
// test before any tool run when no built tool is at kTool.
class WordsTool : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(QFile::exists(kTool)) << kTool.toStdString(); }
  QString Path(const char* name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

// Record is one length byte and then the letters, 15 bytes in all, so the 14-letter
// "abcdefghijklmn" is the longest word that still fits.
TEST_F(WordsTool, TextToWordFileAndBackIsTheSameText) {
  const QByteArray text = u8"Ladder\nbanana\ncafé\nabcdefghijklmn\nZebra\n";
  Put(Path("in.txt"), text);
  // With --replace the word file is built from this text alone; the tool reports a count of 5 on
  // standard error.
  const ToolRun import = Tool({"import", Path("in.txt"), "-o", Path("Quorvel.dat"), "--replace"});
  ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
  EXPECT_TRUE(import.err.contains("5 words imported")) << import.err.toStdString();
  // The game's format: one byte a character, é as the code page's 0xE9.
  EXPECT_EQ(Bytes(Path("Quorvel.dat")), Record("Ladder") + Record("banana") + Record("caf\xE9") +
                                            Record("abcdefghijklmn") + Record("Zebra"));
  // Export writes the records back as UTF-8, one word a line, so a file of words that all fit
  // comes back byte for byte.
  const ToolRun exported = Tool({"export", Path("Quorvel.dat"), "-o", Path("out.txt")});
  ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  EXPECT_EQ(Bytes(Path("out.txt")), text);
  // List puts each word's record index and a tab before it, counting from 0.
  const ToolRun listed = Tool({"list", Path("Quorvel.dat")});
  EXPECT_EQ(listed.out,
            QString::fromUtf8(u8"0\tLadder\n1\tbanana\n2\tcafé\n3\tabcdefghijklmn\n4\tZebra\n"));
  EXPECT_EQ(Tool({"list", "--count", Path("Quorvel.dat")}).out, "5\n");
}

TEST_F(WordsTool, SkipsWhatTheWordFileCannotHoldAndSaysWhere) {
  Put(Path("Quorvel.dat"), Record("apple"));
  Put(Path("in.txt"), u8"# fruit\n\nPear\n  plum  \nabcdefghijklmno\nΩmega\nAPPLE\npear\nfig\n");
  struct Case {
    QStringList flags;
    QStringList stored;
    QStringList reported;  // line numbers the messages must name
  };
  const Case cases[] = {
      {{}, {"apple", "Pear", "plum", "APPLE", "pear", "fig"}, {"in.txt:5:", "in.txt:6:"}},
      {{"--dedupe"},
       {"apple", "Pear", "plum", "fig"},
       {"in.txt:5:", "in.txt:6:", "in.txt:7:", "in.txt:8:"}},
      {{"--replace", "--dedupe"},
       {"Pear", "plum", "APPLE", "fig"},
       {"in.txt:5:", "in.txt:6:", "in.txt:8:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags.join(' ').toStdString());
    // Each case starts from the same one-record target, so earlier cases cannot affect later ones.
    Put(Path("target.dat"), Record("apple"));
    const ToolRun run =
        Tool(QStringList{"import", Path("in.txt"), "-o", Path("target.dat")} + c.flags);
    // Exit status 1 means the import finished but left words out.
    EXPECT_EQ(run.exitCode, 1) << "some words were skipped";
    QByteArray expected;
    for (const QString& w : c.stored) expected += Record(w.toUtf8());
    EXPECT_EQ(Bytes(Path("target.dat")), expected);
    for (const QString& where : c.reported)
      EXPECT_TRUE(run.err.contains(where)) << run.err.toStdString();
    // The count of messages must match the expected list exactly, which proves the comment and
    // blank lines drew none.
    EXPECT_EQ(run.err.count("not imported"), c.reported.size()) << run.err.toStdString();
  }
}

TEST_F(WordsTool, ReadsWindows1252Text) {
  // Not valid UTF-8: read in the word file's code page when asked to.
  Put(Path("in.txt"), "caf\xE9\r\nna\xEFve\r\n\xC9t\xE9\r\n");
  const ToolRun run =
      Tool({"import", "--encoding", "windows-1252", Path("in.txt"), "-o", Path("w.dat")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(Bytes(Path("w.dat")), Record("caf\xE9") + Record("na\xEFve") + Record("\xC9t\xE9"));
  EXPECT_EQ(Tool({"export", Path("w.dat")}).out, QString::fromUtf8(u8"café\nnaïve\nÉté\n"));
}

// Only translation id 0 is taken, even when another translation comes first, as "Pferd" does.
// Every entry is read whether or not a lesson lists it, and entry 3 is in no lesson. The &amp;
// entity is decoded to "&".
TEST_F(WordsTool, ReadsTheOriginalTextOfKvtmlEntries) {
  Put(Path("lesson.kvtml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
  <information><title>Animals</title></information>
  <identifiers>
    <identifier id="0"><name>English</name><locale>en</locale></identifier>
    <identifier id="1"><name>German</name><locale>de</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0">
      <translation id="1"><text>Pferd</text></translation>
      <translation id="0"><text>horse</text></translation>
    </entry>
    <entry id="1">
      <translation id="0"><text>hippopotamuses</text><comment>fits</comment></translation>
    </entry>
    <entry id="2">
      <translation id="0">
        <text>rhinocerosbeetle</text>
      </translation>
    </entry>
    <entry id="3"><translation id="0"><text>Bär&amp;co</text></translation></entry>
  </entries>
  <lessons>
    <container>
      <name>Farm</name>
      <entry id="0"/>
      <container><name>Wild</name><entry id="1"/><entry id="2"/></container>
    </container>
  </lessons>
</kvtml>
)");
  const ToolRun run = Tool({"import", Path("lesson.kvtml"), "-o", Path("w.dat")});
  // Exit status 1 comes from the one skipped entry: "rhinocerosbeetle" has 16 letters, more than
  // 14.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Tool({"export", Path("w.dat")}).out,
            QString::fromUtf8(u8"horse\nhippopotamuses\nBär&co\n"));
  EXPECT_TRUE(run.err.contains("lesson.kvtml:19: \"rhinocerosbeetle\"")) << run.err.toStdString();

  Put(Path("broken.kvtml"), "<kvtml version=\"2.0\">\n<entries>\n<entry id=\"0\">\n</entries>\n");
  const ToolRun broken = Tool({"import", Path("broken.kvtml"), "-o", Path("w.dat")});
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_TRUE(broken.err.contains("broken.kvtml:4:")) << broken.err.toStdString();
  // The three words from the earlier import are still in w.dat, because a parse error (exit 2)
  // stops the import before anything is written.
  EXPECT_EQ(Tool({"list", "--count", Path("w.dat")}).out, "3\n")
      << "a failed import changes nothing";
}

TEST_F(WordsTool, ChecksAndRepairsADamagedFile) {
  // 37 bytes: two records, then a word cut short after its last letter.
  QByteArray damaged = Record("apple") + Record("pear") + QByteArray("\x06orange", 7);
  // 15 + 15 + 7 = 37 bytes. The third record's length byte, 6, matches the six letters present, so
  // repair can pad it into a whole record.
  ASSERT_EQ(damaged.size(), 37);
  Put(Path("short.dat"), damaged);
  const ToolRun check = Tool({"check", Path("short.dat")});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out.contains("37 bytes is not a whole number")) << check.out.toStdString();
  // Without --in-place, --repair writes its result beside the file, named with ".repaired" before
  // the extension.
  const ToolRun repair = Tool({"check", "--repair", Path("short.dat")});
  EXPECT_EQ(repair.exitCode, 1);
  EXPECT_EQ(Bytes(Path("short.dat")), damaged) << "never rewritten without --in-place";
  EXPECT_EQ(Bytes(Path("short.repaired.dat")), Record("apple") + Record("pear") + Record("orange"));

  // Long length bytes, empty and blank records; repaired in place with a backup.
  QByteArray odd = Record("apple") + QByteArray(15, '\0') + Record("   ");
  QByteArray longRec = Record("abcdefghijklmn");
  // 40 is more than the 14 letters a record can hold; the repaired file keeps this record with its
  // 14 letters.
  longRec[0] = static_cast<char>(40);
  odd += longRec + Record("a\x1b[2Jb");
  Put(Path("odd.dat"), odd);
  // --in-place rewrites the file and keeps the old bytes as "<name>.bak"; empty, blank and
  // control-character records are dropped.
  const ToolRun inPlace = Tool({"check", "--in-place", Path("odd.dat")});
  EXPECT_EQ(inPlace.exitCode, 1);
  for (const char* what : {"record 1: empty", "record 2: blank", "record 3: length byte 40",
                           "record 4: holds a control character (dropped)"})
    EXPECT_TRUE(inPlace.out.contains(what)) << what << "\n" << inPlace.out.toStdString();
  EXPECT_EQ(Bytes(Path("odd.dat")), Record("apple") + Record("abcdefghijklmn"));
  EXPECT_EQ(Bytes(Path("odd.dat.bak")), odd);
  // An import onto a damaged file would drop its last bytes: it refuses.
  Put(Path("in.txt"), "plum\n");
  // Exit status 2 and unchanged bytes: the import refuses a file whose size is not a whole number
  // of records.
  const ToolRun onto = Tool({"import", Path("in.txt"), "-o", Path("short.dat")});
  EXPECT_EQ(onto.exitCode, 2);
  EXPECT_EQ(Bytes(Path("short.dat")), damaged);
  // The file repaired in place now passes check with status 0.
  EXPECT_EQ(Tool({"check", Path("odd.dat")}).exitCode, 0);
}

TEST_F(WordsTool, AnInterruptedImportLeavesTheListAsItWas) {
  const QByteArray before = Record("apple") + Record("pear");
  Put(Path("Quorvel.dat"), before);
  QByteArray many;
  // 2000 lines "word0" to "word1999", whose records total 30000 bytes, well beyond the 4096-byte
  // limit below.
  for (int i = 0; i < 2000; ++i) many += "word" + QByteArray::number(i) + "\n";
  Put(Path("many.txt"), many);
  // The system stops the tool part-way through writing: a file may not grow
  // beyond 4 KiB, and the signal for that ends the process.
  const ToolRun run = Tool({"import", Path("many.txt"), "-o", Path("Quorvel.dat")},
                           QProcessEnvironment::systemEnvironment(), kTool, [] {
                             // The modifier runs in the child process before the tool starts, so
                             // the limit binds only the tool.
                             struct rlimit limit = {4096, 4096};
                             ::setrlimit(RLIMIT_FSIZE, &limit);
                             // An ignored signal stays ignored in the started program, so the
                             // default action is set here to make going past the limit end the
                             // tool.
                             std::signal(SIGXFSZ, SIG_DFL);
                           });
  // Tool reports -1 when the process did not exit normally, which is the case when a signal kills
  // it.
  EXPECT_EQ(run.exitCode, -1) << "the tool was meant to be stopped: " << run.err.toStdString();
  EXPECT_EQ(Bytes(Path("Quorvel.dat")), before);
  // Without the limit the same import goes through.
  EXPECT_EQ(Tool({"import", Path("many.txt"), "-o", Path("Quorvel.dat")}).exitCode, 0);
  // 15 × 2002 = 30030 bytes: the two old records plus 2000 new ones.
  EXPECT_EQ(Bytes(Path("Quorvel.dat")).size(), 15 * 2002);
}

TEST_F(WordsTool, ErrorsNameTheFileAndChangeNothing) {
  Put(Path("w.dat"), Record("apple"));
  struct Case {
    QStringList args;
    QString message;
  };
  // Each failing call must exit with 2, name its problem, and leave w.dat as it was; "exclude" is
  // the message for --append and --replace given together.
  const Case cases[] = {
      {{"import", Path("nope.txt"), "-o", Path("w.dat")}, Path("nope.txt") + ": cannot read"},
      {{"list", Path("nope.dat")}, Path("nope.dat")},
      {{"check", Path("nope.dat")}, Path("nope.dat") + ": cannot read"},
      {{"import", "-o", Path("w.dat")}, "needs at least one word list"},
      {{"frobnicate"}, "unknown command"},
      {{"import", Path("w.dat"), "--append", "--replace", "-o", Path("w.dat")}, "exclude"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_EQ(Bytes(Path("w.dat")), Record("apple"));
  }
  const ToolRun version = Tool({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.out.startsWith("quorvel-words ")) << version.out.toStdString();
  // The help text must describe the exit statuses the tests above depend on.
  EXPECT_TRUE(Tool({"--help"}).out.contains("Exit status"));
}

TEST_F(WordsTool, WithoutAFileItUsesTheGamesOwnWordList) {
  // An installed copy of the tool: the player's list under XDG_DATA_HOME,
  // made from the shipped one on first use, as the game makes it.
  const QString bin = Path("prefix/" QUORVEL_INSTALL_BINDIR_REL);
  const QString shared = Path("prefix/" QUORVEL_INSTALL_DATADIR_REL);
  ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(shared));
  ASSERT_TRUE(QFile::copy(kTool, bin + "/quorvel-words"));
  Put(shared + "/Quorvel.dat", Record("apple") + Record("pear"));
  Put(Path("plum.txt"), "plum\n");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", Path("data"));
  const QString installed = bin + "/quorvel-words";
  const ToolRun import = Tool({"import", Path("plum.txt")}, env, installed);
  ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
  EXPECT_EQ(Bytes(Path("data/quorvel/Quorvel.dat")),
            Record("apple") + Record("pear") + Record("plum"));
  EXPECT_EQ(Bytes(shared + "/Quorvel.dat"), Record("apple") + Record("pear"));
  // List with no file reads the same player's list, now holding three words.
  EXPECT_EQ(Tool({"list", "--count"}, env, installed).out, "3\n");
}

// A hold on a file the way another program takes it: an open file of its
// own with a flock on it.
class TestsOwnLock {
 public:
  // O_RDWR lets the file take an exclusive flock as well as a shared one. O_CLOEXEC keeps the
  // descriptor out of the tools started while the lock is held, so only this object holds the
  // lock.
  TestsOwnLock(const QString& path, int op) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    // LOCK_NB makes the constructor return at once: Locked is false when the file cannot be opened
    // or another holder keeps the lock out.
    locked_ = fd_ >= 0 && ::flock(fd_, op | LOCK_NB) == 0;
  }
  ~TestsOwnLock() {
    // Closing the descriptor releases the flock.
    if (fd_ >= 0) ::close(fd_);
  }
  TestsOwnLock(const TestsOwnLock&) = delete;
  TestsOwnLock& operator=(const TestsOwnLock&) = delete;
  bool Locked() const { return locked_; }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

TEST_F(WordsTool, WaitsForAWordFileAnotherProgramHoldsThenChangesNothing) {
  const QByteArray words = Record("apple") + Record("pear");
  Put(Path("w.dat"), words);
  Put(Path("in.txt"), "plum\n");
  struct Case {
    QStringList args;
    bool reads;  // only reads the word file: a shared lock does not keep it out
  };
  const Case cases[] = {
      {{"list", Path("w.dat")}, true},
      {{"export", Path("w.dat")}, true},
      {{"check", Path("w.dat")}, true},
      {{"import", Path("in.txt"), "-o", Path("w.dat")}, false},
      {{"import", Path("in.txt"), "--replace", "-o", Path("w.dat")}, false},
      {{"check", "--in-place", Path("w.dat")}, false},
  };
  // A shared hold lets only the three reading commands through. An exclusive hold keeps every
  // command out, and writers wait on both kinds.
  for (int held : {LOCK_SH, LOCK_EX}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.args.join(' ').toStdString() + (held == LOCK_SH ? " (shared)" : ""));
      TestsOwnLock lock(Path("w.dat"), held);
      ASSERT_TRUE(lock.Locked());
      // A short --wait lets the blocked cases give up quickly with exit status 2 instead of
      // waiting.
      const ToolRun run = Tool(c.args + QStringList{"--wait", "0.05"});
      if (held == LOCK_SH && c.reads) {
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
      } else {
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(Path("w.dat") + " is in use; waiting for it"))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("in use by another program, nothing was changed"))
            << run.err.toStdString();
      }
      EXPECT_EQ(Bytes(Path("w.dat")), words);
      // Hidden files are listed too, so a dot-named temporary file would also fail this check.
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                (QStringList{"in.txt", "w.dat"}))
          << "no temporary file or backup left behind";
    }
  }
  // A --wait value that is not a number is a usage error, status 2, even when it comes before the
  // command.
  EXPECT_EQ(Tool({"--wait", "soon", "list", Path("w.dat")}).exitCode, 2);
}

TEST_F(WordsTool, AnImportHoldsTheWordFileFromItsReadUntilItsRename) {
  Put(Path("w.dat"), Record("apple") + Record("pear"));
  Put(Path("in.txt"), "plum\n");
  // The tool pauses before its rename with the lock held, so the assertions below look at exactly
  // that moment.
  RunningTool import({"import", Path("in.txt"), "-o", Path("w.dat")}, true);
  ASSERT_TRUE(import.WaitForPause()) << import.Err().toStdString();
  EXPECT_EQ(Bytes(Path("w.dat")), Record("apple") + Record("pear"));
  // Even a shared lock fails here, so the import holds the file exclusively.
  EXPECT_FALSE(TestsOwnLock(Path("w.dat"), LOCK_SH).Locked()) << "not even a reader gets in";
  const ToolRun list = Tool({"list", Path("w.dat"), "--wait", "0.05"});
  EXPECT_EQ(list.exitCode, 2) << list.out.toStdString();
  import.Continue();
  EXPECT_EQ(import.Finish(), 0) << import.Err().toStdString();
  EXPECT_EQ(Bytes(Path("w.dat")), Record("apple") + Record("pear") + Record("plum"));
  // An exclusive lock succeeding after Finish shows the tool let go of the file when it ended.
  EXPECT_TRUE(TestsOwnLock(Path("w.dat"), LOCK_EX).Locked()) << "let go at the end";
}

// The second import waits on the first one's lock; when it gets it, the
// file it locked has been replaced, so it reads the new one and adds to it.
TEST_F(WordsTool, TwoImportsAtOnceBothLand) {
  Put(Path("w.dat"), Record("apple"));
  Put(Path("first.txt"), "fig\n");
  Put(Path("second.txt"), "kiwi\n");
  RunningTool first({"import", Path("first.txt"), "--append", "-o", Path("w.dat")}, true);
  ASSERT_TRUE(first.WaitForPause()) << first.Err().toStdString();
  // The large --wait keeps the second import waiting for as long as the first stays paused.
  RunningTool second(
      {"import", Path("second.txt"), "--append", "-o", Path("w.dat"), "--wait", "600"}, false);
  // Waiting for the second import to report it is blocked fixes the order: it is known to be
  // waiting before the first one goes on.
  ASSERT_TRUE(second.WaitUntilWaitingForTheLock()) << second.Err().toStdString();
  first.Continue();
  EXPECT_EQ(first.Finish(), 0) << first.Err().toStdString();
  EXPECT_EQ(second.Finish(), 0) << second.Err().toStdString();
  // Both words land, in the order the locks were granted.
  EXPECT_EQ(Bytes(Path("w.dat")), Record("apple") + Record("fig") + Record("kiwi"));
}

TEST_F(WordsTool, AnImportIntoANewFileNeverReplacesOneMadeMeanwhile) {
  Put(Path("in.txt"), "plum\n");
  // new.dat does not exist yet, so the import prepares a brand-new file.
  RunningTool import({"import", Path("in.txt"), "-o", Path("new.dat")}, true);
  ASSERT_TRUE(import.WaitForPause()) << import.Err().toStdString();
  // Put writes without taking the tool's lock, the same way an unrelated program would.
  Put(Path("new.dat"), Record("quince"));  // another program makes the list first
  import.Continue();
  // It starts over from the list that is there now.
  ASSERT_TRUE(import.WaitForPause()) << import.Err().toStdString();
  import.Continue();
  // Reaching the pause a second time showed a second pass; the result keeps "quince" and adds
  // "plum" after it.
  EXPECT_EQ(import.Finish(), 0) << import.Err().toStdString();
  EXPECT_EQ(Bytes(Path("new.dat")), Record("quince") + Record("plum"));
}

using ImportedListTest = GameWindowTest;

TEST_F(ImportedListTest, TheGamePlaysAListTheToolImported) {
  const QString list = QString::fromStdString(dir.File("words.txt"));
  QByteArray text;
  // 500 six-letter words, "w1000x" to "w1499x"; the one at index 1 becomes "Kayak", five letters,
  // so its blank shows five underscores.
  for (int i = 0; i < 500; ++i) text += "w" + QByteArray::number(1000 + i) + "x\n";
  text.replace("w1001x", "Kayak");
  Put(list, text);
  const ToolRun run =
      Tool({"import", list, "--replace", "-o", QString::fromStdString(dir.File("Quorvel.dat"))});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  StartWithFiles();
  // A first run plays record 1.
  EXPECT_EQ(ShownWord(), "_____");
  // KAYAK uses only the letters k, a and y, so these three guesses reveal the whole word.
  for (const char* letter : {"k", "a", "y"}) Guess(letter);
  EXPECT_EQ(ShownWord(), "KAYAK");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Hey you just won"});
  EXPECT_EQ(FileSize(Game.Words.WordFile), 500);
}

}  // namespace
