#pragma once
// Fixtures shared by every test program: a temporary program directory, a
// temporary settings location, and word files written and read byte by byte.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Frees a form (or any component) through Free(), which notifies while the
// whole object is still alive.
struct FormDeleter {
  template <class T>
  void operator()(T* f) const {
    f->Free();
  }
};
template <class T>
using FormPtr = std::unique_ptr<T, FormDeleter>;

class QWidget;

// One wheel rotation over `target` at `local`, delivered as the window system
// delivers it: spontaneous, so Qt hands it on to the parent widgets for as
// long as they ignore it. delta -120 is one notch towards the player.
void WheelFromWindowSystem(QWidget* target, QPoint local, int delta);

// Types text into `target` one character at a time. ASCII comes as key
// clicks; other characters, beyond the basic plane too, as the text of one
// key press each, the way an input method hands them over.
void TypeCharacters(QWidget* target, const std::string& utf8);

// A disc of the colour filling a side x side square, smoothed, on a
// see-through ground: a glyph whose blur or distortion shows.
QImage SmoothDisc(int side, const QColor& colour);

// An empty temporary directory that ProgramDir() points at while it lives.
class TempProgramDir {
 public:
  TempProgramDir();
  ~TempProgramDir();
  TempProgramDir(const TempProgramDir&) = delete;
  TempProgramDir& operator=(const TempProgramDir&) = delete;

  // The directory, ending in '/'.
  std::string Path() const;
  std::string File(const std::string& name) const { return Path() + name; }

  // Copies the generated pictures, sounds, word file and help document from
  // the build's bin folder; files the build has not made are skipped.
  // Returns the names copied.
  std::vector<std::string> CopyAssets();
  // Copies one of them; false when the build has not made it.
  bool CopyAsset(const std::string& name);

  // Every file name the game expects beside its executable.
  static const std::vector<std::string>& AssetNames();

 private:
  QTemporaryDir dir_;
  std::string previous_;
};

// Points the user's settings (QSettings, native format, user scope) at a
// temporary configuration directory while it lives, then back.
class TempSettings {
 public:
  TempSettings();
  ~TempSettings();
  TempSettings(const TempSettings&) = delete;
  TempSettings& operator=(const TempSettings&) = delete;

  // The configuration directory, without a trailing '/'.
  std::string Dir() const;
  // The game's settings file inside it.
  std::string GameSettingsFile() const { return Dir() + "/Brannix/Quorvel.conf"; }

 private:
  QTemporaryDir dir_;
  std::string previous_;
};

// An installed prefix of the program's own, in the build's install layout: an
// empty P/bin/ (P/games/) that ProgramDir() points at, the shipped data folder
// P/share/quorvel/ (P/share/games/quorvel/), and the player's data folder
// ($XDG_DATA_HOME) in a temporary place, all put back when it goes.
class TempInstall {
 public:
  TempInstall();
  ~TempInstall();
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;

  std::string BinDir() const;     // ends in '/'
  std::string SharedDir() const;  // P/share/quorvel/ or P/share/games/quorvel/
  std::string PlayerDir() const;  // $XDG_DATA_HOME/quorvel/ (not made yet)
  // Takes the write permission away from the whole prefix.
  void MakeReadOnly();

 private:
  QTemporaryDir dir_;
  std::string previousProgramDir_;
  QByteArray previousDataHome_;
  bool hadDataHome_;
};

// One word-file record: a length byte, then 14 character bytes.
using WordRecordBytes = std::array<uint8_t, 15>;

// The record for a word of at most 14 characters, zero-padded.
WordRecordBytes MakeWordRecord(const std::string& word);
void WriteWordFile(const std::string& path, const std::vector<std::string>& words);
void WriteWordRecords(const std::string& path, const std::vector<WordRecordBytes>& records);
// The file's raw records; a file that does not hold whole records fails the test.
std::vector<WordRecordBytes> ReadWordFile(const std::string& path);
// The words the records hold (length byte, clamped to 14, then the characters).
std::vector<std::string> Words(const std::vector<WordRecordBytes>& records);
