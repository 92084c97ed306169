#pragma once
// Start-up and shutdown of the game, and the settings kept between runs.

#include "game/state.h"

// Open from StartUp to ShutDown; null outside that.
inline std::unique_ptr<TRegIniFile>& Settings = Game.Settings;

constexpr const char* SettingsKey = "Software\\Brannix\\Quorvel";
constexpr const char* SettingsSection = "MainForm";

// Reads the settings, opens or creates the word file, positions the cursor
// on the saved word (or runs New Game when there is none) and prepares the
// game. The window installs its application handlers around it: the
// minimize/restore ones before, the hint one after (so a failure here leaves
// it out).
void StartUp();
// Saves the cursor, closes the settings and ends the program. A cursor that
// cannot be saved is reported, and the program ends all the same.
void ShutDown();
