// quorvel-words given what a new user may well give it: words it cannot
// store, lists in other encodings, files that are no lists at all. Each is
// refused with the file, the line where there is one, and a non-zero exit,
// and the word file stays as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "words/tool_process.h"

namespace {

class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(kTool)) << kTool.toStdString();
    Put(Word(), kWords);
  }
  QString Path(const char* name) const { return dir.filePath(name); }
  QString Word() const { return Path("w.dat"); }
  QByteArray Kvtml(const QByteArray& text, const QByteArray& doctype = {}) const {
    return "<?xml version=\"1.0\"?>\n" + doctype +
           "<kvtml version=\"2.0\"><entries>\n<entry id=\"0\"><translation id=\"0\">" + text +
           "</translation></entry>\n</entries></kvtml>\n";
  }
  const QByteArray kWords = Record("apple") + Record("pear");
  QTemporaryDir dir;
};

TEST_F(BadInputTest, RefusesWhatNoWordFileShouldHold) {
  QByteArray nested;
  for (int i = 0; i < 100000; ++i) nested += "<b>";
  const QByteArray longLine = QByteArray(10 * 1024 * 1024, 'x') + "\nfig\n";
  struct Case {
    const char* name;
    QByteArray list;  // written to the file named by `file`
    const char* file;
    int exitCode;
    QString says;
  };
  const Case cases[] = {
      {"NUL inside", QByteArray("cat\0dog\n", 8), "in.txt", 1,
       "in.txt:1: \"cat\\x00dog\" holds a control character, not imported"},
      {"only NULs", QByteArray("\0\0\0\n", 4), "in.txt", 1,
       "in.txt:1: \"\\x00\\x00\\x00\" holds a control character"},
      {"another control character", "\n\nab\x1b[31mc\n", "in.txt", 1,
       "in.txt:3: \"ab\\x1b[31mc\" holds a control character"},
      {"a C1 control", u8"ab\u0085c\n", "in.txt", 1, "in.txt:1: \"ab\\x85c\" holds a control"},
      {"only no-break spaces", u8"\u00a0\u00a0\n", "in.txt", 1,
       "in.txt:1: \"\u00a0\u00a0\" is blank"},
      {"empty kvtml text", Kvtml("<text/>"), "in.kvtml", 1, "in.kvtml:3: \"\" is empty"},
      {"entity that expands to nothing",
       Kvtml("<text>&nothing;</text>", "<!DOCTYPE kvtml [<!ENTITY nothing \"\">]>\n"), "in.kvtml",
       1, "in.kvtml:4: \"\" is empty"},
      {"blank kvtml text", Kvtml("<text>  </text>"), "in.kvtml", 1, "in.kvtml:3: \"\" is empty"},
      {"kvtml nested 100,000 deep", Kvtml("<text>" + nested + "</text>"), "in.kvtml", 2,
       "in.kvtml:3: elements nested more than 64 deep"},
      {"a 10 MB line", longLine, "in.txt", 1,
       "in.txt:1: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... is on a line longer than 4096 "
       "bytes, not imported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString list = Path(c.file);
    Put(list, c.list);
    const ToolRun run = Tool({"import", list, "-o", Word()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(list + c.says.mid(c.says.indexOf(':')))) << run.err.toStdString();
    EXPECT_LT(run.err.size(), 1000) << "a skipped word is quoted, not echoed whole";
    if (c.list == longLine) {
      EXPECT_EQ(Bytes(Word()), kWords + Record("fig")) << "the line after a long one is read";
      Put(Word(), kWords);
    } else {
      EXPECT_EQ(Bytes(Word()), kWords);
    }
    QFile::remove(list);
  }
}

TEST_F(BadInputTest, RefusesFilesThatAreNoRegularFiles) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.dat")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  Put(Path("in.txt"), "plum\n");
  struct Case {
    QStringList args;
    QString says;
  };
  const Case cases[] = {
      {{"import", Path("fifo"), "-o", Word()}, Path("fifo") + ": is a FIFO, not a regular file"},
      {{"import", "/dev/zero", "-o", Word()}, "/dev/zero: is a device, not a regular file"},
      {{"import", Path("folder"), "-o", Word()}, Path("folder") + ": is a directory"},
      {{"import", Path("in.txt"), "-o", Path("folder")}, Path("folder") + ": is a directory"},
      {{"import", Path("in.txt"), "-o", Path("fifo")},
       Path("fifo") + ": is a FIFO, not a regular file"},
      {{"export", Word(), "-o", Path("folder")}, Path("folder") + ": is a directory"},
      {{"check", Path("fifo")}, Path("fifo") + ": is a FIFO, not a regular file"},
      {{"check", Path("zero.dat")}, Path("zero.dat") + ": is a device, not a regular file"},
      {{"list", Path("zero.dat")}, Path("zero.dat") + ": is a device, not a regular file"},
      {{"import", Path("in.txt"), "-o", Path("zero.dat")},
       Path("zero.dat") + ": is a device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.toStdString(), ("quorvel-words: " + c.says + "\n").toStdString());
    EXPECT_EQ(Bytes(Word()), kWords);
  }
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"fifo", "folder", "in.txt", "w.dat", "zero.dat"}));
}

