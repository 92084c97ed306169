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

// Each test starts from the same two-record word file and a one-word fig.txt, so a case can show
// it left the word file alone by comparing it with kWords; kWords is a member initialised at
// construction, before SetUp writes it.
class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(kTool)) << kTool.toStdString();
    Put(Word(), kWords);
    Put(Path("fig.txt"), "fig\n");
  }
  QString Path(const char* name) const { return dir.filePath(name); }
  QString Word() const { return Path("w.dat"); }
  QByteArray Kvtml(const QByteArray& text, const QByteArray& doctype = {}) const {
    return "<?xml version=\"1.0\"?>\n" + doctype +
           "<kvtml version=\"2.0\"><entries>\n<entry id=\"0\"><translation id=\"0\">" + text +
           "</translation></entry>\n</entries></kvtml>\n";
  }
  // The cut-short test below expects these two records to be 30 bytes in all.
  const QByteArray kWords = Record("apple") + Record("pear");
  QTemporaryDir dir;
};

TEST_F(BadInputTest, RefusesWhatNoWordFileShouldHold) {
  const QByteArray longLine = QByteArray(10 * 1024 * 1024, 'x') + "\nfig\n";
  struct Case {
    const char* name;
    QByteArray list;  // written to the file named by `file`
    const char* file;
    int exitCode;
    QString says;
  };
  // Each says begins with the bare file name; only the part from its first ':' is checked, after
  // the full path the tool was given.
  const Case cases[] = {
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
      {"a phrase", "ice cream\n", "in.txt", 1,
       "in.txt:1: \"ice cream\" holds a space (the game plays words, not phrases)"},
      {"an apostrophe", "\no'clock\n", "in.txt", 1,
       "in.txt:2: \"o'clock\" holds an apostrophe (the game would make it a letter to guess)"},
      {"a typographic apostrophe", u8"o\u2019clock\n", "in.txt", 1,
       u8"in.txt:1: \"o\u2019clock\" holds an apostrophe"},
      {"a hyphen", "x-ray\n", "in.txt", 1,
       "in.txt:1: \"x-ray\" holds a hyphen (the game would make it a letter to guess)"},
      {"a phrase in a kvtml entry", Kvtml("<text>ice cream</text>"), "in.kvtml", 1,
       "in.kvtml:3: \"ice cream\" holds a space"},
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
    // For example, "in.txt:3: ..." becomes list + ":3: ...", where list is the temporary
    // directory's in.txt.
    EXPECT_TRUE(run.err.contains(list + c.says.mid(c.says.indexOf(':')))) << run.err.toStdString();
    // The 10 MiB case would fail this bound if the refused line were echoed whole.
    EXPECT_LT(run.err.size(), 1000) << "a skipped word is quoted, not echoed whole";
    // The long line is the only case where a good word follows the refused one, so "fig" is
    // appended; the word file is then put back so the next case again starts from kWords.
    if (c.list == longLine) {
      EXPECT_EQ(Bytes(Word()), kWords + Record("fig")) << "the line after a long one is read";
      Put(Word(), kWords);
    } else {
      EXPECT_EQ(Bytes(Word()), kWords);
    }
    QFile::remove(list);
  }
}

