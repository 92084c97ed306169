#include "platform/core/recfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

TRecFile::~TRecFile() {
  Release();
}

void TRecFile::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = 0;
}

void TRecFile::CheckOpen() const {
  if (fd_ < 0) throw EInOutError("File not open", ioFileNotOpen);
}

// A handle on a removed or replaced file still reads and writes, into a file
// nobody will open again; ESTALE ("stale file handle") says just that.
void TRecFile::CheckStillAtPath() const {
  struct stat open, named;
  if (::fstat(fd_, &open) != 0) FailSys("Cannot read file", errno);
  if (::stat(path_.c_str(), &named) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) FailSys("Cannot read file", errno);
    throw EInOutError("File \"" + path_ + "\" was removed while it was open", ESTALE);
  }
  if (named.st_dev != open.st_dev || named.st_ino != open.st_ino)
    throw EInOutError("File \"" + path_ + "\" was replaced by another file while it was open",
                      ESTALE);
}

void TRecFile::FailSys(const char* failure, int err) const {
  throw EInOutError(std::string(failure) + " \"" + path_ + "\". " + std::strerror(err), err);
}

void TRecFile::Open(int flags, const char* failure) {
  Release();
  if (recSize_ == 0) throw EInOutError("File has no record size assigned", ioBadRecordSize);
  int fd;
  do {
    fd = ::open(path_.c_str(), flags | O_RDWR | O_CLOEXEC, 0644);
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
  Open(0, "Cannot open file");
}

void TRecFile::Rewrite() {
  Open(O_CREAT | O_TRUNC, "Cannot create file");
}

void TRecFile::Seek(int64_t n) {
  CheckOpen();
  if (n < 0) throw EInOutError("Seek to negative record " + std::to_string(n), ioNegativeSeek);
  pos_ = n;
}

int64_t TRecFile::FileSize() const {
  CheckOpen();
  struct stat st;
  if (::fstat(fd_, &st) != 0) FailSys("Cannot read file", errno);
  return static_cast<int64_t>(st.st_size) / static_cast<int64_t>(recSize_);
}

int64_t TRecFile::FilePos() const {
  CheckOpen();
  return pos_;
}

bool TRecFile::Eof() const {
  return FilePos() >= FileSize();
}

void TRecFile::Read(void* rec) {
  CheckOpen();
  CheckStillAtPath();
  const off_t offset = static_cast<off_t>(pos_) * static_cast<off_t>(recSize_);
  auto* out = static_cast<char*>(rec);
  size_t done = 0;
  while (done < recSize_) {
    const ssize_t n = ::pread(fd_, out + done, recSize_ - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailSys("Cannot read file", errno);
    if (n == 0) throw EInOutError("Read beyond end of file", ioReadBeyondEnd);
    done += static_cast<size_t>(n);
  }
  ++pos_;
}

void TRecFile::Write(const void* rec) {
  CheckOpen();
  CheckStillAtPath();
  struct stat st;
  if (::fstat(fd_, &st) != 0) FailSys("Cannot write file", errno);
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
      if (offset + static_cast<off_t>(done) > st.st_size) {
        const int cut = ::ftruncate(fd_, st.st_size);
        (void)cut;  // the write's own error is the one worth reporting
      }
      FailSys("Cannot write file", err);
    }
    done += static_cast<size_t>(n);
  }
  ++pos_;
}

void TRecFile::Close() {
  CheckOpen();
  const int fd = fd_;
  fd_ = -1;
  pos_ = 0;
  if (::close(fd) != 0 && errno != EINTR) FailSys("Cannot close file", errno);
}
