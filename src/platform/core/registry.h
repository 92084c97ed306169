#pragma once
// Settings kept between runs, under a key such as "Software\Maker\Program":
// the last two parts name the organisation and the application of a native
// QSettings store (the registry on Windows, ~/.config/Maker/Program.conf on
// Linux). Sections are sub-keys; integers are stored as decimal strings.

#include <memory>
#include <string>

class QSettings;

class TRegIniFile {
 public:
  explicit TRegIniFile(const std::string& key);
  ~TRegIniFile();
  TRegIniFile(const TRegIniFile&) = delete;
  TRegIniFile& operator=(const TRegIniFile&) = delete;

  // A missing value, or one that is not a number, reads as def.
  int ReadInteger(const std::string& section, const std::string& name, int def) const;
  std::string ReadString(const std::string& section, const std::string& name,
                         const std::string& def) const;
  // Stored at once; raises ERegistryException "Failed to create key <section>"
  // when the value cannot be stored.
  void WriteInteger(const std::string& section, const std::string& name, int value);
  void WriteString(const std::string& section, const std::string& name, const std::string& value);

  const std::string& Organization() const { return organization_; }
  const std::string& Application() const { return application_; }
  // Where the values are kept (the settings file on Linux).
  std::string FileName() const;

 private:
  std::unique_ptr<QSettings> Open() const;

  std::string organization_;
  std::string application_;
};
