#pragma once
// Everything the game shares between its rules, its windows and the word list
// editor, in one place so that it can be put back to a fresh start at once.
// The rest of the program reaches each part by its own name (WordFile,
// WordPosition, GameWord, ...), declared beside the code that owns it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/wordrecord.h"
#include "platform/core/recfile.h"

class TRegIniFile;

struct GameState {
  GameState();
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // The word file and the cursor over it, shared by the game and the editor.
  TRecFile WordFile;
  WordRecord WordBuffer{};   // zero-filled at start
  int32_t WordPosition = 0;  // record of the word in play; -1 while wrapping
  std::string WordFilePath;
  int32_t EditorPosition = 0;  // the record the word list editor shows

  // The game in play.
  std::string GameWord;  // upper-cased, at most 14 characters
  int8_t WordLength = 0;
  std::array<std::string, 14> WordLetters;
  uint8_t MissCount = 0;
  bool GuessHit = false;
  int32_t RevealedCount = 0;

  // Open from StartUp to ShutDown; null outside that.
  std::unique_ptr<TRegIniFile> Settings;

  // Back to the state of a fresh start: the word file closed, the settings
  // let go, every value as at start-up.
  void Reset();
};

extern GameState Game;
