#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

#include "platform/core/recfile.h"
#include "support/fixtures.h"

namespace {

int OpenDescriptors() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  while (d && readdir(d)) ++n;
  if (d) closedir(d);
  return n;
}

long SizeOnDisk(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

class RecFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.path().toStdString() + "/Quorvel.dat";
    AssignFile(f_, path_, 15);
  }

  WordRecordBytes ReadRec() {
    WordRecordBytes r{};
    Read(f_, r.data());
    return r;
  }

  // Runs op and expects the exact EInOutError it must raise.
  static void ExpectIoError(const std::function<void()>& op, const std::string& message, int code) {
    try {
      op();
      ADD_FAILURE() << "no error; expected \"" << message << '"';
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), message);
      EXPECT_EQ(e.ErrorCode, code) << message;
    }
  }

  QTemporaryDir dir_;
  std::string path_;
  TRecFile f_;
};

TEST_F(RecFileTest, ResetOpensExistingFileForReadingAndWritingAtRecordZero) {
  WriteWordFile(path_, {"ALPHA", "BRAVO", "CHARLIE"});
  Reset(f_);
  EXPECT_TRUE(f_.IsOpen());
  EXPECT_EQ(FilePos(f_), 0);
  EXPECT_EQ(FileSize(f_), 3);
  EXPECT_EQ(ReadRec(), MakeWordRecord("ALPHA"));
  EXPECT_EQ(FilePos(f_), 1);

  // Overwriting a record in place neither grows nor shifts the file, and the
  // bytes are on disk before the next operation.
  const WordRecordBytes delta = MakeWordRecord("DELTA");
  Write(f_, delta.data());
  EXPECT_EQ(FilePos(f_), 2);
  EXPECT_EQ(Words(ReadWordFile(path_)), (std::vector<std::string>{"ALPHA", "DELTA", "CHARLIE"}));

  EXPECT_FALSE(Eof(f_));
  EXPECT_EQ(ReadRec(), MakeWordRecord("CHARLIE"));
  EXPECT_TRUE(Eof(f_));
}

TEST_F(RecFileTest, RewriteCreatesOrTruncatesAndWritingAtTheEndAppends) {
  Rewrite(f_);  // the file does not exist yet
  EXPECT_EQ(FileSize(f_), 0);
  EXPECT_TRUE(Eof(f_));

  const WordRecordBytes a = MakeWordRecord("ONE"), b = MakeWordRecord("TWO");
  Write(f_, a.data());
  Write(f_, b.data());
  EXPECT_EQ(FileSize(f_), 2);
  EXPECT_EQ(SizeOnDisk(path_), 30);

  Rewrite(f_);  // closes the open handle, then truncates
  EXPECT_EQ(FilePos(f_), 0);
  EXPECT_EQ(FileSize(f_), 0);
  EXPECT_EQ(SizeOnDisk(path_), 0);
}

TEST_F(RecFileTest, WriteBeyondTheEndFillsTheGapWithZeroRecords) {
  WriteWordFile(path_, {"ALPHA", "BRAVO"});
  Reset(f_);
  Seek(f_, 5);  // past the end is allowed
  EXPECT_EQ(FilePos(f_), 5);
  EXPECT_TRUE(Eof(f_));
  const WordRecordBytes echo = MakeWordRecord("ECHO");
  Write(f_, echo.data());
  EXPECT_EQ(FilePos(f_), 6);
  EXPECT_EQ(FileSize(f_), 6);

  const std::vector<WordRecordBytes> recs = ReadWordFile(path_);
  ASSERT_EQ(recs.size(), 6u);
  EXPECT_EQ(recs[1], MakeWordRecord("BRAVO"));
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(recs[i], WordRecordBytes{}) << "record " << i;
  EXPECT_EQ(recs[5], echo);

  Seek(f_, 3);  // the gap also reads back as zero records through the handle
  EXPECT_EQ(ReadRec(), WordRecordBytes{});
}

