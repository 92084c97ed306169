#pragma once
// A file of fixed-size records. Every operation goes straight to the file
// (no buffering) and is checked at once: a failure raises EInOutError.
// The game calls the free functions below; they forward to the members.
//
// Other programs write the same file, so every operation that reads or
// writes it takes an advisory lock (flock) for just that operation: shared
// to read or look at its size, exclusive to write. A program that holds the
// file for longer (a word tool, for a whole command) takes the lock once
// with Lock(); the operations then take none of their own.
//
// A file renamed over the path by another program is followed: a read or a
// look at the size reopens the path and goes on at the same record. A write
// never lands in a file that is no longer at the path: it raises
// ioFileReplaced instead. A removed file is an error (ESTALE).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/sysutils.h"

// Error codes carried by EInOutError besides the system's errno values.
enum : int {
  ioBadRecordSize = 87,
  ioReadBeyondEnd = 100,
  ioFileNotOpen = 103,
  ioNegativeSeek = 131,
  // Above every errno value.
  ioFileLocked = 1001,     // another program kept the lock for the whole wait
  ioFileReplaced = 1002,   // a write found another file at the path
  ioFileShortened = 1003,  // a write would have filled records cut away outside with zeros
};

enum class TFileLock { Shared, Exclusive };

class TRecFile {
 public:
  TRecFile() = default;
  ~TRecFile();  // releases the handle without raising
  TRecFile(const TRecFile&) = delete;
  TRecFile& operator=(const TRecFile&) = delete;

  // Names the file and its record size; an open handle is closed first.
  void Assign(const std::string& path, size_t recSize);
  // Opens the existing file for reading and writing at record 0. An open
  // handle is closed first; when the open fails the handle stays closed.
  void Reset();
  // Opens the existing file for reading only, at record 0; writes then fail.
  // The open does not wait on a FIFO: callers that read whole files check
  // the file's type through Handle().
  void ResetReadOnly();
  // Opens the file for reading and writing at record 0, making it empty when
  // there is none. A file another program made meanwhile is kept as it is.
  void Create();
  // Creates the file empty (truncating an existing one, under the exclusive
  // lock), read and write, record 0.
  void Rewrite();
  // Moves to record n; past the end is allowed, a negative n is not.
  void Seek(int64_t n);
  // Copies the record at the position into rec and advances.
  void Read(void* rec);
  // Writes rec as the record at the position and advances. Records between
  // the old end and the position read as zero bytes; but where another
  // program has cut records away since this handle saw them, a write past
  // the new end writes nothing and raises ioFileShortened.
  void Write(const void* rec);
  bool Eof();
  int64_t FileSize();  // whole records
  int64_t FilePos() const;
  void Close();

  // Locks the open file until Unlock, Close or a reopen, following a file
  // renamed over the path while it waited. `waiting` is called once if the
  // lock is busy at first. Raises ioFileLocked when the wait runs out.
  void Lock(TFileLock kind, const std::function<void()>& waiting = {});
  void Unlock();
  bool Locked() const { return held_; }

  bool IsOpen() const { return fd_ >= 0; }
  // Opened by ResetReadOnly: every write fails.
  bool ReadOnly() const { return readOnly_; }
  // The system's handle, for reading a file that does not hold whole records.
  int Handle() const { return fd_; }
  const std::string& FileName() const { return path_; }
  size_t RecSize() const { return recSize_; }

  // How long an operation waits for a lock another program holds (about two
  // seconds unless set). Returns the previous wait.
  static std::chrono::milliseconds SetLockWait(std::chrono::milliseconds wait);
  static std::chrono::milliseconds LockWait();

 private:
  enum class PathState { Same, Removed, Replaced };
  class OperationLock;

  void Open(int flags, const char* failure);
  int AccessFlags() const;
  void Release();
  void CheckOpen() const;
  // Where the path stands against the open file; the open file's size in
  // bytes goes to size.
  PathState StateOfPath(int64_t& size) const;
  // Raises EInOutError when the path no longer names the open file.
  void CheckStillAtPath(int64_t& size) const;
  // Takes the lock, following a replaced file when follow is set and
  // raising ioFileReplaced otherwise. Returns the file's size in bytes.
  int64_t Acquire(TFileLock kind, bool follow, const std::function<void()>& waiting);
  // Reopens the path on a new handle in place of the current one, keeping
  // the position. On failure the current handle stays as it was.
  void Reopen();
  void Seen(int64_t records);
  [[noreturn]] void FailSys(const char* failure, int err) const;
  [[noreturn]] void FailRemoved() const;
  [[noreturn]] void FailReplaced() const;

  std::string path_;
  size_t recSize_ = 0;
  int fd_ = -1;
  int64_t pos_ = 0;     // in records
  int64_t known_ = -1;  // the most records this handle has seen since it opened
  bool held_ = false;   // locked by Lock()
  bool readOnly_ = false;
};

inline void AssignFile(TRecFile& f, const std::string& path, size_t recSize) {
  f.Assign(path, recSize);
}
inline void Reset(TRecFile& f) {
  f.Reset();
}
inline void Rewrite(TRecFile& f) {
  f.Rewrite();
}
inline void Seek(TRecFile& f, int64_t n) {
  f.Seek(n);
}
inline void Read(TRecFile& f, void* rec) {
  f.Read(rec);
}
inline void Write(TRecFile& f, const void* rec) {
  f.Write(rec);
}
inline bool Eof(TRecFile& f) {
  return f.Eof();
}
inline int64_t FileSize(TRecFile& f) {
  return f.FileSize();
}
inline int64_t FilePos(const TRecFile& f) {
  return f.FilePos();
}
inline void CloseFile(TRecFile& f) {
  f.Close();
}