// Files that are no word list, or a damaged one, are refused whole: one line
// naming the file (and the line and column where there is one), exit 2.
TEST_F(BadInputTest, RefusesWhatIsNoWordListAsAWhole) {
  QByteArray nested;
  for (int i = 0; i < 100000; ++i) nested += "<b>";
  // The header holds NUL bytes, so the length is given explicitly; built from a plain C string, it
  // would end at the first NUL.
  QByteArray wav("RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24);
  wav += QByteArray(64, '\x80');
  struct Case {
    const char* name;
    QByteArray list;
    const char* file;
    QString says;  // after the list's path
  };
  const Case cases[] = {
      {"NUL bytes", QByteArray("cat\0dog\n", 8), "in.txt",
       ": not a word list but binary data (it holds NUL bytes)"},
      {"a sound", wav, "in.wav", ": not a word list but binary data (it holds NUL bytes)"},
      {"control codes", "ab\x01\x02\x03\x04\x05\x06\x07\ncd\n", "in.txt",
       ": not a word list but binary data (more than a tenth of its first bytes are control "
       "codes)"},
      {"invalid UTF-8 in one line", u8"caf\u00e9\nfig\n\xC3(abc\nkiwi\n", "in.txt",
       u8":3: \"\ufffd(abc\" is not valid UTF-8; nothing was imported (a list in Windows-1252 "
       "needs --encoding windows-1252)"},
      {"Windows-1252 unasked", "fig\ncaf\xE9\n", "in.txt",
       u8":2: \"caf\ufffd\" is not valid UTF-8"},
      {"kvtml in Latin-1 that says UTF-8",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\"><entries>\n"
       "<entry id=\"0\"><translation id=\"0\"><text>\xE4lg</text></translation></entry>\n"
       "</entries></kvtml>\n",
       "in.kvtml",
       ":3:41: not well-formed XML: a byte that is not UTF-8 in a UTF-8 document; nothing was "
       "imported"},
      {"kvtml with a tag left open",
       "<kvtml version=\"2.0\">\n<entries>\n<entry id=\"0\">\n</entries>\n", "in.kvtml",
       ":4:10: not well-formed XML: Opening and ending tag mismatch; nothing was imported"},
      {"markup that is no kvtml", "<html><body>fig</body></html>\n", "in.txt",
       ":1:6: not a kvtml vocabulary file"},
      {"kvtml nested 100,000 deep", Kvtml("<text>" + nested + "</text>"), "in.kvtml",
       ":3:220: elements nested more than 64 deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString list = Path(c.file);
    Put(list, c.list);
    // The good fig.txt comes before the bad list in both modes, yet nothing of it may be stored:
    // the refusal covers the whole import. It must also be a single error line.
    for (const char* mode : {"--append", "--replace"}) {
      const ToolRun run = Tool({"import", mode, Path("fig.txt"), list, "-o", Word()});
      EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
      EXPECT_TRUE(run.err.startsWith("quorvel-words: " + list + c.says)) << run.err.toStdString();
      EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
      EXPECT_EQ(Bytes(Word()), kWords) << "not even the good list before it was imported";
    }
    QFile::remove(list);
  }
}

// A FIFO, a link to a device and a directory are each tried as the input, and some of them as the
// output too.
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
  // With Hidden and System, a hidden temporary file or a leftover FIFO would also be listed, so
  // this shows that no run left anything behind.
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"fifo", "fig.txt", "folder", "in.txt", "w.dat", "zero.dat"}));
}

