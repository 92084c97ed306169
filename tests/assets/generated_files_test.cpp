// The files the build puts beside the game: exact names, valid formats, and
// content the game can use.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

#include "platform/core/sysutils.h"

namespace {

const QString kBinDir = QStringLiteral(QUORVEL_BIN_DIR);

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << path.toStdString();
    return {};
  }
  return f.readAll();
}

quint32 U32(const QByteArray& b, int at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 U16(const QByteArray& b, int at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}
qint32 S32(const QByteArray& b, int at) {
  return qFromLittleEndian<qint32>(b.constData() + at);
}

QString StageName(int stage) {
  return stage == 0 ? QStringLiteral("quorvel0.bmp") : QStringLiteral("Quorvel%1.Bmp").arg(stage);
}

QList<QByteArray> SourceWords(const QString& list = QStringLiteral("words.txt")) {
  QList<QByteArray> words;
  for (const QByteArray& line :
       ReadAll(QStringLiteral(QUORVEL_SOURCE_DIR "/assets/") + list).split('\n'))
    if (!line.trimmed().isEmpty()) words << line.trimmed();
  return words;
}

// The languages with a list of their own: assets/words.<language>.txt.
QStringList ListLanguages() {
  QStringList languages;
  for (const QString& name : QDir(QStringLiteral(QUORVEL_SOURCE_DIR "/assets"))
                                 .entryList({QStringLiteral("words.*.txt")}, QDir::Files))
    languages << name.section(QLatin1Char('.'), 1, 1);
  return languages;
}

// The languages of the interface: translations/quorvel_<language>.ts.
QStringList TranslatedLanguages() {
  QStringList languages;
  for (const QString& name : QDir(QStringLiteral(QUORVEL_SOURCE_DIR "/translations"))
                                 .entryList({QStringLiteral("quorvel_*.ts")}, QDir::Files))
    languages << name.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0);
  return languages;
}

// The help page of a language ("" for the English one) and its language.
QList<QPair<QString, QString>> HelpPages() {
  QList<QPair<QString, QString>> pages{{QStringLiteral("Quorvelhlp.html"), QStringLiteral("en")}};
  for (const QString& language : TranslatedLanguages())
    pages.append({QStringLiteral("Quorvelhlp.%1.html").arg(language), language});
  return pages;
}

// A text as the player reads it: no accelerator mark, plain spaces.
QString Shown(QString text) {
  return text.remove(QLatin1Char('&')).replace(QChar(0x00a0), QLatin1Char(' ')).simplified();
}

// Every text the game shows in a language ("en": the English originals) in
// the forms a page may quote it: whole, a tip without its key in brackets
// ("Save (Ctrl+S)": "Save"), a label without its colon ("Search:").
QSet<QString> GameTexts(const QString& language) {
  const bool english = language == QLatin1String("en");
  QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/translations/quorvel_%1.ts")
                 .arg(english ? TranslatedLanguages().value(0) : language));
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
    return {};
  }
  QSet<QString> texts;
  QXmlStreamReader xml(&file);
  bool numerus = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("message")) {
      numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
      continue;
    }
    const bool wanted = english ? name == QLatin1String("source")
                                : name == QLatin1String("numerusform") ||
                                      (name == QLatin1String("translation") && !numerus);
    if (!wanted) continue;
    const QString text = Shown(xml.readElementText());
    texts.insert(text);
    static const QRegularExpression key(QStringLiteral(R"(^(.+) \([^()]+\)$)"));
    if (const auto m = key.match(text); m.hasMatch()) texts.insert(m.captured(1));
    if (text.endsWith(QLatin1Char(':'))) texts.insert(text.chopped(1).trimmed());
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

