// File output, the word file and the help document.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include "assetgen.h"
#include "platform/core/programdir.h"
#include "platform/core/sysutils.h"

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

namespace {

// One line of the list as text; a byte sequence that is not UTF-8 is refused
// rather than guessed at.
QString DecodeLine(const QByteArray& line, const QString& where) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(line);
  if (utf8.hasError()) throw AssetError(where + "the line is not UTF-8 text");
  return text.trimmed();
}

}  // namespace

QByteArray BuildWordFile(const QByteArray& wordList, const QString& sourceName) {
  QByteArray out;
  QSet<QString> seen;
  const QList<QByteArray> lines = wordList.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString where = QStringLiteral("%1:%2: ").arg(sourceName).arg(i + 1);
    const QString word = DecodeLine(lines[i], where);
    if (word.isEmpty()) continue;
    const QList<uint> chars = word.toUcs4();
    for (uint c : chars) {
      const QString shown = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
      if (!QChar::isLetter(c))
        throw AssetError(where + "\"" + word + "\" has a character that is not a letter: \"" +
                         shown + "\"");
      // The word file holds one Windows-1252 byte a letter.
      if (!AnsiHasChar(static_cast<char32_t>(c)))
        throw AssetError(where + "\"" + word + "\" has \"" + shown + "\" (U+" +
                         QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')) +
                         "), which Windows-1252 cannot store");
    }
    const int length = static_cast<int>(chars.size());
    if (length < kMinWordLength || length > kMaxWordLength)
      throw AssetError(where + "\"" + word +
                       QStringLiteral("\" has %1 letters; words need %2 to %3")
                           .arg(length)
                           .arg(kMinWordLength)
                           .arg(kMaxWordLength));
    const QString key = word.toLower();
    if (seen.contains(key)) throw AssetError(where + "\"" + word + "\" is listed twice");
    seen.insert(key);
    WordRecord record{};
    SetRecordText(record, Utf8ToAnsi(word.toStdString()));
    out.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  if (out.isEmpty()) throw AssetError(sourceName + ": the word list is empty");
  return out;
}

namespace {

// words.txt is the default list, the English one; words.<language>.txt the
// list of a language.
constexpr char kDefaultList[] = "words.txt";
constexpr char kDefaultLanguage[] = "en";

QStringList LanguageLists(const QString& assetsDir) {
  return QDir(assetsDir).entryList({QStringLiteral("words.*.txt")}, QDir::Files, QDir::Name);
}

// The language of words.<language>.txt: two or three lower-case letters.
QString ListLanguage(const QString& listName) {
  const QString language = listName.mid(6, listName.size() - 10);
  bool fits = language.size() >= 2 && language.size() <= 3;
  for (QChar c : language) fits = fits && c >= QLatin1Char('a') && c <= QLatin1Char('z');
  if (!fits)
    throw AssetError(listName +
                     ": a language's list is named by two or three lower-case letters, "
                     "as in words.de.txt");
  if (language == QLatin1String(kDefaultLanguage))
    throw AssetError(listName + ": the English list is words.txt");
  return language;
}

QString LanguageFile(const QString& wordFile, const QString& language) {
  return QString::fromStdString(LanguageWordFile(wordFile.toStdString(), language.toStdString()));
}

QByteArray BuildWordFileFrom(const QString& assetsDir, const QString& listName) {
  const QString source = QDir(assetsDir).filePath(listName);
  return BuildWordFile(ReadFileBytes(source), source);
}

}  // namespace

void WriteWordFile(const QString& assetsDir, const QString& outDir, const QString& shippedPath) {
  const QByteArray words = BuildWordFileFrom(assetsDir, kDefaultList);
  // Every list is checked before any file is written.
  // The default list is written under its language's name too, so that a
  // folder whose word file is the player's still has an English one to copy.
  QList<QPair<QString, QByteArray>> languages{{kDefaultLanguage, words}};
  for (const QString& name : LanguageLists(assetsDir))
    languages.append({ListLanguage(name), BuildWordFileFrom(assetsDir, name)});
  const QString own = QDir(outDir).filePath("Quorvel.dat");
  if (!shippedPath.isEmpty()) {
    QDir().mkpath(QFileInfo(shippedPath).absolutePath());
    WriteFileBytes(shippedPath, words);
    for (const auto& [language, list] : languages)
      WriteFileBytes(LanguageFile(shippedPath, language), list);
  }
  // The other languages' lists stay defaults, rewritten with every build; the
  // default one in outDir is the player's.
  for (const auto& [language, list] : languages) WriteFileBytes(LanguageFile(own, language), list);
  if (!QFileInfo::exists(own)) WriteFileBytes(own, words);
}

void CopyHelpDocument(const QString& assetsDir, const QString& outDir) {
  // The English page, and one per language that has its own
  // (Quorvelhlp.<language>.html), which the game shows in that language.
  QStringList names{QStringLiteral("Quorvelhlp.html")};
  names += QDir(assetsDir).entryList({QStringLiteral("Quorvelhlp.*.html")}, QDir::Files);
  for (const QString& name : names)
    WriteFileBytes(QDir(outDir).filePath(name), ReadFileBytes(QDir(assetsDir).filePath(name)));
}
