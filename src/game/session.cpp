#include "game/session.h"

#include "game/gameview.h"
#include "game/guess.h"
#include "game/wordfile.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/forms.h"
#include "platform/controls/menus.h"
#include "platform/core/registry.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"

void StartUp() {
  Settings = std::make_unique<TRegIniFile>(SettingsKey);
  WordPosition = Settings->ReadInteger(SettingsSection, "RecKey", 0);
  // Any other value leaves the bar as the layout has it.
  const int statusBar = Settings->ReadInteger(SettingsSection, "StatusBar", 1);
  if (statusBar == 1) {
    GameView.StatusBar1->SetVisible(true);
    GameView.StatusBar2->SetChecked(true);
  } else if (statusBar == 0) {
    GameView.StatusBar1->SetVisible(false);
    GameView.StatusBar2->SetChecked(false);
  }
  if (WordPosition >= WordPositionLimit) WordPosition = 1;
  // The program never saves less than -1; counting up from far below zero
  // would fail every New Game until it reached the file.
  if (WordPosition < -1) WordPosition = -1;
  OpenWordFile();
  LoadSavedWord(WordPosition);
  if (WordPosition < 1) NewGame();
  SetupGame();
}

void ShutDown() {
  try {
    if (Settings) Settings->WriteInteger(SettingsSection, "RecKey", WordPosition);
  } catch (const ERegistryException& e) {
    // The player asked to quit and must be able to: say once what is lost,
    // then end all the same.
    if (Application)
      Application->ShowException(ERegistryException(
          e.Message() + ".\n\n" +
          Translate("Game", "The word position could not be saved; Quorvel closes without it.")));
  }
  Settings.reset();
  if (Application) Application->Terminate();
}
