#pragma once
// What quorvel-words does with word lists, apart from its command line:
// reading plain text and .kvtml lists, turning words into the game's records,
// checking a word file, and writing one whole or not at all. Everything
// streams: lists and word files are read and written in large blocks, so
// memory stays small whatever their size.
// The records are the game's own (game/wordrecord.h); the code page is
// converted through codepage.h.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "codepage.h"
#include "fileio.h"
#include "game/wordrecord.h"
#include "platform/core/recfile.h"

// A word as read from a list: UTF-8, or the code page when the list was
// read as Windows-1252. A line too long to be a word comes cut short.
struct ListWord {
  std::string_view text;
  bool ansi = false;
  int64_t line = 0;
  bool tooLong = false;
};
using WordSink = std::function<void(const ListWord&)>;

// The longest line read as a possible word; longer ones are skipped unread.
constexpr size_t kMaxLine = 4096;
// How deeply a .kvtml file's elements may nest.
constexpr int kMaxKvtmlDepth = 64;

// What a plain text list without a byte-order mark is written in.
enum class TextEncoding { Utf8, Windows1252 };

// One word a line, lines ended by LF, CR LF or CR. A UTF-8 byte-order mark
// is ignored, and UTF-16 or UTF-32 with a byte-order mark are decoded;
// otherwise the text is in `encoding`, and a line that is not valid UTF-8
// when it should be refuses the whole list (WordsError). Blank lines and
// lines starting with '#' are skipped; words are trimmed. `start` is what
// was read of fd already.
void ReadTextList(int fd, const std::string& name, const WordSink& sink, TextEncoding encoding,
                  std::string_view start = {});
// The original-language text (translation 0) of each entry of a KDE
// vocabulary file, in file order; older files' <e><o> entries too. A file
// that is not well-formed XML fails with its line and column.
void ReadKvtml(int fd, const std::string& name, const WordSink& sink);
// Reads a list from a regular file, by its contents: binary data is refused
// as a whole, markup is read as a vocabulary file, anything else as text.
void ReadWordList(const std::string& path, const WordSink& sink, TextEncoding encoding);

// A word for a message: at most 40 characters, control characters escaped.
std::string Quote(std::string_view text, bool ansi);

// Words turned into records and written after what is there already,
// skipping those the file cannot hold and, with dedupe, repeats.
class Importer {
 public:
  using Report = std::function<void(const std::string&)>;
  Importer(OutBuffer& out, bool dedupe, Report report);
  // Whole records already in the list: kept, and remembered for dedupe.
  void AddExisting(const char* records, size_t n);
  void Add(const ListWord& word, const std::string& file);
  int64_t Added() const { return added_; }
  int64_t Skipped() const { return skipped_; }
  int64_t Total() const { return total_; }

 private:
  class WordSet;
  bool Remember(const WordRecord& rec);  // false when already seen

  OutBuffer& out_;
  std::vector<uint64_t> slots_;  // the dedupe set: two words a key, open addressing
  size_t used_ = 0;
  bool dedupe_;
  Report report_;
  int64_t added_ = 0, skipped_ = 0, total_ = 0;
};

// A word file held under its lock (the game's own, flock) for the whole of
// one command: shared while it is read, exclusive from before it is read
// until a new file has been renamed over it, so that no record the game
// writes meanwhile is lost. The lock and the check that the path still
// names the file are taken once, not per record. The file is only read.
class HeldWordFile {
 public:
  // Opens and locks path, waiting as long as TRecFile::LockWait() allows
  // and following a file renamed into place meanwhile; `waiting` is called
  // once if another program holds it at first. Held exclusively, a missing
  // file is held as missing; read, it is an error. Anything but a regular
  // file is refused.
  HeldWordFile(const std::string& path, TFileLock kind, const std::function<void()>& waiting = {});
  HeldWordFile(const HeldWordFile&) = delete;
  HeldWordFile& operator=(const HeldWordFile&) = delete;

  bool Missing() const { return missing_; }
  int64_t ByteSize() const { return size_; }
  mode_t Mode() const { return mode_; }
  // Every byte from the start, in large blocks (whole records but the last),
  // up to the size it had when it was locked. Fewer bytes than that (a
  // program that cut it without the lock) fail with WordsError.
  void ReadBlocks(const std::function<void(const char*, size_t)>& block);
  // Puts the finished file in place of this one, the lock held throughout.
  // Where the file was missing, one another program has made meanwhile is
  // not replaced: false, nothing changed.
  bool Replace(AtomicFile& file);

 private:
  std::string path_;
  TRecFile file_;
  bool missing_ = false;
  int64_t size_ = 0;
  mode_t mode_ = 0;
};

// Runs once a word file is held and its size known, before it is read
// (tests use it to cut the file short behind the lock's back).
void SetAfterLock(std::function<void(const std::string& path)> hook);

// Runs just before a new word file is renamed into place, with the lock held
// (tests use it to race another program against that moment).
void SetBeforeRename(std::function<void(const std::string& path)> hook);

// Refuses, given the first block of a file, one that is mostly records no
// word could have left: another kind of file, not a damaged word file.
void RequireWordFile(const char* records, size_t n, const std::string& path);
// Formats whole records for list (numbered) or export, continuing the count.
// A record no word could have left is not written but told to `damaged`.
using DamageSink = std::function<void(int64_t index, const char* why)>;
void FormatRecords(const char* records, size_t n, bool numbered, int64_t& index, OutBuffer& out,
                   const DamageSink& damaged);

// Looks at a word file as it streams past: a size that is not whole records,
// length bytes above 14, words with a control character, empty and blank
// records (a run of them on one line). The repaired list, when wanted, drops
// empty and blank records and words with a control character, cuts long
// lengths to 14 and keeps a trailing partial record when its word is whole.
class WordFileChecker {
 public:
  WordFileChecker(std::string name, OutBuffer& problems, OutBuffer* repaired)
      : name_(std::move(name)), problems_(problems), repaired_(repaired) {}
  void Feed(const char* data, size_t n);
  void End();
  int64_t Problems() const { return count_; }
  int64_t Kept() const { return kept_; }

 private:
  void Record(WordRecord rec, int64_t index);
  void EndRun();
  void Problem(const std::string& what);

  std::string name_;
  OutBuffer& problems_;
  OutBuffer* repaired_;
  char carry_[sizeof(WordRecord)];
  size_t carried_ = 0;
  int64_t index_ = 0, bytes_ = 0, count_ = 0, kept_ = 0;
  const char* runKind_ = nullptr;  // "empty" or "blank" while a run lasts
  int64_t runStart_ = 0;
};
