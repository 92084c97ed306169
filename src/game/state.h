#pragma once
// The game as the program holds it: the word list and the cursor shared with
// the word list editor, the game in play, and the settings kept between runs.
// One instance, so that the two windows share it and it can be put back to a
// fresh start at once.

#include <memory>
#include <optional>

#include "game/guess.h"
#include "game/wordfile.h"

class TRegIniFile;

constexpr const char* SettingsKey = "Software\\Brannix\\Quorvel";
constexpr const char* SettingsSection = "MainForm";

struct GameState {
  GameState();
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  WordList Words;
  GameRound Round;
  // Open from start-up to shutdown; null outside that.
  std::unique_ptr<TRegIniFile> Settings;

  // Start-up, first half: opens the settings and reads the saved word
  // position. Returns whether the status bar was saved shown or hidden;
  // nothing for any other value, which leaves the bar as the layout has it.
  std::optional<bool> OpenSettings();
  // Start-up, second half: opens or creates the word file and reads up to the
  // saved word. True when there is none, or it is blank, and New Game must
  // find the first word to play.
  bool OpenSavedWord();
  // A fresh game for the word in the buffer.
  void SetupGame() { Round.SetupGame(Words.WordBufferText()); }
  // Whether a plain letter finds its accented forms, with the folds of the
  // player's language (chosen as the interface's translation is); kept in
  // the settings, on unless the player turned it off.
  bool AccentsIgnored() const { return Round.Folding().Folds(); }
  void IgnoreAccents(bool ignored);
  // Raises the settings' error when the "IgnoreAccents" value cannot be written.
  void SaveIgnoreAccents();
  // Raises the settings' error when the "StatusBar" value cannot be written.
  void SaveStatusBar(bool shown);
  // Raises the settings' error when the position cannot be written.
  void SaveWordPosition();
  // Writes the position as SaveWordPosition does, at once, so that an end
  // nobody closes (a crash, a lost display) leaves the place saved. Quiet:
  // a failure is reported by the close.
  void SavePlace() noexcept;
  void CloseSettings();

  // Back to the state of a fresh start: the word file closed, the settings
  // let go, every value as at start-up.
  void Reset();
};

extern GameState Game;
