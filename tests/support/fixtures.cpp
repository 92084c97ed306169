/*
 * Implements the test helpers declared beside it, in three groups. Input helpers hand wheel and
 * key events to widgets as the window system or an input method would. RAII guards point the
 * program directory, the user-scope settings path, or an install prefix together with
 * XDG_DATA_HOME at temporary folders. Word-file helpers write and read raw 15-byte records. Each
 * guard saves the previous value in its member initializer before its body changes anything, so a
 * guard whose constructor throws leaves everything as it was, and its destructor puts that saved
 * value back.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSettings>
#include <QSpontaneKeyEvent>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/programdir.h"

// The install layout the build is configured with: bin/ and share/quorvel/,
// or games/ and share/games/quorvel/ as the Debian package has it.
#ifndef QUORVEL_INSTALL_BINDIR_REL
#define QUORVEL_INSTALL_BINDIR_REL "bin"
#endif
#ifndef QUORVEL_INSTALL_DATADIR_REL
#define QUORVEL_INSTALL_DATADIR_REL "share/quorvel"
#endif

namespace {

// Turns a UTF-8 std::string into a QString; every std::string path handed to Qt below goes through
// it.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Both are relative to the temporary prefix root, e.g. prefix/bin and prefix/share/quorvel in the
// default layout; the macros must be plain string literals for this concatenation to compile.
const char* const kTempInstallBin = "prefix/" QUORVEL_INSTALL_BINDIR_REL;
const char* const kTempInstallData = "prefix/" QUORVEL_INSTALL_DATADIR_REL;

// Every folder of a TempInstall from the data and program folders up to the
// prefix itself.
QStringList TempInstallFolders() {
  QStringList folders;
  // Each pass drops the last path component while a '/' remains, deepest first:
  // "prefix/share/quorvel" adds itself and then "prefix/share", and "prefix/bin" adds itself; a
  // folder the two share, such as "prefix/share" in a games layout, is listed once.
  for (QString path : {QString(kTempInstallData), QString(kTempInstallBin)})
    for (; path.contains(QLatin1Char('/')); path = path.section(QLatin1Char('/'), 0, -2))
      if (!folders.contains(path)) folders << path;
  // "prefix" has no '/', so the loop above never adds it.
  folders << QStringLiteral("prefix");
  return folders;
}

// Where user-scope settings go now; Qt offers no getter, so the fixtures keep
// it. It starts at Qt's own default.
std::string& CurrentSettingsDir() {
  // Initialised once, on the first call, from Qt's config location; PointSettingsAt overwrites it
  // from then on.
  static std::string dir =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
  return dir;
}

void PointSettingsAt(const std::string& dir) {
  CurrentSettingsDir() = dir;
  // Both formats are redirected so that a QSettings of either kind lands in the same directory.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Q(dir));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Q(dir));
}

}  // namespace

// The event carries the position both in target's coordinates and mapped to global ones, a
// vertical angle delta only, and no pixel delta.
void WheelFromWindowSystem(QWidget* target, QPoint local, int delta) {
  QWheelEvent e(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Qt passes ignored wheel events up to the parents only when they came
  // from the window system; one the program sends stays where it was sent.
  // (sendEvent would clear the mark, so straight to notify, as QTest does.)
  QSpontaneKeyEvent::setSpontaneous(&e);
  // notify's return value (whether someone accepted it) is not looked at; tests check its effect
  // instead.
  qApp->notify(target, &e);
}

void TypeCharacters(QWidget* target, const std::string& utf8) {
  // toUcs4 yields one value per character, so a character beyond the basic plane, two UTF-16 units
  // in a QString, still becomes a single key event.
  for (char32_t c : QString::fromStdString(utf8).toUcs4()) {
    // ASCII goes through keyClick with the char, letting QTest choose key and text; anything else
    // is Key_unknown with the character as its text, and fromUcs4 builds a surrogate pair where
    // one is needed.
    if (c < 0x80)
      QTest::keyClick(target, static_cast<char>(c));
    else
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                          Qt::NoModifier);
  }
}

// previous_ is captured before the override is set, so the destructor can restore whatever was in
// force, including another guard's directory.
TempProgramDir::TempProgramDir() : previous_(ProgramDirOverride()) {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary program directory");
  SetProgramDirOverride(Path());
}

TempProgramDir::~TempProgramDir() {
  SetProgramDirOverride(previous_);
}

std::string TempProgramDir::Path() const {
  // The trailing '/' lets File() join a name by plain concatenation.
  return dir_.path().toStdString() + "/";
}

const std::vector<std::string>& TempProgramDir::AssetNames() {
  // Built on first use and kept for the run; files are copied and looked up under exactly these
  // spellings.
  static const std::vector<std::string> names = {
      "quorvel0.bmp", "Quorvel1.Bmp", "Quorvel2.Bmp",  "Quorvel3.Bmp",
      "Quorvel4.Bmp", "Quorvel5.Bmp", "Quorvel6.Bmp",  "Quorvel7.Bmp",
      "Quorvel8.Bmp", "Quorvel9.Bmp", "Quorvel10.Bmp", "WIN.WAV",
      "UHOH.WAV",     "LOSE.WAV",     "Quorvel.dat",   "Quorvelhlp.html"};
  return names;
}

bool TempProgramDir::CopyAsset(const std::string& name) {
  // The word list as shipped: the one in bin/ is whatever the player made of it.
  const QString from = name == "Quorvel.dat" ? QStringLiteral(QUORVEL_SHIPPED_WORDS)
                                             : QStringLiteral(QUORVEL_BIN_DIR "/") + Q(name);
  const QString to = Q(File(name));
  // A missing source is not an error: CopyAssets uses the false to skip assets the build did not
  // produce.
  if (!QFile::exists(from)) return false;
  // QFile::copy does not overwrite an existing target, so any earlier copy is removed first.
  QFile::remove(to);
  if (!QFile::copy(from, to)) throw std::runtime_error("cannot copy " + name);
  // Copies keep the source's permissions; the game must be able to write them.
  QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
  return true;
}

// Names come back in AssetNames order, holding only those that were actually copied.
std::vector<std::string> TempProgramDir::CopyAssets() {
  std::vector<std::string> copied;
  for (const std::string& name : AssetNames())
    if (CopyAsset(name)) copied.push_back(name);
  return copied;
}

// previous_ is the directory the fixtures last recorded, which is Qt's default if no guard has run
// yet.
TempSettings::TempSettings() : previous_(CurrentSettingsDir()) {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary settings directory");
  PointSettingsAt(Dir());
}

TempSettings::~TempSettings() {
  PointSettingsAt(previous_);
}

std::string TempSettings::Dir() const {
  return dir_.path().toStdString();
}

TempInstall::TempInstall()
    : previousProgramDir_(ProgramDirOverride()),
      previousDataHome_(qgetenv("XDG_DATA_HOME")),
      hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
  // mkpath creates every missing level, so the two calls build the whole bin and share trees under
  // the temporary root.
  if (!dir_.isValid() || !QDir(dir_.path()).mkpath(kTempInstallBin) ||
      !QDir(dir_.path()).mkpath(kTempInstallData))
    throw std::runtime_error("cannot create a temporary install prefix");
  // The data folder itself is not created here; PlayerDir() lies beneath it and is left for the
  // game to make.
  qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
  SetProgramDirOverride(BinDir());
}

TempInstall::~TempInstall() {
  // Give the write permission back, or the temporary folder stays behind.
  for (const QString& sub : TempInstallFolders())
    QFile::setPermissions(dir_.filePath(sub),
                          QFile::permissions(dir_.filePath(sub)) | QFile::WriteOwner);
  // Restored in reverse of the constructor's steps.
  SetProgramDirOverride(previousProgramDir_);
  // hadDataHome_ tells "unset" apart from "set to empty", which qgetenv alone reports the same
  // way.
  if (hadDataHome_)
    qputenv("XDG_DATA_HOME", previousDataHome_);
  else
    qunsetenv("XDG_DATA_HOME");
}

std::string TempInstall::BinDir() const {
  return dir_.filePath(kTempInstallBin).toStdString() + "/";
}

std::string TempInstall::SharedDir() const {
  return dir_.filePath(kTempInstallData).toStdString() + "/";
}

std::string TempInstall::PlayerDir() const {
  return dir_.filePath("data/quorvel").toStdString() + "/";
}

// Owner, group and others keep read and execute on folders, so files can still be found and opened
// but nothing can be created, renamed or removed.
void TempInstall::MakeReadOnly() {
  const QFileDevice::Permissions readOnly =
      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther;
  // Files directly in the shared folder become readable by owner and group only; write bits are
  // dropped.
  for (const QString& name : QDir(Q(SharedDir())).entryList(QDir::Files))
    QFile::setPermissions(Q(SharedDir()) + name, QFile::ReadOwner | QFile::ReadGroup);
  for (const QString& sub : TempInstallFolders())
    QFile::setPermissions(dir_.filePath(sub), readOnly | QFile::ExeGroup | QFile::ExeOther);
}

// Throws before building anything for words over 14 bytes; the length counts bytes, not
// characters.
WordRecordBytes MakeWordRecord(const std::string& word) {
  if (word.size() > 14) throw std::invalid_argument("word longer than 14 characters: " + word);
  // Zero-initialised: "fox" becomes {3, 'f', 'o', 'x', 0, …, 0}, and an empty word gives an
  // all-zero record.
  WordRecordBytes rec{};
  rec[0] = static_cast<uint8_t>(word.size());
  for (size_t i = 0; i < word.size(); ++i) rec[i + 1] = static_cast<uint8_t>(word[i]);
  return rec;
}

void WriteWordRecords(const std::string& path, const std::vector<WordRecordBytes>& records) {
  // trunc so that an earlier, longer file leaves no records behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const WordRecordBytes& rec : records)
    out.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
  // Closing before the check makes a failed final flush count as a write failure too.
  out.close();
  if (!out) throw std::runtime_error("cannot write word file " + path);
}

void WriteWordFile(const std::string& path, const std::vector<std::string>& words) {
  std::vector<WordRecordBytes> records;
  for (const std::string& w : words) records.push_back(MakeWordRecord(w));
  WriteWordRecords(path, records);
}

std::vector<WordRecordBytes> ReadWordFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read word file " + path);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A non-fatal failure: the test goes on, and the integer division below drops the trailing
  // partial record, e.g. 32 bytes give 2 records and 2 ignored bytes.
  if (bytes.size() % 15 != 0) {
    ADD_FAILURE() << path << " is " << bytes.size() << " bytes, not whole 15-byte records";
  }
  std::vector<WordRecordBytes> records(bytes.size() / 15);
  for (size_t i = 0; i < records.size(); ++i)
    for (size_t j = 0; j < 15; ++j) records[i][j] = static_cast<uint8_t>(bytes[i * 15 + j]);
  return records;
}

std::vector<std::string> Words(const std::vector<WordRecordBytes>& records) {
  std::vector<std::string> words;
  for (const WordRecordBytes& rec : records) {
    // The length byte is clamped, so a byte of 20 still reads just the 14 character bytes; bytes
    // past the length are ignored, and zero bytes within it stay in the string.
    const size_t len = rec[0] > 14 ? 14 : rec[0];
    words.emplace_back(reinterpret_cast<const char*>(rec.data() + 1), len);
  }
  return words;
}

QImage SmoothDisc(int side, const QColor& colour) {
  // ARGB32 filled with transparent, with antialiasing on, so the edge pixels of the ellipse come
  // out partly transparent.
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRectF(0, 0, side, side));
  return image;
}
