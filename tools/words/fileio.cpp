/*
 * Checked file I/O for the word tool, where each failure becomes a WordsError naming the path, the
 * step and the strerror text. OutBuffer gathers output into blocks, and Flush writes them out in
 * full. OpenRegularFile and RequireRegular refuse inputs that are not regular files. AtomicFile
 * builds a new file beside its target, either unnamed through O_TMPFILE or under a random locked
 * name; Finish flushes it, sets its permissions and syncs it before Commit links or renames it
 * into place. RemoveStaleTemps deletes the named temporaries whose lock it can take, which relies
 * on AtomicFile holding that lock while it lives.
 */
#include "fileio.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

[[noreturn]] void Fail(const std::string& path, const char* doing, int err) {
  throw WordsError(path + ": " + doing + ": " + std::strerror(err));
}

const char* KindOf(mode_t m) {
  if (S_ISDIR(m)) return "is a directory";
  if (S_ISFIFO(m)) return "is a FIFO, not a regular file";
  if (S_ISCHR(m) || S_ISBLK(m)) return "is a device, not a regular file";
  if (S_ISSOCK(m)) return "is a socket, not a regular file";
  return "is not a regular file";
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".".
std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Matches only the shape RandomTempName makes: for base "w.dat", ".w.dat." followed by exactly six
// letters or digits.
bool IsTempName(const std::string& name, const std::string& base) {
  const std::string prefix = "." + base + ".";
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

std::string RandomTempName(const std::string& dir, const std::string& base) {
  // Seeded once per process; names can still collide, which callers meet as EEXIST and answer with
  // a new name.
  static std::mt19937_64 rng{std::random_device{}() ^ static_cast<unsigned long>(::getpid())};
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = dir + "/." + base + ".";
  for (int i = 0; i < 6; ++i) name += kChars[rng() % 62];
  return name;
}

// Never waits: it returns false when another descriptor holds the lock or flock fails, and it
// retries only on EINTR.
bool LockNow(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

void OutBuffer::Flush() {
  size_t done = 0;
  while (done < buf_.size()) {
    const ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
    // Partial writes continue from done; a write of zero bytes sets no errno, so EIO is reported
    // instead.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(name_, "cannot write", n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  // Cleared only after everything is written, so a throw leaves the buffer as it was.
  buf_.clear();
}

void RequireRegular(int fd, const std::string& path) {
  struct stat st;
  if (::fstat(fd, &st) != 0) Fail(path, "cannot read", errno);
  if (!S_ISREG(st.st_mode)) throw WordsError(path + ": " + KindOf(st.st_mode));
}

int OpenRegularFile(const std::string& path, off_t* size) {
  // Not blocking, so that a FIFO is refused rather than waited on.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail(path, "cannot read", errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // errno is saved before close can change it, and the descriptor is closed before either throw.
    const int err = errno;
    ::close(fd);
    if (!S_ISREG(st.st_mode)) throw WordsError(path + ": " + KindOf(st.st_mode));
    Fail(path, "cannot read", err);
  }
  if (size) *size = st.st_size;
  return fd;
}

size_t ReadSome(int fd, char* to, size_t n, const std::string& path) {
  for (;;) {
    const ssize_t got = ::read(fd, to, n);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) Fail(path, "cannot read", errno);
  }
}

mode_t NewFileMode() {
  // The umask can only be read by setting it, so it is set to 0 and put back at once; with 022 the
  // result is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string OutputTarget(const std::string& path, bool& exists, mode_t& mode) {
  struct stat st;
  exists = false;
  mode = NewFileMode();
  std::string target = path;
  // lstat, not stat, so that a link is seen as one.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Replaced, the link itself would go; its target is what is meant.
    char resolved[PATH_MAX];
    // A link that cannot be resolved, such as a dangling one, is kept as the path.
    if (::realpath(path.c_str(), resolved)) target = resolved;
  }
  if (::stat(target.c_str(), &st) != 0) {
    // A missing target is not an error: exists stays false, and mode keeps the new-file mode.
    if (errno != ENOENT) Fail(path, "cannot write", errno);
    return target;
  }
  if (!S_ISREG(st.st_mode)) throw WordsError(path + ": " + KindOf(st.st_mode));
  exists = true;
  // All permission bits, setuid, setgid and sticky included, carry over to the replacement.
  mode = st.st_mode & 07777;
  return target;
}

void RemoveStaleTemps(const std::string& path) {
  const std::string dir = DirOf(path), base = BaseOf(path);
  DIR* d = ::opendir(dir.c_str());
  // A folder that cannot be read leaves everything in place.
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!IsTempName(name, base)) continue;
    const std::string full = dir + "/" + name;
    // O_NOFOLLOW keeps a link from being followed, and O_NONBLOCK keeps a FIFO from blocking the
    // open.
    const int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // After the lock is taken, the name must still lead to the opened inode, so a file put at that
    // name in between is not unlinked. The lock ends when the descriptor closes.
    struct stat open, named;
    // A live run holds its temporary file locked; a killed one holds nothing.
    if (::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && LockNow(fd) &&
        ::lstat(full.c_str(), &named) == 0 && named.st_ino == open.st_ino &&
        named.st_dev == open.st_dev)
      ::unlink(full.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

AtomicFile::AtomicFile(const std::string& path, mode_t mode)
    : path_(path), dir_(DirOf(path)), mode_(mode), out_(-1, path) {
#ifdef O_TMPFILE
  // O_TMPFILE is tried only where /proc/self/fd exists, since Commit names the unnamed file
  // through that path; if the open fails, fd_ stays -1 and the named loop below runs.
  if (::access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::open(dir_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  }
#endif
  while (fd_ < 0) {
    const std::string name = RandomTempName(dir_, BaseOf(path));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      // Another file holds the name, so a new name is drawn.
      if (errno == EEXIST) continue;
      Fail(path, "cannot write beside it", errno);
    }
    // Locked, and still the file at that name: a cleaner only takes
    // unlocked ones, and one may have taken it before the lock.
    struct stat open, named;
    // A failed check closes the descriptor and draws another name.
    if (LockNow(fd) && ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 &&
        open.st_ino == named.st_ino && open.st_dev == named.st_dev) {
      fd_ = fd;
      temp_ = name;
    } else {
      ::close(fd);
    }
  }
  // out_ was built with -1 and only gets the descriptor here, once one is known.
  out_.Attach(fd_);
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() {
  // temp_ is empty once committed, so a committed file is not unlinked; an unnamed file disappears
  // with its descriptor.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void AtomicFile::Finish() {
  out_.Flush();
  // The file was created 0600 and gets mode_ only now; fsync makes the data durable before the
  // name changes.
  if (::fchmod(fd_, mode_) != 0) Fail(path_, "cannot write", errno);
  if (::fsync(fd_) != 0) Fail(path_, "cannot write", errno);
}

bool AtomicFile::Commit(bool noReplace) {
  Finish();
  if (temp_.empty()) {
    // Lock before it has a name, so that no cleaner takes it in between.
    if (!LockNow(fd_)) Fail(path_, "cannot write beside it", errno);
    // This /proc path lets linkat give the unnamed file a name; AT_SYMLINK_FOLLOW makes it link
    // the file itself rather than the proc entry.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (;;) {
      // With noReplace the file is linked straight at path, and EEXIST there returns false with
      // nothing changed. Otherwise it gets a random temporary name, retried on EEXIST.
      const std::string name = noReplace ? path_ : RandomTempName(dir_, BaseOf(path_));
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        if (noReplace) {
          ::close(fd_);
          fd_ = -1;
          return true;
        }
        temp_ = name;
        break;
      }
      if (errno != EEXIST) Fail(path_, "cannot write beside it", errno);
      if (noReplace) return false;
    }
  }
  if (noReplace) {
    // A hard link fails on a taken name where rename would replace it.
    if (::link(temp_.c_str(), path_.c_str()) != 0) {
      if (errno == EEXIST) return false;
      Fail(path_, "cannot create it", errno);
    }
    ::unlink(temp_.c_str());
  } else if (::rename(temp_.c_str(), path_.c_str()) != 0) {
    Fail(path_, "cannot replace it", errno);
  }
  // Cleared so that Discard, run by the destructor, no longer unlinks anything.
  temp_.clear();
  const int fd = fd_;
  fd_ = -1;
  // fd_ is reset before close can throw, so the destructor does not close it again.
  if (::close(fd) != 0 && errno != EINTR) Fail(path_, "cannot write", errno);
  // The rename itself is made durable with the folder.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened or synced is not reported.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}
