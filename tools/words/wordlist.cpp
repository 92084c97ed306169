#include "wordlist.h"

#include <fcntl.h>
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

#include "platform/core/recfile.h"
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

std::vector<WordRecord> ReadWordRecords(const std::string& path) {
  TRecFile file;
  AssignFile(file, path, sizeof(WordRecord));
  Reset(file);
  std::vector<WordRecord> records(static_cast<size_t>(FileSize(file)));
  for (WordRecord& rec : records) Read(file, &rec);
  CloseFile(file);
  return records;
}

void WriteWordRecords(const std::string& path, const std::vector<WordRecord>& records) {
  const QFileInfo target(QString::fromStdString(path));
  // The temporary file only reserves a name in the target's folder; the
  // game's record file writes it.
  QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".XXXXXX"));
  reserve.setAutoRemove(false);
  if (!reserve.open())
    throw WordsError(path + ": cannot write beside it: " + reserve.errorString().toStdString());
  const std::string temp = reserve.fileName().toStdString();
  reserve.close();
  try {
    TRecFile file;
    AssignFile(file, temp, sizeof(WordRecord));
    Rewrite(file);
    for (const WordRecord& rec : records) Write(file, &rec);
    CloseFile(file);
    Fsync(temp);
    const QFileDevice::Permissions mode =
        target.exists()
            ? QFile::permissions(target.absoluteFilePath())
            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(QString::fromStdString(temp), mode);
    if (std::rename(temp.c_str(), path.c_str()) != 0)
      throw WordsError(path + ": cannot replace it: " + std::strerror(errno));
  } catch (const EInOutError& e) {
    std::remove(temp.c_str());
    throw WordsError(e.Message());
  } catch (...) {
    std::remove(temp.c_str());
    throw;
  }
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