TEST_F(RecFileTest, ReadAtOrPastTheEndAndNegativeSeekFail) {
  WriteWordFile(path_, {"ALPHA", "BRAVO"});
  Reset(f_);
  for (int64_t at : {2, 9}) {
    Seek(f_, at);
    ExpectIoError([&] { ReadRec(); }, "Read beyond end of file", ioReadBeyondEnd);
  }

  Seek(f_, 1);
  ExpectIoError([&] { Seek(f_, -1); }, "Seek to negative record -1", ioNegativeSeek);
  EXPECT_EQ(FilePos(f_), 1) << "a failed seek keeps the position";

  // An empty file is at its end from the start.
  Rewrite(f_);
  ExpectIoError([&] { ReadRec(); }, "Read beyond end of file", ioReadBeyondEnd);
}

TEST_F(RecFileTest, ResettingAnOpenFileClosesItFirstAndReturnsToRecordZero) {
  WriteWordFile(path_, {"ALPHA", "BRAVO", "CHARLIE"});
  Reset(f_);
  const int open = OpenDescriptors();
  for (int i = 0; i < 5; ++i) {
    Seek(f_, 2);
    Reset(f_);
    EXPECT_EQ(FilePos(f_), 0);
  }
  EXPECT_EQ(OpenDescriptors(), open) << "every reopen must release the previous handle";
  EXPECT_EQ(ReadRec(), MakeWordRecord("ALPHA"));
}

TEST_F(RecFileTest, EveryOperationOnAFileNotOpenFails) {
  WriteWordFile(path_, {"ALPHA"});
  WordRecordBytes rec{};
  const std::vector<std::pair<const char*, std::function<void()>>> ops = {
      {"Seek", [&] { Seek(f_, 0); }},
      {"Read", [&] { Read(f_, rec.data()); }},
      {"Write", [&] { Write(f_, rec.data()); }},
      {"Eof", [&] { Eof(f_); }},
      {"FileSize", [&] { FileSize(f_); }},
      {"FilePos", [&] { FilePos(f_); }},
      {"CloseFile", [&] { CloseFile(f_); }},
  };
  // Never opened, then opened and closed again.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      Reset(f_);
      CloseFile(f_);
    }
    EXPECT_FALSE(f_.IsOpen());
    for (const auto& [name, op] : ops) {
      SCOPED_TRACE(std::string(name) + (round ? " after CloseFile" : " before opening"));
      ExpectIoError(op, "File not open", ioFileNotOpen);
    }
  }
  EXPECT_EQ(Words(ReadWordFile(path_)), std::vector<std::string>{"ALPHA"});
}

