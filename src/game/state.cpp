/*
 * The single shared game instance, and Reset back to start-up values.
 */
#include "game/state.h"

#include "platform/core/registry.h"

GameState Game;

GameState::GameState() = default;
GameState::~GameState() = default;

void GameState::Reset() {
  Words.Reset();
  Round = GameRound{};
  Settings.reset();
}
