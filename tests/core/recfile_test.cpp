/*
 * Tests TRecFile, a handle on a file of fixed-size records; the fixture binds it to a file in a
 * temporary directory with 15-byte records. The handle is first bound with AssignFile, then opened
 * by Reset or Rewrite, and is driven through free functions for seeking, reading, writing and
 * sizing, plus its Lock, Unlock and Create members. Positions and sizes count records, not bytes,
 * and failures arrive as EInOutError with a fixed message and code. The tests also cover
 * zero-filled gaps and a file replaced, removed or shortened from outside while open. Waiting on
 * flock locks held through another program's own descriptor is covered too.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

#include "platform/core/recfile.h"
#include "support/fixtures.h"

namespace {

// Counts entries in /proc/self/fd; the total also includes the dot entries and the directory's own
// descriptor, so it means something only when compared with another call, where that offset
// cancels.
int OpenDescriptors() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  while (d && readdir(d)) ++n;
  if (d) closedir(d);
  return n;
}

// Size in bytes, or -1 when stat fails, as for a removed file; it shows the disk apart from the
// handle's own view.
long SizeOnDisk(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

class RecFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.path().toStdString() + "/Quorvel.dat";
    // Bound with 15-byte records but not opened, and the file does not exist yet; each test opens
    // it itself.
    AssignFile(f_, path_, 15);
  }

  // Reads the record at the current position into a zeroed buffer; Read advances the position by
  // one and raises EInOutError at or past the end.
  WordRecordBytes ReadRec() {
    WordRecordBytes r{};
    Read(f_, r.data());
    return r;
  }

  // Runs op and expects the exact EInOutError it must raise.
  static void ExpectIoError(const std::function<void()>& op, const std::string& message, int code) {
    // A missing throw becomes a test failure instead of a silent pass; any other exception type
    // escapes to gtest.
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
  // Three words make three records, so FileSize reports 3, a count of records.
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
  // The read left the position at 1, so this replaces BRAVO and moves to 2; reading the file by
  // path right away shows the bytes are already written.
  Write(f_, delta.data());
  EXPECT_EQ(FilePos(f_), 2);
  EXPECT_EQ(Words(ReadWordFile(path_)), (std::vector<std::string>{"ALPHA", "DELTA", "CHARLIE"}));

  EXPECT_FALSE(Eof(f_));
  EXPECT_EQ(ReadRec(), MakeWordRecord("CHARLIE"));
  // Eof turns true once the position reaches the record count, 3.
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
  // Two 15-byte records are 30 bytes on disk.
  EXPECT_EQ(SizeOnDisk(path_), 30);

  Rewrite(f_);  // closes the open handle, then truncates
  EXPECT_EQ(FilePos(f_), 0);
  EXPECT_EQ(FileSize(f_), 0);
  EXPECT_EQ(SizeOnDisk(path_), 0);
}

TEST_F(RecFileTest, WriteBeyondTheEndFillsTheGapWithZeroRecords) {
  WriteWordFile(path_, {"ALPHA", "BRAVO"});
  Reset(f_);
  // Seeking past the end sets the position without touching the file.
  Seek(f_, 5);  // past the end is allowed
  EXPECT_EQ(FilePos(f_), 5);
  EXPECT_TRUE(Eof(f_));
  const WordRecordBytes echo = MakeWordRecord("ECHO");
  // Writing record 5 of a two-record file makes six records; records 2 to 4 become all-zero bytes.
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
  // Position 2 equals the record count and 9 is well past it; both reads must fail.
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
  // Counted with the file already open, so the count stays steady only if each further Reset
  // closes before it reopens.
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
  // Every operation, CloseFile included, must refuse a handle that is not open.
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
  // None of the refused operations, Write included, may have changed the file.
  EXPECT_EQ(Words(ReadWordFile(path_)), std::vector<std::string>{"ALPHA"});
}

TEST_F(RecFileTest, OpenFailuresGiveTheSystemsReasonAndLeaveTheHandleClosed) {
  const std::string dir = dir_.path().toStdString();
  const std::string plain = dir + "/plain";
  // A regular file serves both as a file the handle can open and, used as a directory in a path,
  // as the source of ENOTDIR.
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
    // The message is Cannot open or Cannot create, the quoted path, then strerror of the errno,
    // which is also the error code.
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
  // Reset closes the open handle before reopening, so when the reopen fails the handle stays
  // closed and later calls report File not open.
  EXPECT_THROW(Reset(f_), EInOutError);
  EXPECT_FALSE(f_.IsOpen());
  ExpectIoError([&] { FileSize(f_); }, "File not open", ioFileNotOpen);
}

TEST_F(RecFileTest, AReplacedFileIsFollowedByReadsAndRefusedByWrites) {
  const std::string aside = path_ + ".new";
  struct Case {
    const char* name;
    std::function<void()> replace;  // done from outside while the file is open
  };
  const Case cases[] = {
      {"renamed over",
       [&] {
         WriteWordFile(aside, {"OTHER", "WORDS", "HERE"});
         ASSERT_EQ(std::rename(aside.c_str(), path_.c_str()), 0);
       }},
      {"removed, then a new file made",
       [&] {
         ASSERT_EQ(std::remove(path_.c_str()), 0);
         WriteWordFile(path_, {"OTHER", "WORDS", "HERE"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordFile(path_, {"ALPHA", "BRAVO"});
    Reset(f_);
    Seek(f_, 1);
    c.replace();
    // A write would land in a file nobody opens again: refused, nothing moves.
    const WordRecordBytes lost = MakeWordRecord("LOST");
    // Once the path names another file, a write is refused with ioFileReplaced and the position
    // stays at 1.
    ExpectIoError([&] { Write(f_, lost.data()); },
                  "File \"" + path_ + "\" was replaced by another file while it was open",
                  ioFileReplaced);
    EXPECT_EQ(FilePos(f_), 1);
    EXPECT_EQ(Words(ReadWordFile(path_)), (std::vector<std::string>{"OTHER", "WORDS", "HERE"}));
    // Reading takes up the new file at the same record; writes then go there.
    EXPECT_EQ(Words({ReadRec()}), std::vector<std::string>{"WORDS"});
    // The size is now the new file's three records, and the next Write lands at record 2 of it.
    EXPECT_EQ(FileSize(f_), 3);
    const WordRecordBytes kept = MakeWordRecord("KEPT");
    Write(f_, kept.data());
    EXPECT_EQ(Words(ReadWordFile(path_)), (std::vector<std::string>{"OTHER", "WORDS", "KEPT"}));
  }
  // Looking at the size follows too, so that the end is the new file's end.
  WriteWordFile(path_, {"ALPHA"});
  Reset(f_);
  Seek(f_, 1);
  WriteWordFile(aside, {"ONE", "TWO"});
  ASSERT_EQ(std::rename(aside.c_str(), path_.c_str()), 0);
  // Position 1 would be the end of the old one-record file, but Eof looks at the new two-record
  // file.
  EXPECT_FALSE(Eof(f_));
  EXPECT_EQ(Words({ReadRec()}), std::vector<std::string>{"TWO"});
}

TEST_F(RecFileTest, AFileRemovedWhileOpenStaysAnError) {
  // Removal with nothing put in its place is not a replacement: every operation keeps failing,
  // with ESTALE as the code.
  const std::string removed = "File \"" + path_ + "\" was removed while it was open";
  WriteWordFile(path_, {"ALPHA", "BRAVO"});
  Reset(f_);
  ASSERT_EQ(std::remove(path_.c_str()), 0);
  const WordRecordBytes rec = MakeWordRecord("LOST");
  // A refused write must not recreate the path; SizeOnDisk of -1 below confirms that nothing came
  // back.
  ExpectIoError([&] { Write(f_, rec.data()); }, removed, ESTALE);
  ExpectIoError([&] { ReadRec(); }, removed, ESTALE);
  ExpectIoError([&] { FileSize(f_); }, removed, ESTALE);
  EXPECT_EQ(FilePos(f_), 0) << "a refused operation does not move on";
  EXPECT_EQ(SizeOnDisk(path_), -1) << "nothing may bring the removed file back";
}

// Another program's hold on the file: its own open file with a flock on it.
class OtherProgramsLock {
 public:
  // Opens its own descriptor so its flock is separate from the handle's; LOCK_NB makes the attempt
  // fail at once instead of blocking, and Locked reports whether it succeeded.
  OtherProgramsLock(const std::string& path, int op) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    locked_ = fd_ >= 0 && ::flock(fd_, op | LOCK_NB) == 0;
  }
  ~OtherProgramsLock() { Release(); }
  OtherProgramsLock(const OtherProgramsLock&) = delete;
  OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;
  bool Locked() const { return locked_; }
  // Closing the descriptor drops its flock; fd_ is reset so the destructor does not close it a
  // second time.
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

// True when nobody holds a lock that keeps `op` out.
bool FreeFor(const std::string& path, int op) {
  // Tries to take op without blocking; the probe's destructor closes the descriptor, so the lock
  // is released again at once.
  OtherProgramsLock probe(path, op);
  return probe.Locked();
}

// A short wait for locks, so that giving up is quick.
class ShortLockWait {
 public:
  // SetLockWait returns the previous wait, which the destructor puts back so that later tests see
  // the usual wait.
  ShortLockWait() : previous_(TRecFile::SetLockWait(std::chrono::milliseconds(20))) {}
  ~ShortLockWait() { TRecFile::SetLockWait(previous_); }
  ShortLockWait(const ShortLockWait&) = delete;
  ShortLockWait& operator=(const ShortLockWait&) = delete;

 private:
  std::chrono::milliseconds previous_;
};

// Beside a shared lock, reads and Lock(Shared) go through; writes, exclusive locks and anything
// beside an exclusive lock wait the short time, then fail with ioFileLocked.
TEST_F(RecFileTest, OperationsWaitForAnotherProgramsLockThenGiveUp) {
  ShortLockWait shortWait;
  const WordRecordBytes rec = MakeWordRecord("ZULU");
  const std::string inUse = "File \"" + path_ + "\" is in use by another program";
  struct Op {
    const char* name;
    std::function<void()> run;
    bool writes;
  };
  const std::vector<Op> ops = {
      {"Read", [&] { ReadRec(); }, false},
      {"FileSize", [&] { FileSize(f_); }, false},
      {"Eof", [&] { Eof(f_); }, false},
      {"Write", [&] { Write(f_, rec.data()); }, true},
      {"Lock shared", [&] { f_.Lock(TFileLock::Shared); }, false},
      {"Lock exclusive", [&] { f_.Lock(TFileLock::Exclusive); }, true},
  };
  for (int other : {LOCK_SH, LOCK_EX}) {
    for (const Op& op : ops) {
      SCOPED_TRACE(std::string(op.name) +
                   (other == LOCK_SH ? " beside a shared lock" : " beside an exclusive lock"));
      WriteWordFile(path_, {"ALPHA", "BRAVO"});
      Reset(f_);
      OtherProgramsLock holder(path_, other);
      ASSERT_TRUE(holder.Locked());
      // A row conflicts when the other lock is exclusive or this operation needs exclusive access.
      const bool refused = other == LOCK_EX || op.writes;
      if (refused) {
        // Writes add that nothing was written to the message; in either case the position stays 0.
        ExpectIoError(op.run,
                      inUse + (op.writes ? ", so nothing was written" : "") +
                          "; try again when it has finished",
                      ioFileLocked);
        EXPECT_EQ(FilePos(f_), 0);
      } else {
        op.run();
      }
      EXPECT_EQ(Words(ReadWordFile(path_)), (std::vector<std::string>{"ALPHA", "BRAVO"}));
      // Once the other program lets go, the same operation goes through.
      holder.Release();
      // Retrying after the release must succeed; Unlock then drops any lock a Lock row took before
      // the next row.
      if (refused) op.run();
      f_.Unlock();
    }
  }
  // Rewrite empties the file only under the lock: refused, it leaves the
  // file whole and the handle closed.
  WriteWordFile(path_, {"ALPHA", "BRAVO"});
  OtherProgramsLock reader(path_, LOCK_SH);
  ASSERT_TRUE(reader.Locked());
  // The lock is checked before truncating, so the 30-byte file survives and the handle is left
  // closed.
  ExpectIoError([&] { Rewrite(f_); },
                inUse + ", so nothing was written; try again when it has finished", ioFileLocked);
  EXPECT_FALSE(f_.IsOpen());
  EXPECT_EQ(SizeOnDisk(path_), 30);
}

TEST_F(RecFileTest, EachOperationHoldsItsLockOnlyWhileItRunsAndLockHoldsItUntilUnlock) {
  WriteWordFile(path_, {"ALPHA", "BRAVO"});
  Reset(f_);
  // That operations lock at all, the test above shows; here, that they let go.
  EXPECT_TRUE(FreeFor(path_, LOCK_EX));
  ReadRec();
  FileSize(f_);
  const WordRecordBytes rec = MakeWordRecord("ZULU");
  Write(f_, rec.data());
  EXPECT_TRUE(FreeFor(path_, LOCK_EX)) << "no operation leaves its lock behind";

  // A held shared lock lets others share but keeps exclusive access out until Unlock.
  f_.Lock(TFileLock::Shared);
  EXPECT_TRUE(f_.Locked());
  EXPECT_TRUE(FreeFor(path_, LOCK_SH));
  EXPECT_FALSE(FreeFor(path_, LOCK_EX));
  Seek(f_, 0);
  EXPECT_EQ(Words({ReadRec()}), std::vector<std::string>{"ALPHA"});
  // Changing to exclusive shuts out shared holders as well.
  f_.Lock(TFileLock::Exclusive);
  EXPECT_FALSE(FreeFor(path_, LOCK_SH));
  Seek(f_, 0);
  Write(f_, rec.data());  // under the held lock, no lock of its own
  f_.Unlock();
  EXPECT_TRUE(FreeFor(path_, LOCK_EX));
  f_.Lock(TFileLock::Exclusive);
  CloseFile(f_);
  EXPECT_TRUE(FreeFor(path_, LOCK_EX)) << "closing lets go";
  // The first Write went to record 1 after one read, the second to record 0 after the seek, so
  // both records read ZULU.
  EXPECT_EQ(Words(ReadWordFile(path_)), (std::vector<std::string>{"ZULU", "ZULU"}));
}

// The way another program replaces the file: it renames a new one over it
// while it holds the old one's lock, then lets go. Whoever waited on the old
// file's lock takes up the new one.
TEST_F(RecFileTest, AWaitThatEndsInAReplacementFollowsTheNewFile) {
  const std::string aside = path_ + ".new";
  WriteWordFile(path_, {"ALPHA", "BRAVO"});
  Reset(f_);
  Seek(f_, 1);
  OtherProgramsLock importer(path_, LOCK_EX);
  ASSERT_TRUE(importer.Locked());
  int waits = 0;
  // The callback runs while Lock waits on the importer's exclusive lock; it renames a new file
  // over the path and releases, after which Lock must hold the new file and keep position 1.
  f_.Lock(TFileLock::Shared, [&] {
    ++waits;
    WriteWordFile(aside, {"NEW", "LIST", "HERE"});
    ASSERT_EQ(std::rename(aside.c_str(), path_.c_str()), 0);
    importer.Release();
  });
  // A single callback: after the release the lock is granted without waiting again.
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(FilePos(f_), 1);
  EXPECT_EQ(FileSize(f_), 3);
  EXPECT_EQ(Words({ReadRec()}), std::vector<std::string>{"LIST"});
  EXPECT_FALSE(FreeFor(path_, LOCK_EX)) << "the lock is now on the new file";
  f_.Unlock();
}

TEST_F(RecFileTest, AWriteNeverFillsRecordsCutAwayOutsideWithZeros) {
  struct Case {
    const char* name;
    off_t cutTo;      // bytes left by the other program
    int64_t writeAt;  // the record written afterwards
    bool eofFirst;    // the end looked at first, as the editor's New does
    bool written;
  };
  // With 15-byte records, a cut to 5*15 bytes keeps records 0 to 4, so record 5 is the one just
  // past the end; a cut to 2*15+7 leaves record 2 half there. Writing further out would zero-fill
  // records the other program took away, so it is refused.
  const Case cases[] = {
      {"inside what is left", 5 * 15, 3, false, true},
      {"the one record just past the new end", 5 * 15, 5, false, true},
      {"inside a record cut in half", 2 * 15 + 7, 2, false, true},
      {"further out", 1 * 15, 5, false, false},
      {"further out, after looking at the end", 1 * 15, 6, true, false},
      {"an emptied file", 0, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordFile(path_, {"A0", "A1", "A2", "A3", "A4", "A5"});
    Reset(f_);
    Seek(f_, 5);
    // Reading record 5 lets the handle see that the file had six records before the outside
    // truncate.
    ReadRec();  // seen: six records
    ASSERT_EQ(::truncate(path_.c_str(), c.cutTo), 0);
    Seek(f_, c.writeAt);
    if (c.eofFirst) {
      EXPECT_TRUE(Eof(f_));
    }
    const WordRecordBytes rec = MakeWordRecord("NEW");
    if (c.written) {
      Write(f_, rec.data());
      EXPECT_EQ(ReadWordFile(path_).at(static_cast<size_t>(c.writeAt)), rec);
      // Worked example: a cut to 37 bytes keeps 37/15 = 2 whole records; with writeAt 2 the
      // maximum with 3 is 3, so the file is 45 bytes and the half record is written whole.
      EXPECT_EQ(SizeOnDisk(path_), std::max<long>(c.cutTo / 15, c.writeAt + 1) * 15);
    } else {
      ExpectIoError([&] { Write(f_, rec.data()); },
                    "File \"" + path_ + "\" was shortened by another program: record " +
                        std::to_string(c.writeAt) +
                        " now lies past its end, so nothing was written",
                    ioFileShortened);
      // A refused write leaves the shortened size and the position as they were.
      EXPECT_EQ(SizeOnDisk(path_), static_cast<long>(c.cutTo));
      EXPECT_EQ(FilePos(f_), c.writeAt);
    }
  }
  // A gap the program makes itself, in a file nobody shortened, stays allowed.
  Rewrite(f_);
  // Here the handle itself emptied the file, so a gap at record 0 is zero-filled as usual.
  Seek(f_, 1);
  EXPECT_TRUE(Eof(f_));
  const WordRecordBytes rec = MakeWordRecord("ONE");
  Write(f_, rec.data());
  EXPECT_EQ(ReadWordFile(path_), (std::vector<WordRecordBytes>{WordRecordBytes{}, rec}));
}

TEST_F(RecFileTest, CreateKeepsAFileThatIsThereAndMakesAMissingOneEmpty) {
  // On a missing file Create makes it empty and opens it; on an existing file it opens at record 0
  // without truncating.
  f_.Create();
  EXPECT_EQ(FileSize(f_), 0);
  EXPECT_EQ(SizeOnDisk(path_), 0);
  WriteWordFile(path_, {"ALPHA"});
  f_.Create();
  EXPECT_EQ(FilePos(f_), 0);
  EXPECT_EQ(Words({ReadRec()}), std::vector<std::string>{"ALPHA"});
}

TEST_F(RecFileTest, WordFileHelpersLayOutLengthByteThenZeroPaddedCharacters) {
  // Three words make three 15-byte records, 45 bytes; the empty word is an all-zero record. A
  // fifteenth letter is rejected because the length byte plus 14 characters fill the record.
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
  // A fixed seed makes the 400-step sequence repeat exactly.
  std::mt19937 rng(20240611u);
  std::vector<WordRecordBytes> model;
  int64_t pos = 0;
  Rewrite(f_);
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (rng() % 6) {
      case 0:
      case 1: {
        // Seeks reach record 24, often past the end, so writes also produce zero-filled gaps.
        pos = static_cast<int64_t>(rng() % 25);
        Seek(f_, pos);
        break;
      }
      case 2:
      case 3: {
        WordRecordBytes rec;
        // Random bytes throughout, so the file must hold the exact bytes written, not only valid
        // words.
        for (auto& b : rec) b = static_cast<uint8_t>(rng());
        Write(f_, rec.data());
        // The model grows like the file: resize value-initializes the skipped positions to
        // all-zero records.
        if (static_cast<size_t>(pos) >= model.size()) model.resize(pos + 1);
        model[pos++] = rec;
        // Only whole records are written: the size on disk stays a multiple of 15.
        ASSERT_EQ(SizeOnDisk(path_) % 15, 0);
        break;
      }
      case 4: {
        WordRecordBytes rec{};
        if (static_cast<size_t>(pos) < model.size()) {
          Read(f_, rec.data());
          ASSERT_EQ(rec, model[pos++]);
        } else {
          // A read at or past the model's end must throw and leave pos unchanged.
          EXPECT_THROW(Read(f_, rec.data()), EInOutError);
        }
        break;
      }
      default:
        // Reopening returns to record 0 and leaves the contents unchanged.
        Reset(f_);
        pos = 0;
    }
    // After every step, the position, size and end state must agree with the model.
    ASSERT_EQ(FilePos(f_), pos);
    ASSERT_EQ(FileSize(f_), static_cast<int64_t>(model.size()));
    ASSERT_EQ(Eof(f_), static_cast<size_t>(pos) >= model.size());
  }
  EXPECT_EQ(ReadWordFile(path_), model);
}

}  // namespace
