#include "platform/core/recfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/translate.h"

namespace {

std::atomic<long long> g_lockWaitMs{2000};

// False with errno EWOULDBLOCK while another program holds a conflicting
// lock, with another errno when locking failed.
bool TryLock(int fd, int op) {
  for (;;) {
    if (::flock(fd, op | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void Unlocked(int fd) {
  (void)::flock(fd, LOCK_UN);  // closing the handle would release it all the same
}

}  // namespace

// The lock one record operation takes, or none while the file is held by
// Lock(); either way the path is checked against the open file.
class TRecFile::OperationLock {
 public:
  OperationLock(TRecFile& file, TFileLock kind, bool follow) : file_(file) {
    if (file.held_) {
      file.CheckStillAtPath(size_);
      return;
    }
    size_ = file.Acquire(kind, follow, {});
    locked_ = true;
  }
  ~OperationLock() {
    if (locked_) Unlocked(file_.fd_);
  }
  OperationLock(const OperationLock&) = delete;
  OperationLock& operator=(const OperationLock&) = delete;
  int64_t Size() const { return size_; }  // bytes

 private:
  TRecFile& file_;
  int64_t size_ = 0;
  bool locked_ = false;
};

std::chrono::milliseconds TRecFile::SetLockWait(std::chrono::milliseconds wait) {
  return std::chrono::milliseconds(g_lockWaitMs.exchange(wait.count()));
}

std::chrono::milliseconds TRecFile::LockWait() {
  return std::chrono::milliseconds(g_lockWaitMs.load());
}

TRecFile::~TRecFile() {
  Release();
}

void TRecFile::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = 0;
  known_ = -1;
  held_ = false;
}

void TRecFile::CheckOpen() const {
  if (fd_ < 0) throw EInOutError(Translate("File", "File not open"), ioFileNotOpen);
}

TRecFile::PathState TRecFile::StateOfPath(int64_t& size) const {
  struct stat open, named;
  if (::fstat(fd_, &open) != 0) FailSys(TRANSLATABLE("File", "Cannot read file"), errno);
  size = static_cast<int64_t>(open.st_size);
  if (::stat(path_.c_str(), &named) != 0) {
    if (errno != ENOENT && errno != ENOTDIR)
      FailSys(TRANSLATABLE("File", "Cannot read file"), errno);
    return PathState::Removed;
  }
  if (named.st_dev != open.st_dev || named.st_ino != open.st_ino) return PathState::Replaced;
  return PathState::Same;
}

void TRecFile::CheckStillAtPath(int64_t& size) const {
  switch (StateOfPath(size)) {
    case PathState::Same:
      return;
    case PathState::Removed:
      FailRemoved();
    case PathState::Replaced:
      FailReplaced();
  }
}

// A handle on a removed or replaced file still reads and writes, into a file
// nobody will open again; ESTALE ("stale file handle") says just that.
void TRecFile::FailRemoved() const {
  throw EInOutError(
      FormatText(Translate("File", "File \"%1\" was removed while it was open"), {path_}), ESTALE);
}

void TRecFile::FailReplaced() const {
  throw EInOutError(
      FormatText(Translate("File", "File \"%1\" was replaced by another file while it was open"),
                 {path_}),
      ioFileReplaced);
}

void TRecFile::FailSys(const char* failure, int err) const {
  throw EInOutError(Translate("File", failure) + " \"" + path_ + "\". " + std::strerror(err), err);
}

int64_t TRecFile::Acquire(TFileLock kind, bool follow, const std::function<void()>& waiting) {
  using Clock = std::chrono::steady_clock;
  const int op = kind == TFileLock::Shared ? LOCK_SH : LOCK_EX;
  const Clock::time_point deadline = Clock::now() + LockWait();
  const auto inUse = [&] {
    const char* text =
        kind == TFileLock::Exclusive
            ? TRANSLATABLE("File",
                           "File \"%1\" is in use by another program, so nothing was written; "
                           "try again when it has finished")
            : TRANSLATABLE("File",
                           "File \"%1\" is in use by another program; try again when it has "
                           "finished");
    return EInOutError(FormatText(Translate("File", text), {path_}), ioFileLocked);
  };
  bool announced = false;
  int follows = 0;
  for (;;) {
    // Polled rather than blocked on: the wait must end, and a blocked flock
    // can only be ended by a signal.
    std::chrono::milliseconds pause(1);
    while (!TryLock(fd_, op)) {
      if (errno != EWOULDBLOCK) FailSys(TRANSLATABLE("File", "Cannot lock file"), errno);
      if (!announced && waiting) {
        announced = true;
        waiting();
      }
      const Clock::time_point now = Clock::now();
      if (now >= deadline) throw inUse();
      std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
      pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    int64_t size = 0;
    PathState state;
    try {
      state = StateOfPath(size);
    } catch (...) {
      Unlocked(fd_);
      throw;
    }
    if (state == PathState::Same) return size;
    // The lock is on a file that is no longer at the path: whoever renamed a
    // new one over it held that lock while doing so.
    Unlocked(fd_);
    if (state == PathState::Removed) FailRemoved();
    if (!follow) FailReplaced();
    // Replaced again and again: the wait bounds that too, after one follow.
    if (++follows > 1 && Clock::now() >= deadline) throw inUse();
    Reopen();
  }
}

void TRecFile::Reopen() {
  int fd;
  do {
    fd = ::open(path_.c_str(), AccessFlags() | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FailSys(TRANSLATABLE("File", "Cannot open file"), errno);
  ::close(fd_);
  fd_ = fd;
  known_ = -1;
}

void TRecFile::Seen(int64_t records) {
  known_ = std::max(known_, records);
}

int TRecFile::AccessFlags() const {
  return readOnly_ ? O_RDONLY | O_NONBLOCK : O_RDWR;
}

void TRecFile::Open(int flags, const char* failure) {
  Release();
  if (recSize_ == 0)
    throw EInOutError(Translate("File", "File has no record size assigned"), ioBadRecordSize);
  int fd;
  do {
    fd = ::open(path_.c_str(), flags | AccessFlags() | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FailSys(failure, errno);
  fd_ = fd;
}

void TRecFile::Assign(const std::string& path, size_t recSize) {
  Release();
  path_ = path;
  recSize_ = recSize;
}

void TRecFile::Reset() {
  readOnly_ = false;
  Open(0, TRANSLATABLE("File", "Cannot open file"));
}

void TRecFile::ResetReadOnly() {
  readOnly_ = true;
  Open(0, TRANSLATABLE("File", "Cannot open file"));
}

void TRecFile::Create() {
  readOnly_ = false;
  Open(O_CREAT, TRANSLATABLE("File", "Cannot create file"));
}

void TRecFile::Rewrite() {
  // Truncated only under the lock, so that nobody's write is cut off halfway.
  readOnly_ = false;
  Open(O_CREAT, TRANSLATABLE("File", "Cannot create file"));
  try {
    Acquire(TFileLock::Exclusive, true, {});
    const int cut = ::ftruncate(fd_, 0);
    const int err = errno;
    Unlocked(fd_);
    if (cut != 0) FailSys(TRANSLATABLE("File", "Cannot create file"), err);
  } catch (...) {
    Release();
    throw;
  }
}

void TRecFile::Seek(int64_t n) {
  CheckOpen();
  if (n < 0)
    throw EInOutError(Translate("File", "Seek to negative record ") + std::to_string(n),
                      ioNegativeSeek);
  pos_ = n;
}

int64_t TRecFile::FileSize() {
  CheckOpen();
  OperationLock lock(*this, TFileLock::Shared, true);
  const int64_t records = lock.Size() / static_cast<int64_t>(recSize_);
  Seen(records);
  return records;
}

int64_t TRecFile::FilePos() const {
  CheckOpen();
  return pos_;
}

bool TRecFile::Eof() {
  return FilePos() >= FileSize();
}

void TRecFile::Lock(TFileLock kind, const std::function<void()>& waiting) {
  CheckOpen();
  Unlock();
  const int64_t size = Acquire(kind, true, waiting);
  Seen(size / static_cast<int64_t>(recSize_));
  held_ = true;
}

void TRecFile::Unlock() {
  if (!held_) return;
  held_ = false;
  Unlocked(fd_);
}

void TRecFile::Read(void* rec) {
  CheckOpen();
  OperationLock lock(*this, TFileLock::Shared, true);
  const off_t offset = static_cast<off_t>(pos_) * static_cast<off_t>(recSize_);
  auto* out = static_cast<char*>(rec);
  size_t done = 0;
  while (done < recSize_) {
    const ssize_t n = ::pread(fd_, out + done, recSize_ - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailSys(TRANSLATABLE("File", "Cannot read file"), errno);
    if (n == 0) throw EInOutError(Translate("File", "Read beyond end of file"), ioReadBeyondEnd);
    done += static_cast<size_t>(n);
  }
  ++pos_;
  Seen(pos_);
}

void TRecFile::Write(const void* rec) {
  CheckOpen();
  OperationLock lock(*this, TFileLock::Exclusive, false);
  const int64_t size = lock.Size();
  const int64_t records = size / static_cast<int64_t>(recSize_);
  // A gap is this program's own only while the file is as long as it has
  // seen it; otherwise the zeros would stand where another program cut
  // records away.
  if (pos_ > records && records < known_)
    throw EInOutError(FormatText(Translate("File",
                                           "File \"%1\" was shortened by another program: "
                                           "record %2 now lies past its end, so nothing was "
                                           "written"),
                                 {path_, std::to_string(pos_)}),
                      ioFileShortened);
  const off_t offset = static_cast<off_t>(pos_) * static_cast<off_t>(recSize_);
  const auto* in = static_cast<const char*>(rec);
  size_t done = 0;
  while (done < recSize_) {
    const ssize_t n = ::pwrite(fd_, in + done, recSize_ - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      // A disk that filled up mid-record must not leave a ragged tail: cut
      // the file back so that it still holds whole records only.
      if (offset + static_cast<off_t>(done) > static_cast<off_t>(size)) {
        const int cut = ::ftruncate(fd_, static_cast<off_t>(size));
        (void)cut;  // the write's own error is the one worth reporting
      }
      FailSys(TRANSLATABLE("File", "Cannot write file"), err);
    }
    done += static_cast<size_t>(n);
  }
  ++pos_;
  Seen(pos_);
}

void TRecFile::Close() {
  CheckOpen();
  const int fd = fd_;
  fd_ = -1;
  pos_ = 0;
  known_ = -1;
  held_ = false;
  if (::close(fd) != 0 && errno != EINTR) FailSys(TRANSLATABLE("File", "Cannot close file"), errno);
}