TEST_F(BadInputTest, ReadsTheEncodingAndLineEndsItIsGiven) {
  // Writes the byte-order mark, then each UTF-16 code unit in the chosen order; for example, é
  // (U+00E9) little-endian becomes E9 00. The text ends at its terminating zero, so that zero is
  // not written.
  const auto utf16 = [](const char16_t* text, bool bigEndian) {
    QByteArray out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t* p = text; *p; ++p) {
      const char hi = static_cast<char>(*p >> 8), lo = static_cast<char>(*p & 0xFF);
      out += bigEndian ? QByteArray(1, hi) + lo : QByteArray(1, lo) + hi;
    }
    return out;
  };
  // Each code point becomes four bytes: big-endian shifts by 24, 16, 8, then 0, so 'a' becomes 00
  // 00 00 61; little-endian takes the bytes in the reverse order.
  const auto utf32 = [](const char32_t* text, bool bigEndian) {
    QByteArray out = bigEndian ? QByteArray("\0\0\xFE\xFF", 4) : QByteArray("\xFF\xFE\0\0", 4);
    for (const char32_t* p = text; *p; ++p)
      for (int k = 0; k < 4; ++k) out += static_cast<char>(*p >> (8 * (bigEndian ? 3 - k : k)));
    return out;
  };
  // A CR LF whose CR ends the first block read and whose LF starts the next
  // is one line end: the refused word is still on line 3.
  const QByteArray straddling =
      "#" + QByteArray(64 * 1024 - 2, 'x') + "\r\nfig\r\nice cream\r\nkiwi\r\n";
  struct Case {
    const char* name;
    QByteArray list;
    QStringList flags;
    QByteArray stored;
    QString says;  // on standard error, besides the summary
  };
  // The stored records hold é, ï and ë as single bytes, so every encoding and line-end style below
  // must convert to exactly these bytes.
  const QByteArray cafe = Record("caf\xE9") + Record("na\xEFve") + Record("Zo\xEB");
  const Case cases[] = {
      {"UTF-8", u8"caf\u00e9\nna\u00efve\nZo\u00eb\n", {}, cafe, ""},
      {"Windows-1252, asked for",
       "caf\xE9\nna\xEFve\nZo\xEB\n",
       {"--encoding", "windows-1252"},
       cafe,
       ""},
      {"CR line ends", u8"caf\u00e9\rna\u00efve\rZo\u00eb\r", {}, cafe, ""},
      {"CR LF line ends", u8"caf\u00e9\r\n\r\nna\u00efve\r\nZo\u00eb", {}, cafe, ""},
      {"CR LF across the first block's end",
       straddling,
       {},
       Record("fig") + Record("kiwi"),
       "in.txt:3: \"ice cream\""},
      {"UTF-16, little-endian", utf16(u"café\r\nnaïve\r\nZoë\r\n", false), {}, cafe, ""},
      {"UTF-16, big-endian, CR line ends", utf16(u"café\rnaïve\rZoë", true), {}, cafe, ""},
      {"UTF-32, little-endian", utf32(U"café\nnaïve\nZoë\n", false), {}, cafe, ""},
      {"UTF-32, big-endian", utf32(U"café\nnaïve\nZoë\n", true), {}, cafe, ""},
      {"UTF-16 outside the code page",
       utf16(u"\u03a9mega\nZo\u00eb\n", false),
       {},
       Record("Zo\xEB"),
       u8"in.txt:1: \"Ωmega\" has characters the word file cannot hold"},
  };
  // --replace makes the stored file exactly what this case's list yields, with nothing left from
  // the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(Path("in.txt"), c.list);
    const ToolRun run =
        Tool(QStringList{"import", "--replace", Path("in.txt"), "-o", Word()} + c.flags);
    // The only cases whose stored records differ from cafe are the two with a refused word, and
    // those expect exit 1.
    EXPECT_EQ(run.exitCode, c.stored == cafe ? 0 : 1) << run.err.toStdString();
    EXPECT_EQ(Bytes(Word()), c.stored);
    EXPECT_TRUE(run.err.contains(dir.path() + "/" + c.says)) << run.err.toStdString();
  }
  // The test expects exit 2 for the encoding name latin-9.
  EXPECT_EQ(Tool({"import", "--encoding", "latin-9", Path("in.txt"), "-o", Word()}).exitCode, 2);
}

