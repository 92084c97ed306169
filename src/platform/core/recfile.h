#pragma once
// A file of fixed-size records. Every operation goes straight to the file
// (no buffering) and is checked at once: a failure raises EInOutError.
// The game calls the free functions below; they forward to the members.
// Reads and writes first make sure the open file is still the one at its
// path: one removed or replaced from outside raises EInOutError naming it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/sysutils.h"

// Error codes carried by EInOutError besides the system's errno values.
enum : int {
  ioBadRecordSize = 87,
  ioReadBeyondEnd = 100,
  ioFileNotOpen = 103,
  ioNegativeSeek = 131,
};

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
  // Creates the file empty (truncating an existing one), read and write, record 0.
  void Rewrite();
  // Moves to record n; past the end is allowed, a negative n is not.
  void Seek(int64_t n);
  // Copies the record at the position into rec and advances.
  void Read(void* rec);
  // Writes rec as the record at the position and advances. Records between
  // the old end and the position read as zero bytes.
  void Write(const void* rec);
  bool Eof() const;
  int64_t FileSize() const;  // whole records
  int64_t FilePos() const;
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& FileName() const { return path_; }
  size_t RecSize() const { return recSize_; }

 private:
  void Open(int flags, const char* failure);
  void Release();
  void CheckOpen() const;
  // Raises EInOutError when the path no longer names the open file.
  void CheckStillAtPath() const;
  [[noreturn]] void FailSys(const char* failure, int err) const;

  std::string path_;
  size_t recSize_ = 0;
  int fd_ = -1;
  int64_t pos_ = 0;  // in records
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
inline bool Eof(const TRecFile& f) {
  return f.Eof();
}
inline int64_t FileSize(const TRecFile& f) {
  return f.FileSize();
}
inline int64_t FilePos(const TRecFile& f) {
  return f.FilePos();
}
inline void CloseFile(TRecFile& f) {
  f.Close();
}
