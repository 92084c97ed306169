#include "platform/core/programdir.h"
#include "platform/core/identity.h"
#include "platform/core/qstring_p.h"
#include "platform/core/translate.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The data folder as seen from the executable's: the build sets it from the
// install layout; without it bin/ and share/ are siblings.
std::string DataFromBin() {
#ifdef QUORVEL_DATA_FROM_BIN
  return QUORVEL_DATA_FROM_BIN;
#else
  return "../share/" + ProgramIdentity().DataFolder;
#endif
}

const std::string& WordFileName() {
  return ProgramIdentity().WordFileName;
}

std::string& Override() {
  static std::string dir;
  return dir;
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string ExecutableDir() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0) return ".";
  buf.resize(static_cast<size_t>(n));
  const size_t slash = buf.rfind('/');
  return slash == std::string::npos ? "." : buf.substr(0, slash);
}

std::string InstalledDataDir() {
  return WithSlash(QDir::cleanPath(Q(ProgramDir() + DataFromBin())).toStdString());
}

// A language code as the shipped lists are named: two or three lower-case
// letters, so that nothing from the environment reaches a path.
bool IsListLanguage(const std::string& language) {
  if (language.size() < 2 || language.size() > 3) return false;
  for (char c : language)
    if (c < 'a' || c > 'z') return false;
  return true;
}

// The player's languages in Qt's order of preference (LANGUAGE, then LC_ALL,
// LC_MESSAGES or LANG), as lower-case codes without territory: "fr-CA" is
// "fr", "C" is "c". The interface's translations are chosen in this order.
std::string PlayerDataDir() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return WithSlash(QDir(base).filePath(Q(ProgramIdentity().DataFolder)).toStdString());
}

}  // namespace

std::string ProgramDir() {
  if (!Override().empty()) return WithSlash(Override());
  return WithSlash(ExecutableDir());
}

void SetProgramDirOverride(const std::string& dir) {
  Override() = dir;
}

const std::string& ProgramDirOverride() {
  return Override();
}

bool RunsInstalled() {
  // A folder holding either the word file or the first picture is a
  // self-contained copy, even beside an installed prefix.
  const std::string own = ProgramDir();
  if (QFileInfo::exists(Q(own + WordFileName())) ||
      QFileInfo::exists(Q(own + ProgramIdentity().SampleDataFile)))
    return false;
  return QFileInfo(Q(InstalledDataDir())).isDir();
}

std::string DataDir() {
  return RunsInstalled() ? InstalledDataDir() : ProgramDir();
}

std::string DataFile(const std::string& name) {
  return DataDir() + name;
}

std::string ShippedWordFile() {
  return DataFile(WordFileName());
}

std::string LanguageWordFile(const std::string& wordFile, const std::string& language) {
  const size_t slash = wordFile.rfind('/');
  const size_t dot = wordFile.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && dot != 0 && (slash == std::string::npos || dot > slash + 1);
  if (!hasExtension) return wordFile + "." + language;
  return wordFile.substr(0, dot) + "." + language + wordFile.substr(dot);
}

std::string ShippedEnglishWordFile() {
  // The default list under its own name too: in a folder holding its own data
  // the default one is the player's word file, and a first run there must not
  // copy it onto itself.
  const std::string english = LanguageWordFile(ShippedWordFile(), "en");
  return QFileInfo(Q(english)).isFile() ? english : ShippedWordFile();
}

std::string ShippedWordFileFor(const std::vector<std::string>& languages) {
  const std::string english = ShippedEnglishWordFile();
  for (const std::string& language : languages) {
    if (IsSourceLanguage(language)) return english;
    if (!IsListLanguage(language)) continue;
    const std::string list = LanguageWordFile(ShippedWordFile(), language);
    if (QFileInfo(Q(list)).isFile()) return list;
  }
  return english;
}

std::string WordFileLocation() {
  return (RunsInstalled() ? PlayerDataDir() : ProgramDir()) + WordFileName();
}

std::string PrepareWordFile() {
  const std::string target = WordFileLocation();
  if (QFileInfo::exists(Q(target))) return target;
  const std::string source = ShippedWordFileFor(PlayerLanguages());
  // A folder holding its own data whose word file is gone, with neither the
  // player's language's list nor the English one beside it: the game's own
  // open makes a new one.
  if (source == target) return target;
  QFile shipped(Q(source));
  if (!shipped.open(QIODevice::ReadOnly)) return target;
  const QByteArray words = shipped.readAll();
  if (!QDir().mkpath(QFileInfo(Q(target)).absolutePath())) return target;
  // A new file (not a copy of the shipped one's read-only mode), whole or not
  // at all.
  QSaveFile copy(Q(target));
  if (copy.open(QIODevice::WriteOnly) && copy.write(words) == words.size()) copy.commit();
  return target;
}
