#pragma once
// What quorvel-words does with word lists, apart from its command line:
// reading plain text and .kvtml lists, turning words into the game's records,
// checking and repairing a word file, and writing one whole or not at all.
// The records and their code page are the game's own (game/wordrecord.h and
// the conversion pair in platform/core/sysutils.h).

#include <QByteArray>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/wordrecord.h"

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

// The records of a word file, read with the game's record file. A missing
// file is an error; bytes after the last whole record are not read.
std::vector<WordRecord> ReadWordRecords(const std::string& path);
// Writes the records to a temporary file beside path and renames it over
// path only when complete, keeping path's permissions.
void WriteWordRecords(const std::string& path, const std::vector<WordRecord>& records);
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