TEST_F(RecFileTest, OpenFailuresGiveTheSystemsReasonAndLeaveTheHandleClosed) {
  const std::string dir = dir_.path().toStdString();
  const std::string plain = dir + "/plain";
  std::ofstream(plain) << "x";
  const std::string missing = dir + "/missing/Quorvel.dat";
  const std::string underFile = plain + "/Quorvel.dat";
  struct Case {
    std::string path;
    bool create;
    const char* verb;
    int err;
  } cases[] = {
      {path_, false, "open", ENOENT},      {missing, true, "create", ENOENT},
      {dir, false, "open", EISDIR},        {dir, true, "create", EISDIR},
      {underFile, false, "open", ENOTDIR}, {underFile, true, "create", ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Start from an open handle: a failed open must not leave it half open.
    AssignFile(f_, plain, 1);
    Reset(f_);
    AssignFile(f_, c.path, 15);
    ExpectIoError(
        [&] { c.create ? Rewrite(f_) : Reset(f_); },
        std::string("Cannot ") + c.verb + " file \"" + c.path + "\". " + std::strerror(c.err),
        c.err);
    EXPECT_FALSE(f_.IsOpen());
  }
}

TEST_F(RecFileTest, ReopenFailureAfterTheFileVanishedLeavesItClosed) {
  WriteWordFile(path_, {"ALPHA"});
  Reset(f_);
  ASSERT_EQ(std::remove(path_.c_str()), 0);
  EXPECT_THROW(Reset(f_), EInOutError);
  EXPECT_FALSE(f_.IsOpen());
  ExpectIoError([&] { FileSize(f_); }, "File not open", ioFileNotOpen);
}

TEST_F(RecFileTest, ReadsAndWritesRefuseAFileRemovedOrReplacedWhileOpen) {
  const std::string removed = "File \"" + path_ + "\" was removed while it was open";
  const std::string replaced =
      "File \"" + path_ + "\" was replaced by another file while it was open";
  const std::string aside = path_ + ".old";
  struct Case {
    const char* name;
    std::function<void()> change;  // done from outside while the file is open
    std::string message;
    std::vector<std::string> atPathAfter;  // what the path holds afterwards
  };
  const Case cases[] = {
      {"removed", [&] { ASSERT_EQ(std::remove(path_.c_str()), 0); }, removed, {}},
      {"replaced by a new file",
       [&] {
         ASSERT_EQ(std::remove(path_.c_str()), 0);
         WriteWordFile(path_, {"NEWONE"});
       },
       replaced,
       {"NEWONE"}},
      {"renamed over",
       [&] {
         WriteWordFile(aside, {"OTHER", "WORDS"});
         ASSERT_EQ(std::rename(aside.c_str(), path_.c_str()), 0);
       },
       replaced,
       {"OTHER", "WORDS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordFile(path_, {"ALPHA", "BRAVO"});
    Reset(f_);
    c.change();
    const WordRecordBytes rec = MakeWordRecord("LOST");
    ExpectIoError([&] { Write(f_, rec.data()); }, c.message, ESTALE);
    ExpectIoError([&] { ReadRec(); }, c.message, ESTALE);
    EXPECT_EQ(FilePos(f_), 0) << "a refused operation does not move on";
    if (c.atPathAfter.empty())
      EXPECT_EQ(SizeOnDisk(path_), -1) << "nothing may bring the removed file back";
    else
      EXPECT_EQ(Words(ReadWordFile(path_)), c.atPathAfter) << "the new file is left alone";
    // Reopening takes the file now at the path.
    if (!c.atPathAfter.empty()) {
      Reset(f_);
      EXPECT_EQ(Words({ReadRec()}), std::vector<std::string>{c.atPathAfter[0]});
    }
  }
}

TEST_F(RecFileTest, WordFileHelpersLayOutLengthByteThenZeroPaddedCharacters) {
  WriteWordFile(path_, {"CAT", "", "ABCDEFGHIJKLMN"});
  EXPECT_EQ(SizeOnDisk(path_), 45);
  const std::vector<WordRecordBytes> recs = ReadWordFile(path_);
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0], (WordRecordBytes{3, 'C', 'A', 'T'}));
  EXPECT_EQ(recs[1], WordRecordBytes{});
  EXPECT_EQ(Words(recs), (std::vector<std::string>{"CAT", "", "ABCDEFGHIJKLMN"}));
  EXPECT_THROW(MakeWordRecord("ABCDEFGHIJKLMNO"), std::invalid_argument);
}

// Random seeks, writes, reads and reopens against a model of the file: the
// file always holds whole records and the very bytes written.
TEST_F(RecFileTest, RandomOperationsMatchAModelAndKeepWholeRecords) {
  std::mt19937 rng(20240611u);
  std::vector<WordRecordBytes> model;
  int64_t pos = 0;
  Rewrite(f_);
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (rng() % 6) {
      case 0:
      case 1: {
        pos = static_cast<int64_t>(rng() % 25);
        Seek(f_, pos);
        break;
      }
      case 2:
      case 3: {
        WordRecordBytes rec;
        for (auto& b : rec) b = static_cast<uint8_t>(rng());
        Write(f_, rec.data());
        if (static_cast<size_t>(pos) >= model.size()) model.resize(pos + 1);
        model[pos++] = rec;
        ASSERT_EQ(SizeOnDisk(path_) % 15, 0);
        break;
      }
      case 4: {
        WordRecordBytes rec{};
        if (static_cast<size_t>(pos) < model.size()) {
          Read(f_, rec.data());
          ASSERT_EQ(rec, model[pos++]);
        } else {
          EXPECT_THROW(Read(f_, rec.data()), EInOutError);
        }
        break;
      }
      default:
        Reset(f_);
        pos = 0;
    }
    ASSERT_EQ(FilePos(f_), pos);
    ASSERT_EQ(FileSize(f_), static_cast<int64_t>(model.size()));
    ASSERT_EQ(Eof(f_), static_cast<size_t>(pos) >= model.size());
  }
  EXPECT_EQ(ReadWordFile(path_), model);
}

}  // namespace
