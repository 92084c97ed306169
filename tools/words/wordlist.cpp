#include "wordlist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/sysutils.h"

namespace {

std::string Where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) : file;
}

QByteArray ReadBytes(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly))
    throw WordsError(path + ": cannot read: " + f.errorString().toStdString());
  return f.readAll();
}

bool IsUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder.decode(bytes);  // decodes only when converted
  (void)decoded;
  return !decoder.hasError();
}

// The words of an entry: the first <text> of translation 0 in kvtml 2, the
// <o> element in older files.
class KvtmlReader {
 public:
  KvtmlReader(const QByteArray& bytes, std::string name) : xml_(bytes), name_(std::move(name)) {}

  std::vector<SourceWord> Read() {
    if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("kvtml"))
      Fail("not a kvtml vocabulary file");
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (!xml_.isStartElement()) continue;
      if (xml_.name() == QLatin1String("entry"))
        Entry();
      else if (xml_.name() == QLatin1String("e"))
        OldEntry();
    }
    if (xml_.hasError()) Fail(xml_.errorString().toStdString());
    return words_;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw WordsError(Where(name_, static_cast<int>(xml_.lineNumber())) + ": " + what);
  }

  void Add(const QString& text, int line) {
    words_.push_back({text.trimmed().toStdString(), name_, line});
  }

  // <entry id=".."><translation id="0"><text>word</text>...
  void Entry() {
    bool found = false;
    while (xml_.readNextStartElement()) {
      if (xml_.name() == QLatin1String("translation") && !found &&
          xml_.attributes().value(QLatin1String("id")) == QLatin1String("0")) {
        while (xml_.readNextStartElement()) {
          if (xml_.name() == QLatin1String("text") && !found) {
            const int line = static_cast<int>(xml_.lineNumber());
            Add(xml_.readElementText(QXmlStreamReader::IncludeChildElements), line);
            found = true;
          } else {
            xml_.skipCurrentElement();
          }
        }
      } else {
        xml_.skipCurrentElement();
      }
    }
  }

  // kvtml 1: <e><o>word</o><t>translation</t></e>
  void OldEntry() {
    while (xml_.readNextStartElement()) {
      if (xml_.name() == QLatin1String("o")) {
        const int line = static_cast<int>(xml_.lineNumber());
        Add(xml_.readElementText(QXmlStreamReader::IncludeChildElements), line);
      } else {
        xml_.skipCurrentElement();
      }
    }
  }

  QXmlStreamReader xml_;
  std::string name_;
  std::vector<SourceWord> words_;
};

std::function<void(const std::string&)>& BeforeRenameHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// Renames temp to path unless a file is there by now; false when one is.
bool RenameIfFree(const std::string& temp, const std::string& path) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS)
    throw WordsError(path + ": cannot create it: " + std::strerror(errno));
  // A file system without it: a hard link fails the same way on a taken name.
  if (::link(temp.c_str(), path.c_str()) != 0) {
    if (errno == EEXIST) return false;
    throw WordsError(path + ": cannot create it: " + std::strerror(errno));
  }
  std::remove(temp.c_str());
  return true;
}

void Fsync(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::vector<SourceWord> ReadTextList(const QByteArray& bytes, const std::string& name) {
  QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  const bool utf8 = IsUtf8(body);
  std::vector<SourceWord> words;
  const QList<QByteArray> lines = body.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArray raw = lines[i].trimmed();
    if (raw.isEmpty() || raw.startsWith('#')) continue;
    const std::string text = raw.toStdString();
    words.push_back({utf8 ? text : AnsiToUtf8(text), name, i + 1});
  }
  return words;
}

std::vector<SourceWord> ReadKvtml(const QByteArray& bytes, const std::string& name) {
  return KvtmlReader(bytes, name).Read();
}

