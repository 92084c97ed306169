// File output, the word file and the help document.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include "assetgen.h"

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw AssetError("cannot write " + path + ": " + file.errorString());
}

static QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw AssetError("cannot read " + path + ": " + file.errorString());
  return file.readAll();
}

QByteArray BuildWordFile(const QByteArray& wordList, const QString& sourceName) {
  QByteArray out;
  QSet<QByteArray> seen;
  const QList<QByteArray> lines = wordList.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArray word = lines[i].trimmed();
    if (word.isEmpty()) continue;
    const QString where = QStringLiteral("%1:%2: ").arg(sourceName).arg(i + 1);
    for (char c : word) {
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (!letter)
        throw AssetError(where + "\"" + QString::fromLatin1(word) +
                         "\" has a character that is not a letter");
    }
    if (word.size() < kMinWordLength || word.size() > kMaxWordLength)
      throw AssetError(where + "\"" + QString::fromLatin1(word) +
                       QStringLiteral("\" has %1 letters; words need %2 to %3")
                           .arg(word.size())
                           .arg(kMinWordLength)
                           .arg(kMaxWordLength));
    const QByteArray key = word.toLower();
    if (seen.contains(key))
      throw AssetError(where + "\"" + QString::fromLatin1(word) + "\" is listed twice");
    seen.insert(key);
    WordRecord record{};
    SetRecordText(record, word.toStdString());
    out.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  if (out.isEmpty()) throw AssetError(sourceName + ": the word list is empty");
  return out;
}

void WriteWordFile(const QString& assetsDir, const QString& outDir, const QString& shippedPath) {
  const QString source = QDir(assetsDir).filePath("words.txt");
  const QByteArray words = BuildWordFile(ReadFileBytes(source), source);
  if (!shippedPath.isEmpty()) {
    QDir().mkpath(QFileInfo(shippedPath).absolutePath());
    WriteFileBytes(shippedPath, words);
  }
  const QString own = QDir(outDir).filePath("Quorvel.dat");
  if (!QFileInfo::exists(own)) WriteFileBytes(own, words);
}

void CopyHelpDocument(const QString& assetsDir, const QString& outDir) {
  const QString name = QStringLiteral("Quorvelhlp.html");
  WriteFileBytes(QDir(outDir).filePath(name), ReadFileBytes(QDir(assetsDir).filePath(name)));
}
