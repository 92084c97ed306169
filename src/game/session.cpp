#include "game/state.h"

#include "game/folding.h"
#include "platform/core/registry.h"
#include "platform/core/translate.h"

std::optional<bool> GameState::OpenSettings() {
  Settings = std::make_unique<TRegIniFile>(SettingsKey);
  Words.WordPosition = Settings->ReadInteger(SettingsSection, "RecKey", 0);
  IgnoreAccents(Settings->ReadInteger(SettingsSection, "IgnoreAccents", 1) != 0);
  switch (Settings->ReadInteger(SettingsSection, "StatusBar", 1)) {
    case 1:
      return true;
    case 0:
      return false;
    default:
      return std::nullopt;
  }
}

bool GameState::OpenSavedWord() {
  int32_t& position = Words.WordPosition;
  if (position >= WordPositionLimit) position = 1;
  // The program never saves less than -1; counting up from far below zero
  // would fail every New Game until it reached the file.
  if (position < -1) position = -1;
  Words.OpenWordFile();
  Words.LoadSavedWord(position);
  if (position < 1) return true;
  // The saved place keeps its meaning; a blank record there is passed over
  // as New Game passes it, to the first word after it.
  if (!IsBlankWord(Words.WordBuffer)) return false;
  --position;
  return true;
}

void GameState::IgnoreAccents(bool ignored) {
  Round.SetFolding(ignored ? LetterFolding::ForLanguage(TranslationLanguage()) : LetterFolding());
}

void GameState::SaveIgnoreAccents() {
  if (Settings) Settings->WriteInteger(SettingsSection, "IgnoreAccents", AccentsIgnored() ? 1 : 0);
}

void GameState::SaveStatusBar(bool shown) {
  if (Settings) Settings->WriteInteger(SettingsSection, "StatusBar", shown ? 1 : 0);
}

void GameState::SaveWordPosition() {
  if (Settings) Settings->WriteInteger(SettingsSection, "RecKey", Words.WordPosition);
}

void GameState::SavePlace() noexcept {
  try {
    SaveWordPosition();
  } catch (...) {
  }
}

void GameState::CloseSettings() {
  Settings.reset();
}