std::vector<SourceWord> ReadWordList(const std::string& path) {
  const QByteArray bytes = ReadBytes(path);
  // Sniff the root element rather than trust the name.
  QXmlStreamReader probe(bytes);
  if (bytes.trimmed().startsWith('<') && probe.readNextStartElement() &&
      probe.name() == QLatin1String("kvtml"))
    return ReadKvtml(bytes, path);
  return ReadTextList(bytes, path);
}

std::string RecordWord(const WordRecord& rec) {
  return AnsiToUtf8(RecordText(rec));
}

ImportResult ImportWords(const std::vector<WordRecord>& existing,
                         const std::vector<SourceWord>& words, bool dedupe) {
  ImportResult result;
  result.records = existing;
  result.records.reserve(existing.size() + words.size());
  QSet<QString> seen;
  if (dedupe)
    for (const WordRecord& rec : existing)
      seen.insert(QString::fromStdString(RecordWord(rec)).toCaseFolded());
  for (const SourceWord& word : words) {
    const std::string stored = Utf8ToAnsi(word.text);
    if (AnsiToUtf8(stored) != word.text) {
      result.skipped.push_back({word, "has characters the word file cannot hold"});
      continue;
    }
    if (stored.size() > static_cast<size_t>(WordMaxLength)) {
      result.skipped.push_back(
          {word, "is " + std::to_string(stored.size()) + " characters long; the most is 14"});
      continue;
    }
    if (dedupe) {
      const QString key = QString::fromStdString(word.text).toCaseFolded();
      if (seen.contains(key)) {
        result.skipped.push_back({word, "is already in the list"});
        continue;
      }
      seen.insert(key);
    }
    WordRecord rec{};
    SetRecordText(rec, stored);
    result.records.push_back(rec);
    ++result.added;
  }
  return result;
}

HeldWordFile::HeldWordFile(const std::string& path, TFileLock kind,
                           const std::function<void()>& waiting)
    : path_(path) {
  AssignFile(file_, path, sizeof(WordRecord));
  try {
    Reset(file_);
  } catch (const EInOutError& e) {
    if (e.ErrorCode == ENOENT && kind == TFileLock::Exclusive) {
      missing_ = true;
      return;
    }
    throw WordsError(path + (kind == TFileLock::Shared ? ": cannot read: " : ": cannot open: ") +
                     std::strerror(e.ErrorCode));
  }
  try {
    file_.Lock(kind, waiting);
  } catch (const EInOutError& e) {
    if (e.ErrorCode != ioFileLocked) throw;
    throw WordsError(path +
                     ": in use by another program, nothing was changed; try again when it has "
                     "finished, or wait longer with --wait");
  }
}

int64_t HeldWordFile::ByteSize() {
  if (missing_) return 0;
  struct stat st;
  if (::fstat(file_.Handle(), &st) != 0)
    throw WordsError(path_ + ": cannot read: " + std::strerror(errno));
  return static_cast<int64_t>(st.st_size);
}

std::vector<WordRecord> HeldWordFile::Records() {
  if (missing_) return {};
  std::vector<WordRecord> records(static_cast<size_t>(FileSize(file_)));
  Seek(file_, 0);
  for (WordRecord& rec : records) Read(file_, &rec);
  return records;
}

QByteArray HeldWordFile::Contents() {
  QByteArray bytes(static_cast<qsizetype>(ByteSize()), '\0');
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(file_.Handle(), bytes.data() + done,
                              static_cast<size_t>(bytes.size() - done), static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw WordsError(path_ + ": cannot read: " + std::strerror(errno));
    if (n == 0) break;  // cut short meanwhile by a program that does not lock
    done += n;
  }
  bytes.truncate(done);
  return bytes;
}

