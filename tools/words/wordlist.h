#pragma once
// What quorvel-words does with word lists, apart from its command line:
// reading plain text and .kvtml lists, turning words into the game's records,
// checking and repairing a word file, and writing one whole or not at all.
// The records and their code page are the game's own (game/wordrecord.h and
// the conversion pair in platform/core/sysutils.h).

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/wordrecord.h"
#include "platform/core/recfile.h"

// A failure that stops the command: names the file, and the line when known.
struct WordsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A word as read from a list, in UTF-8, with where it came from.
struct SourceWord {
  std::string text;
  std::string file;
  int line;
};

// A word that was not stored, and why.
struct SkippedWord {
  SourceWord word;
  std::string reason;
};

// One word a line, UTF-8 (a byte-order mark is ignored) or, when the bytes
// are not valid UTF-8, the word file's code page. Blank lines and lines
// starting with '#' are skipped; words are trimmed.
std::vector<SourceWord> ReadTextList(const QByteArray& bytes, const std::string& name);
// The original-language text (translation 0) of each entry of a KDE
// vocabulary file, in file order; older files' <e><o> entries too.
std::vector<SourceWord> ReadKvtml(const QByteArray& bytes, const std::string& name);
// Reads a list from a file, by its contents: XML with a kvtml root is a
// vocabulary file, anything else plain text.
std::vector<SourceWord> ReadWordList(const std::string& path);

struct ImportResult {
  std::vector<WordRecord> records;  // what the file will hold
  std::vector<SkippedWord> skipped;
  int added = 0;
};
// Turns words into records after `existing` (empty to replace). Words longer
// than 14 characters, or with characters the code page lacks, are skipped;
// with dedupe, so is a word already present (ignoring case).
ImportResult ImportWords(const std::vector<WordRecord>& existing,
                         const std::vector<SourceWord>& words, bool dedupe);

// A word file held under its lock (the game's own, flock) for the whole of
// one command: shared while it is read, exclusive from before it is read
// until a new file has been renamed over it, so that no record the game
// writes meanwhile is lost. The lock is taken once, not per record.
class HeldWordFile {
 public:
  // Opens and locks path, waiting as long as TRecFile::LockWait() allows
  // and following a file renamed into place meanwhile; `waiting` is called
  // once if another program holds it at first. Held exclusively, a missing
  // file is held as missing; read, it is an error.
  HeldWordFile(const std::string& path, TFileLock kind, const std::function<void()>& waiting = {});
  HeldWordFile(const HeldWordFile&) = delete;
  HeldWordFile& operator=(const HeldWordFile&) = delete;

  bool Missing() const { return missing_; }
  int64_t ByteSize();
  // The records; bytes after the last whole record are not read.
  std::vector<WordRecord> Records();
  // Every byte, a partial last record too.
  QByteArray Contents();
  // Writes the records to a temporary file beside the path and renames it
  // over the path only when complete, keeping the file's permissions; the
  // lock is held throughout. Where the file was missing, a file another
  // program has made meanwhile is not replaced: false, nothing changed.
  bool Replace(const std::vector<WordRecord>& records);

 private:
  std::string path_;
  TRecFile file_;
  bool missing_ = false;
};

// The records of a word file, read under a shared lock. A missing file is an
// error; bytes after the last whole record are not read.
std::vector<WordRecord> ReadWordRecords(const std::string& path);
// Puts a file of these records at path, whole or not at all, under the lock
// of the file it replaces.
void WriteWordRecords(const std::string& path, const std::vector<WordRecord>& records);
// Runs just before a new word file is renamed into place, with the lock held
// (tests use it to race another program against that moment).
void SetBeforeRename(std::function<void(const std::string& path)> hook);
// The same for text (the export).
void WriteTextFile(const std::string& path, const QByteArray& text);

// The record's word in UTF-8.
std::string RecordWord(const WordRecord& rec);

struct CheckReport {
  std::vector<std::string> problems;  // one line each, naming the record
  std::vector<WordRecord> repaired;   // the file as it should be
};
// Looks at a word file byte by byte: a size that is not whole records, length
// bytes above 14, empty and blank records. The repaired list drops empty and
// blank records, cuts long lengths to 14 and keeps a trailing partial record
// when its word is complete.
CheckReport CheckWordFile(const QByteArray& bytes, const std::string& name);