// list and export show words only; a record no word could have left is
// named on standard error instead, and the exit says so. A file that is
// mostly such records is no word file at all.
TEST_F(BadInputTest, ListAndExportShowOnlyWords) {
  // A record's first byte is its length, and the tool refuses lengths above 14, so 200 makes this
  // record hold no word.
  QByteArray longLength = Record("abc");
  longLength[0] = static_cast<char>(200);
  // Records: 0 apple, 1 bad length, 2 escape sequence, 3 a lone space, 4 pear, then 3 bytes too
  // few for a record. list prints each record's position in the file, so the gap from 0 to 3 shows
  // the skipped records, and the space is shown as it is.
  const QByteArray damaged = Record("apple") + longLength + Record("a\x1b[2Jb") + Record(" ") +
                             Record("pear") + QByteArray("\x03fi", 3);
  Put(Path("damaged.dat"), damaged);
  QByteArray binary;
  // Because 37 is odd, the first 256 bytes take each byte value once; for example, i = 7 gives 259
  // % 256 = 3.
  for (int i = 0; i < 300; ++i) binary += static_cast<char>(i * 37 % 256);
  Put(Path("binary.dat"), binary);
  struct Case {
    QStringList args;
    int exitCode;
    QString out;
    QStringList says;
  };
  const QString d = Path("damaged.dat"), b = Path("binary.dat");
  const QStringList damage = {d + ": record 1 holds no word: its length byte is above 14\n",
                              d + ": record 2 holds no word: it holds a control character\n",
                              d + ": its last 3 bytes are no whole record\n",
                              d + ": 3 records hold no word and were left out"};
  const Case cases[] = {
      {{"list", d}, 1, "0\tapple\n3\t \n4\tpear\n", damage},
      {{"export", d}, 1, "apple\n \npear\n", damage},
      {{"list", Word()}, 0, "0\tapple\n1\tpear\n", {}},
      {{"list", b}, 2, "", {b + ": not a word file: 16 of its first 20 records hold no word"}},
      {{"export", b, "-o", Path("out.txt")}, 2, "", {b + ": not a word file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_EQ(run.out, c.out);
    for (const QString& line : c.says) {
      EXPECT_TRUE(run.err.contains(line)) << run.err.toStdString();
    }
    // A file with no damage must leave standard error empty, not just free of these lines.
    if (c.says.isEmpty()) {
      EXPECT_EQ(run.err, "");
    }
  }
  // The refused export of binary.dat must not leave even an empty out.txt.
  EXPECT_FALSE(QFile::exists(Path("out.txt")));
}

// Another program cuts the word file short, without the lock, after the
// tool has taken it and before it has read it: what is read is not the
// whole list, so nothing is written and the exit says so.
TEST_F(BadInputTest, AWordFileCutShortWhileReadChangesNothing) {
  const QStringList commands[] = {
      {"import", Path("fig.txt"), "-o", Word()},
      {"export", Word(), "-o", Path("out.txt")},
      {"list", Word()},
      {"check", Word(), "--in-place"},
  };
  for (const QStringList& args : commands) {
    SCOPED_TRACE(args.join(' ').toStdString());
    Put(Word(), kWords);
    // The environment variable makes the tool pause once it holds the lock, before it reads the
    // file.
    RunningTool tool(args, true, "QUORVEL_TEST_PAUSE_AFTER_LOCK");
    ASSERT_TRUE(tool.WaitForPauseAfterLock()) << tool.Err().toStdString();
    {
      // QFile::resize works by path and takes no lock, so it cuts the file to 20 of its 30 bytes
      // while the tool holds it.
      QFile cut(Word());
      ASSERT_TRUE(cut.resize(20));
    }
    tool.Continue();
    EXPECT_EQ(tool.Finish(), 2) << tool.Err().toStdString();
    EXPECT_TRUE(tool.Err().contains(Word() + ": ended after 20 of its 30 bytes while it was read"))
        << tool.Err().toStdString();
    // The file stays at the 20 bytes it was cut to: the tool neither writes it back nor restores
    // it.
    EXPECT_EQ(Bytes(Word()), kWords.left(20));
    // This directory listing shows hidden files too, so a leftover temporary file would fail the
    // check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"fig.txt", "w.dat"}))
        << "no output, backup or temporary file left";
  }
}

// A sparse file of 2 GiB of zeros is read as it goes: its damage is one line.
TEST_F(BadInputTest, ChecksAHugeWordFileInBoundedMemoryAndOutput) {
  // 2^31 / 15 = 143165576 (rounded down), plus 1 gives 143165577 records, or 2147483655 bytes:
  // just past 2 GiB, so byte offsets do not fit in a signed 32-bit int.
  const qint64 records = (qint64(1) << 31) / 15 + 1;
  {
    QFile f(Path("huge.dat"));
    // resize of a new file only extends it, which gives all-zero records without writing them.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(records * 15));
  }
  const ToolRun run = Tool({"check", Path("huge.dat")});
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  // Every record is empty, so all 143165577 of them must come out as one range line, records 0 to
  // 143165576, not a line each.
  EXPECT_EQ(run.out, Path("huge.dat") + ": records 0 to " + QString::number(records - 1) +
                         ": empty (dropped)\n");
}

}  // namespace