bool HeldWordFile::Replace(const std::vector<WordRecord>& records) {
  const QFileInfo target(QString::fromStdString(path_));
  // The temporary file only reserves a name in the target's folder; the
  // game's record file writes it.
  QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".XXXXXX"));
  reserve.setAutoRemove(false);
  if (!reserve.open())
    throw WordsError(path_ + ": cannot write beside it: " + reserve.errorString().toStdString());
  const std::string temp = reserve.fileName().toStdString();
  reserve.close();
  mode_t mode = 0644;
  struct stat st;
  if (!missing_ && ::fstat(file_.Handle(), &st) == 0) mode = st.st_mode & 0777;
  try {
    TRecFile out;
    AssignFile(out, temp, sizeof(WordRecord));
    Rewrite(out);
    out.Lock(TFileLock::Exclusive);  // once, not per record
    for (const WordRecord& rec : records) Write(out, &rec);
    CloseFile(out);
    Fsync(temp);
    if (::chmod(temp.c_str(), mode) != 0)
      throw WordsError(path_ + ": cannot write beside it: " + std::strerror(errno));
    if (BeforeRenameHook()) BeforeRenameHook()(path_);
    if (missing_) {
      if (!RenameIfFree(temp, path_)) {
        std::remove(temp.c_str());
        return false;
      }
    } else if (std::rename(temp.c_str(), path_.c_str()) != 0) {
      throw WordsError(path_ + ": cannot replace it: " + std::strerror(errno));
    }
  } catch (const EInOutError& e) {
    std::remove(temp.c_str());
    throw WordsError(e.Message());
  } catch (...) {
    std::remove(temp.c_str());
    throw;
  }
  return true;
}

std::vector<WordRecord> ReadWordRecords(const std::string& path) {
  return HeldWordFile(path, TFileLock::Shared).Records();
}

void WriteWordRecords(const std::string& path, const std::vector<WordRecord>& records) {
  // Round again only when another program made the file meanwhile; then it
  // is there, and held.
  for (;;) {
    HeldWordFile held(path, TFileLock::Exclusive);
    if (held.Replace(records)) return;
  }
}

void SetBeforeRename(std::function<void(const std::string& path)> hook) {
  BeforeRenameHook() = std::move(hook);
}

void WriteTextFile(const std::string& path, const QByteArray& text) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    throw WordsError(path + ": cannot write: " + file.errorString().toStdString());
}

CheckReport CheckWordFile(const QByteArray& bytes, const std::string& name) {
  CheckReport report;
  const int size = sizeof(WordRecord);
  const qsizetype whole = bytes.size() / size;
  const auto problem = [&](qsizetype record, const std::string& what) {
    report.problems.push_back(name + ": record " + std::to_string(record) + ": " + what);
  };
  for (qsizetype i = 0; i <= whole; ++i) {
    const qsizetype at = i * size;
    const qsizetype left = bytes.size() - at;
    if (left <= 0) break;
    WordRecord rec{};
    std::memcpy(&rec, bytes.constData() + at, static_cast<size_t>(std::min<qsizetype>(left, size)));
    if (left < size) {
      // A file cut short: the last word may still be whole.
      const bool complete = rec.length >= 1 && rec.length < left;
      report.problems.push_back(
          name + ": " + std::to_string(bytes.size()) + " bytes is not a whole number of " +
          std::to_string(size) + "-byte records; the last " + std::to_string(left) +
          " bytes are part of record " + std::to_string(i) +
          (complete ? " (its word \"" + RecordWord(rec) + "\" is whole and is kept)"
                    : " (dropped)"));
      if (!complete) break;
      std::memset(rec.chars + rec.length, 0, sizeof rec.chars - rec.length);
    }
    if (rec.length > WordMaxLength) {
      problem(i, "length byte " + std::to_string(rec.length) + " is above 14 (read as 14)");
      rec.length = WordMaxLength;
    }
    const std::string word = RecordText(rec);
    if (word.empty()) {
      problem(i, "empty (dropped)");
      continue;
    }
    if (word.find_first_not_of(" \t") == std::string::npos) {
      problem(i, "blank (dropped)");
      continue;
    }
    report.repaired.push_back(rec);
  }
  return report;
}
