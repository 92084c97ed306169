// quorvel-words' writes on disks that fill up, files that must keep their
// mode, and runs that are killed: nothing it reports written is missing,
// and nothing it failed to write replaces a good file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "words/tool_process.h"

namespace {

class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(QFile::exists(kTool)) << kTool.toStdString(); }
  void TearDown() override {
    if (mounted_) ::umount2(QFile::encodeName(disk_).constData(), MNT_DETACH);
  }
  QString Path(const char* name) const { return dir.filePath(name); }
  // A small disk of its own (tmpfs) at Path("disk"), or false where this
  // process may not mount one.
  bool SmallDisk(const char* size) {
    disk_ = Path("disk");
    if (!QDir(dir.path()).mkdir("disk")) return false;
    mounted_ = ::mount("tmpfs", QFile::encodeName(disk_).constData(), "tmpfs", 0,
                       (std::string("size=") + size).c_str()) == 0;
    return mounted_;
  }
  bool ReadOnly() {
    return ::mount("tmpfs", QFile::encodeName(disk_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
  }
  QStringList Entries(const QString& folder) const {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
  }
  static QByteArray ManyWords(int n) {
    QByteArray records;
    for (int i = 0; i < n; ++i) records += Record("word" + QByteArray::number(100000 + i));
    return records;
  }
  QTemporaryDir dir;

 private:
  QString disk_;
  bool mounted_ = false;
};

TEST_F(AtomicWriteTest, AFailedWriteSaysSoAndReplacesNothing) {
  Put(Path("w.dat"), ManyWords(100));
  const auto toFull = [] {
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd >= 0) ::dup2(fd, STDOUT_FILENO);
  };
  for (const char* command : {"list", "export", "check"}) {
    SCOPED_TRACE(command);
    const ToolRun run =
        Tool({command, Path("w.dat")}, QProcessEnvironment::systemEnvironment(), kTool, toFull);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.toStdString(),
              "quorvel-words: standard output: cannot write: No space left on device\n");
  }

  if (!SmallDisk("64k")) GTEST_SKIP() << "cannot mount a tmpfs here";
  const QString disk = Path("disk");
  // A list whose text is larger than the disk, over a good export and a
  // good backup; the damaged list and a copy of it together do not fit.
  const QByteArray words = ManyWords(3000);
  const QByteArray damaged = ManyWords(2500) + QByteArray(15, '\0');
  Put(disk + "/w.dat", damaged);
  Put(disk + "/out.txt", "old export\n");
  Put(disk + "/w.dat.bak", "good backup");
  Put(Path("big.dat"), words);
  struct Case {
    QStringList args;
    QString says;
  };
  const Case cases[] = {
      {{"export", Path("big.dat"), "-o", disk + "/out.txt"}, disk + "/out.txt: cannot write"},
      {{"check", "--in-place", disk + "/w.dat"}, disk + "/w.dat"},
      {{"check", "--repair", disk + "/w.dat"}, disk + "/w.repaired.dat: cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.exitCode, 2) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(c.says) && run.err.contains("No space left on device"))
        << run.err.toStdString();
    EXPECT_EQ(Bytes(disk + "/out.txt"), "old export\n");
    EXPECT_EQ(Bytes(disk + "/w.dat.bak"), "good backup");
    EXPECT_EQ(Bytes(disk + "/w.dat"), damaged);
    EXPECT_EQ(Entries(disk), (QStringList{"out.txt", "w.dat", "w.dat.bak"}));
  }
}

TEST_F(AtomicWriteTest, ReadingNeedsNoWriteAccess) {
  if (!SmallDisk("1m")) GTEST_SKIP() << "cannot mount a tmpfs here";
  const QString disk = Path("disk");
  Put(disk + "/w.dat", Record("apple") + Record("pear"));
  ASSERT_TRUE(ReadOnly());
  struct Case {
    QStringList args;
    QString out;
  };
  const Case cases[] = {
      {{"list", disk + "/w.dat"}, "0\tapple\n1\tpear\n"},
      {{"list", "--count", disk + "/w.dat"}, "2\n"},
      {{"export", disk + "/w.dat"}, "apple\npear\n"},
      {{"check", disk + "/w.dat"}, disk + "/w.dat: 2 records, no problems\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, c.out);
  }
}

TEST_F(AtomicWriteTest, OutputsKeepTheirModeAndLinks) {
  Put(Path("w.dat"), Record("apple"));
  Put(Path("in.txt"), "pear\n");
  Put(Path("out.txt"), "old\n");
  ASSERT_TRUE(QFile::link(Path("out.txt"), Path("link.txt")));
  ASSERT_EQ(::chmod(QFile::encodeName(Path("w.dat")).constData(), 0444), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(Path("out.txt")).constData(), 0640), 0);
  ASSERT_EQ(Tool({"import", Path("in.txt"), "-o", Path("w.dat")}).exitCode, 0);
  ASSERT_EQ(Tool({"export", Path("w.dat"), "-o", Path("link.txt")}).exitCode, 0);
  EXPECT_EQ(Bytes(Path("out.txt")), "apple\npear\n");
  EXPECT_EQ(QFileInfo(Path("link.txt")).symLinkTarget(), Path("out.txt"));
  const auto mode = [](const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode(Path("w.dat")), 0444u);
  EXPECT_EQ(mode(Path("out.txt")), 0640u);
}

// Killed while its new list is complete but not yet in place: the old list
// stays, and no temporary file outlives the next run, whether the killed
// run's file had a name (a file system without unnamed files) or not.
TEST_F(AtomicWriteTest, AKilledImportLeavesNoTemporaryFileAfterTheNextRun) {
  const QByteArray before = Record("apple") + Record("pear");
  Put(Path("w.dat"), before);
  Put(Path("in.txt"), "plum\n");
  {
    RunningTool import({"import", Path("in.txt"), "-o", Path("w.dat")}, true);
    ASSERT_TRUE(import.WaitForPause()) << import.Err().toStdString();
  }  // killed (SIGKILL) here
  EXPECT_EQ(Bytes(Path("w.dat")), before);
  Put(Path(".w.dat.Ab12Cd"), QByteArray(4096, 'x'));  // as a killed run leaves it
  Put(Path(".w.dat.keep"), "not ours");
  const ToolRun next = Tool({"import", Path("in.txt"), "-o", Path("w.dat")});
  EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
  EXPECT_EQ(Bytes(Path("w.dat")), before + Record("plum"));
  EXPECT_EQ(Entries(dir.path()), (QStringList{".w.dat.keep", "in.txt", "w.dat"}));
}

}  // namespace
