#include "game/state.h"

#include "platform/core/registry.h"

GameState Game;

GameState::GameState() = default;
GameState::~GameState() = default;

void GameState::Reset() {
  if (WordFile.IsOpen()) WordFile.Close();
  WordBuffer = WordRecord{};
  WordPosition = 0;
  WordFilePath.clear();
  EditorPosition = 0;
  GameWord.clear();
  WordLength = 0;
  WordLetters = {};
  MissCount = 0;
  GuessHit = false;
  RevealedCount = 0;
  Settings.reset();
}
