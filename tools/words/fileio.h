#pragma once
// quorvel-words' own file handling: large checked writes, inputs that must be
// regular files, and new files put in place whole or not at all.

#include <sys/types.h>

#include <cstddef>
#include <stdexcept>
#include <string>

// A failure that stops the command: names the file, and the line when known.
struct WordsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes to a file descriptor in large blocks, every write checked.
class OutBuffer {
 public:
  OutBuffer(int fd, std::string name) : fd_(fd), name_(std::move(name)) { buf_.reserve(kBlock); }
  OutBuffer(const OutBuffer&) = delete;
  OutBuffer& operator=(const OutBuffer&) = delete;

  std::string& Buffer() { return buf_; }  // append, then call Spill()
  void Spill() {
    if (buf_.size() >= kBlock) Flush();
  }
  void Put(const void* data, size_t n) {
    buf_.append(static_cast<const char*>(data), n);
    Spill();
  }
  void Flush();
  const std::string& Name() const { return name_; }
  void Attach(int fd) { fd_ = fd; }

  static constexpr size_t kBlock = 1 << 20;

 private:
  int fd_;
  std::string name_;
  std::string buf_;
};

// Opens an input for reading: a regular file, never a FIFO or a device (a
// FIFO would hang the read, a device never end). Returns the descriptor.
int OpenRegularFile(const std::string& path, off_t* size = nullptr);
// Refuses a file that is not a regular one, naming what it is.
void RequireRegular(int fd, const std::string& path);
// Reads up to n bytes at the descriptor's position; 0 at the end.
size_t ReadSome(int fd, char* to, size_t n, const std::string& path);

// A new file beside path, put there only by Commit and only when complete.
// It is made unnamed where the file system allows (O_TMPFILE), so a run that
// is killed leaves nothing behind; otherwise it is named .NAME.XXXXXX and
// locked while it lives, and RemoveStaleTemps clears the ones a killed run
// left.
class AtomicFile {
 public:
  // path is where it will go; mode its permissions.
  AtomicFile(const std::string& path, mode_t mode);
  ~AtomicFile();  // a file not committed is thrown away
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  OutBuffer& Out() { return out_; }
  // Writes what is buffered and makes it durable; the file is then ready
  // to commit (tests pause after this).
  void Finish();
  // Puts the file at the path, replacing what is there, or, with noReplace,
  // only where nothing is: false then, and nothing changed.
  bool Commit(bool noReplace = false);

 private:
  void Discard();

  std::string path_, dir_, temp_;  // temp_ empty while unnamed
  int fd_ = -1;
  mode_t mode_;
  OutBuffer out_;
};

// Removes the temporary files of path that no live run holds.
void RemoveStaleTemps(const std::string& path);
// The file an output path stands for: a link is followed to its target;
// a directory or a path that is no regular file is refused. exists and
// mode tell what is there now.
std::string OutputTarget(const std::string& path, bool& exists, mode_t& mode);
// Permissions of a new file: 0666 less the umask.
mode_t NewFileMode();
