/*
 * Turns a registry-style key into a native QSettings store and reads and writes "section/name"
 * values in it. The constructor keeps the key's last two parts, and every read or write then opens
 * its own store from them. Writes are flushed at once and raise ERegistryException on an access
 * error. Integers pass through decimal strings.
 */
#include "platform/core/registry.h"

#include <QSettings>
#include <vector>

#include "platform/core/qstring_p.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"

namespace {

// Both '\\' and '/' separate parts and empty parts are dropped, so "Software\\Maker\\Program" and
// "/Maker//Program/" both end in Maker, Program.
std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : key) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

QString ValueKey(const std::string& section, const std::string& name) {
  return Q(section) + QLatin1Char('/') + Q(name);
}

}  // namespace

TRegIniFile::TRegIniFile(const std::string& key) {
  const std::vector<std::string> parts = SplitKey(key);
  // A one-part key leaves the organisation empty, and an empty key leaves both names empty.
  if (!parts.empty()) application_ = parts.back();
  if (parts.size() >= 2) organization_ = parts[parts.size() - 2];
}

TRegIniFile::~TRegIniFile() = default;

// A fresh store object for each call: QSettings keeps its first error for
// good, and each write must be judged on its own. Qt shares the parsed file
// between instances, so this costs little.
std::unique_ptr<QSettings> TRegIniFile::Open() const {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     Q(organization_), Q(application_));
}

std::string TRegIniFile::FileName() const {
  return Open()->fileName().toStdString();
}

std::string TRegIniFile::ReadString(const std::string& section, const std::string& name,
                                    const std::string& def) const {
  const QVariant v = Open()->value(ValueKey(section, name));
  if (!v.isValid()) return def;
  return v.toString().toStdString();
}

int TRegIniFile::ReadInteger(const std::string& section, const std::string& name, int def) const {
  const QVariant v = Open()->value(ValueKey(section, name));
  if (!v.isValid()) return def;
  return StrToIntDef(v.toString().toStdString(), def);
}

void TRegIniFile::WriteString(const std::string& section, const std::string& name,
                              const std::string& value) {
  std::unique_ptr<QSettings> s = Open();
  s->setValue(ValueKey(section, name), Q(value));
  // The flush comes before the status check, so a failed write to disk is reported by this call
  // rather than later.
  s->sync();
  if (s->status() == QSettings::AccessError)
    throw ERegistryException(Translate("Settings", "Failed to create key ") + section);
}

void TRegIniFile::WriteInteger(const std::string& section, const std::string& name, int value) {
  WriteString(section, name, IntToStr(value));
}