TEST_F(BadInputTest, DecidesTheEncodingLineByLine) {
  const auto utf16 = [](const char16_t* text, bool bigEndian) {
    QByteArray out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t* p = text; *p; ++p) {
      const char hi = static_cast<char>(*p >> 8), lo = static_cast<char>(*p & 0xFF);
      out += bigEndian ? QByteArray(1, hi) + lo : QByteArray(1, lo) + hi;
    }
    return out;
  };
  const auto utf32 = [](const char32_t* text, bool bigEndian) {
    QByteArray out = bigEndian ? QByteArray("\0\0\xFE\xFF", 4) : QByteArray("\xFF\xFE\0\0", 4);
    for (const char32_t* p = text; *p; ++p)
      for (int k = 0; k < 4; ++k) out += static_cast<char>(*p >> (8 * (bigEndian ? 3 - k : k)));
    return out;
  };
  struct Case {
    const char* name;
    QByteArray list;
    QByteArray stored;
    QString says;  // on standard error, besides the summary
  };
  const QByteArray cafe = Record("caf\xE9") + Record("na\xEFve") + Record("Zo\xEB");
  const Case cases[] = {
      {"one Windows-1252 line among UTF-8", "caf\xC3\xA9\nna\xEFve\nZo\xC3\xAB\n", cafe,
       "in.txt: 1 line was not UTF-8 and read as Windows-1252"},
      {"UTF-16, little-endian", utf16(u"café\r\nnaïve\r\nZoë\r\n", false), cafe, ""},
      {"UTF-16, big-endian", utf16(u"café\nnaïve\nZoë", true), cafe, ""},
      {"UTF-32, little-endian", utf32(U"café\nnaïve\nZoë\n", false), cafe, ""},
      {"UTF-32, big-endian", utf32(U"café\nnaïve\nZoë\n", true), cafe, ""},
      {"UTF-16 outside the code page", utf16(u"\u03a9mega\nZo\u00eb\n", false), Record("Zo\xEB"),
       u8"in.txt:1: \"Ωmega\" has characters the word file cannot hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(Path("in.txt"), c.list);
    const ToolRun run = Tool({"import", "--replace", Path("in.txt"), "-o", Word()});
    EXPECT_EQ(run.exitCode, c.stored == cafe ? 0 : 1) << run.err.toStdString();
    EXPECT_EQ(Bytes(Word()), c.stored);
    EXPECT_TRUE(run.err.contains(dir.path() + "/" + c.says)) << run.err.toStdString();
    EXPECT_EQ(run.err.contains("read as Windows-1252"), c.says.contains("Windows-1252"))
        << run.err.toStdString();
  }
}

// A sparse file of 2 GiB of zeros is read as it goes: its damage is one line.
TEST_F(BadInputTest, ChecksAHugeWordFileInBoundedMemoryAndOutput) {
  const qint64 records = (qint64(1) << 31) / 15 + 1;
  {
    QFile f(Path("huge.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(records * 15));
  }
  const ToolRun run = Tool({"check", Path("huge.dat")});
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_EQ(run.out, Path("huge.dat") + ": records 0 to " + QString::number(records - 1) +
                         ": empty (dropped)\n");
}

}  // namespace