void CheckHelpPage(const QString& html) {
  ASSERT_FALSE(html.isEmpty());
  QSet<QString> anchors;
  for (const auto& m : QRegularExpression(R"(<a\s+name="([^"]+)\")").globalMatch(html))
    anchors.insert(m.captured(1));
  for (const char* needed : {"howtousehelp", "howtoplay", "skilllevels", "wordlisteditor", "keys"})
    EXPECT_TRUE(anchors.contains(QString::fromLatin1(needed))) << needed;
  int links = 0;
  for (const auto& m : QRegularExpression(R"(href="#([^"]+)\")").globalMatch(html)) {
    ++links;
    EXPECT_TRUE(anchors.contains(m.captured(1)))
        << "link to missing #" << m.captured(1).toStdString();
  }
  EXPECT_GT(links, 0);
  EXPECT_TRUE(html.contains(QStringLiteral("<meta name=\"keywords\"")));
  // Everything the viewer shows is inside the one file.
  EXPECT_FALSE(html.contains(QRegularExpression(R"((src|href)="(https?:|file:|//))")));
}

}  // namespace

TEST(GeneratedFiles, EveryFileIsThereUnderItsExactName) {
  // entryList gives the names as stored, so a wrong case fails even where the
  // file system would forgive it.
  const QSet<QString> present = [] {
    const QStringList names = QDir(kBinDir).entryList(QDir::Files);
    return QSet<QString>(names.begin(), names.end());
  }();
  QStringList expected = {"WIN.WAV", "UHOH.WAV", "LOSE.WAV", "Quorvel.dat", "Quorvelhlp.html"};
  for (int stage = 0; stage <= 10; ++stage) expected << StageName(stage);
  for (const QString& language : ListLanguages())
    expected << QStringLiteral("Quorvel.%1.dat").arg(language);
  for (const auto& [page, language] : HelpPages()) expected << page;
  for (const QString& name : expected)
    EXPECT_TRUE(present.contains(name))
        << name.toStdString() << " missing from " << kBinDir.toStdString();
}

TEST(GeneratedFiles, GallowsPicturesAre24BitBitmapsAndEachStageAddsSomething) {
  QImage previous;
  for (int stage = 0; stage <= 10; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const QString path = QDir(kBinDir).filePath(StageName(stage));
    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(bytes, 2), static_cast<quint32>(bytes.size()));
    EXPECT_EQ(S32(bytes, 18), 267);
    EXPECT_EQ(std::abs(S32(bytes, 22)), 225);
    EXPECT_EQ(U16(bytes, 28), 24) << "bits per pixel";
    EXPECT_EQ(U32(bytes, 30), 0u) << "compression";

    QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(267, 225));
    image = image.convertToFormat(QImage::Format_RGB32);
    if (stage > 0) {
      // A piece the player can see, not a stray pixel.
      int changed = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.pixel(x, y) != previous.pixel(x, y)) ++changed;
      EXPECT_GT(changed, 40) << "stage looks like the one before";
    }
    previous = image;
  }
}

TEST(GeneratedFiles, SoundsAreShortAudible16BitPcmWithoutClicks) {
  for (const char* name : {"WIN.WAV", "UHOH.WAV", "LOSE.WAV"}) {
    SCOPED_TRACE(name);
    const QByteArray w = ReadAll(QDir(kBinDir).filePath(name));
    ASSERT_GE(w.size(), 44);
    EXPECT_EQ(w.mid(0, 4), QByteArray("RIFF"));
    EXPECT_EQ(U32(w, 4), static_cast<quint32>(w.size() - 8));
    EXPECT_EQ(w.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(U32(w, 16), 16u);
    EXPECT_EQ(U16(w, 20), 1) << "PCM";
    EXPECT_EQ(U16(w, 22), 1) << "mono";
    const quint32 rate = U32(w, 24);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(U32(w, 28), rate * 2) << "byte rate";
    EXPECT_EQ(U16(w, 32), 2) << "block align";
    EXPECT_EQ(U16(w, 34), 16) << "bits per sample";
    ASSERT_EQ(w.mid(36, 4), QByteArray("data"));
    const quint32 dataBytes = U32(w, 40);
    ASSERT_EQ(dataBytes, static_cast<quint32>(w.size() - 44));
    ASSERT_EQ(dataBytes % 2, 0u);

    const int count = static_cast<int>(dataBytes / 2);
    const double seconds = static_cast<double>(count) / rate;
    EXPECT_GE(seconds, 0.4);
    EXPECT_LE(seconds, 1.5);
    int peak = 0;
    for (int i = 0; i < count; ++i)
      peak = std::max(
          peak, std::abs(static_cast<int>(qFromLittleEndian<qint16>(w.constData() + 44 + 2 * i))));
    EXPECT_GT(peak, 8000) << "too quiet to hear";
    // Starting or stopping away from zero is heard as a click.
    const auto sample = [&](int i) {
      return qFromLittleEndian<qint16>(w.constData() + 44 + 2 * i);
    };
    EXPECT_LT(std::abs(sample(0)), 100);
    EXPECT_LT(std::abs(sample(count - 1)), 100);
  }
}

TEST(GeneratedFiles, SharpCopiesShowTheSamePictureAtTwiceTheSize) {
  for (int stage = 0; stage <= 10; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const QString name = StageName(stage);
    const QString sharpName =
        name.left(name.lastIndexOf('.')) + "@2x" + name.mid(name.lastIndexOf('.'));
    const QImage plain(QDir(kBinDir).filePath(name));
    const QImage sharp(QDir(kBinDir).filePath(sharpName));
    ASSERT_FALSE(sharp.isNull()) << sharpName.toStdString();
    ASSERT_EQ(sharp.size(), QSize(534, 450));
    // Scaled down, the sharp copy must match its picture almost everywhere:
    // a shifted, cropped or wrong-stage drawing does not.
    const QImage down = sharp.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    const QImage ref = plain.convertToFormat(QImage::Format_RGB32);
    qint64 diff = 0;
    for (int y = 0; y < ref.height(); ++y)
      for (int x = 0; x < ref.width(); ++x) {
        const QRgb a = ref.pixel(x, y), b = down.pixel(x, y);
        diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                std::abs(qBlue(a) - qBlue(b));
      }
    EXPECT_LT(static_cast<double>(diff) / (ref.width() * ref.height() * 3), 6.0);
  }
}

TEST(GeneratedFiles, WordFileHoldsTheWordListRecordByRecord) {
  // The shipped copy: the one in bin/ belongs to whoever plays in the build tree.
  const QByteArray dat = ReadAll(QStringLiteral(QUORVEL_SHIPPED_WORDS));
  const QList<QByteArray> words = SourceWords();
  ASSERT_FALSE(words.isEmpty());
  ASSERT_EQ(dat.size() % 15, 0);
  ASSERT_EQ(dat.size() / 15, words.size());
  const QRegularExpression letters(QStringLiteral("^[A-Za-z]{4,14}$"));
  for (int i = 0; i < words.size(); ++i) {
    const QByteArray record = dat.mid(15 * i, 15);
    const int length = static_cast<unsigned char>(record[0]);
    ASSERT_LE(length, 14) << "record " << i;
    const QByteArray decoded = record.mid(1, length);
    EXPECT_EQ(decoded, words[i]) << "record " << i;
    EXPECT_TRUE(letters.match(QString::fromLatin1(decoded)).hasMatch()) << decoded.constData();
    EXPECT_EQ(record.mid(1 + length), QByteArray(14 - length, '\0')) << "record " << i;
  }
}

TEST(GeneratedFiles, EveryHelpPageHasTheSectionsAndNoBrokenLinks) {
  for (const auto& [page, language] : HelpPages()) {
    SCOPED_TRACE(page.toStdString());
    CheckHelpPage(QString::fromUtf8(ReadAll(QDir(kBinDir).filePath(page))));
  }
}

// A page quotes the menus, buttons and messages as the game shows them in the
// page's language; the page marks each quotation with class="ui", a menu's
// path with " > " between its items.
TEST(GeneratedFiles, EveryHelpPageQuotesTheGameInItsLanguage) {
  static const QRegularExpression quoted(QStringLiteral(R"(<(b|span|td) class="ui">(.*?)</\1>)"),
                                         QRegularExpression::DotMatchesEverythingOption);
  for (const auto& [page, language] : HelpPages()) {
    SCOPED_TRACE(page.toStdString());
    const QSet<QString> texts = GameTexts(language);
    const QString html = QString::fromUtf8(ReadAll(QDir(kBinDir).filePath(page)));
    int quotations = 0;
    for (const auto& m : quoted.globalMatch(html)) {
      const QString shown = Shown(QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText());
      for (const QString& item : shown.split(QStringLiteral(" > "))) {
        ++quotations;
        EXPECT_TRUE(texts.contains(item))
            << "\"" << item.toStdString() << "\" is no text of the game in "
            << language.toStdString();
      }
    }
    // A page without marks would pass whatever it says.
    EXPECT_GE(quotations, 30);
  }
}

TEST(GeneratedFiles, EachLanguagesListHoldsItsWordsInWindows1252) {
  const QStringList languages = ListLanguages();
  for (const char* shipped : {"de", "fr", "es"})
    EXPECT_TRUE(languages.contains(QLatin1String(shipped))) << shipped;
  const QString english = QStringLiteral(QUORVEL_SHIPPED_WORDS);
  for (const QString& language : languages) {
    SCOPED_TRACE(language.toStdString());
    const QByteArray dat = ReadAll(english.chopped(3) + language + QStringLiteral(".dat"));
    const QList<QByteArray> words = SourceWords(QStringLiteral("words.%1.txt").arg(language));
    ASSERT_EQ(dat.size() % 15, 0);
    ASSERT_EQ(dat.size() / 15, words.size());
    int accented = 0;
    for (int i = 0; i < words.size(); ++i) {
      const QByteArray record = dat.mid(15 * i, 15);
      const int length = static_cast<unsigned char>(record[0]);
      ASSERT_LE(length, 14) << "record " << i;
      const std::string stored = record.mid(1, length).toStdString();
      EXPECT_EQ(AnsiToUtf8(stored), words[i].toStdString()) << "record " << i;
      // The game shows the word in capitals and matches a guess of either
      // case: every letter needs a capital in Windows-1252 (German writes ß
      // as ss in capitals, and so does its list).
      EXPECT_EQ(AnsiToUtf8(AnsiUpperCase(stored)),
                QString::fromUtf8(words[i]).toUpper().toStdString());
      if (std::any_of(stored.begin(), stored.end(), [](char c) { return c & 0x80; })) ++accented;
    }
    EXPECT_GE(words.size(), 250);
    EXPECT_GT(accented, 0) << "a list in this language without one accented letter";
  }
}
