#pragma once
// The main window: the gallows, the letter slots, the guess box and button,
// the wrong-guess list, the status bar and both menus.

#include <array>
#include <vector>

#include "game/gallows.h"
#include "platform/controls/forms.h"

class TLabel;
class TListBox;
class TEdit;
class TBitBtn;
class TPanel;
class TImage;
class TStatusBar;
class TMainMenu;
class TPopupMenu;
class TMenuItem;
class TSizer;
struct GuessResult;

class TForm1 : public TForm {
  QV_DECLARE_CLASS(TForm1)
  explicit TForm1(TOwner owner);
  ~TForm1() override;

  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TListBox* lstboxLetters = nullptr;
  TEdit* edtChar = nullptr;
  TBitBtn* bitGuess = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* lblChar1 = nullptr;
  TLabel* lblChar2 = nullptr;
  TLabel* lblChar3 = nullptr;
  TLabel* lblChar4 = nullptr;
  TLabel* lblChar5 = nullptr;
  TLabel* lblChar6 = nullptr;
  TLabel* lblChar7 = nullptr;
  TLabel* lblChar8 = nullptr;
  TLabel* lblChar9 = nullptr;
  TLabel* lblChar10 = nullptr;
  TLabel* lblChar11 = nullptr;
  TLabel* lblChar12 = nullptr;
  TLabel* lblChar13 = nullptr;
  TLabel* lblChar14 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TSizer* Sizer1 = nullptr;

  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* NewGame1 = nullptr;
  TMenuItem* AddWordstoList1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* Options1 = nullptr;
  TMenuItem* SkillLevel1 = nullptr;
  TMenuItem* N10Guesses1 = nullptr;
  TMenuItem* N8Guesses1 = nullptr;
  TMenuItem* N6Guesses1 = nullptr;
  TMenuItem* N4Guesses1 = nullptr;
  TMenuItem* IgnoreAccents1 = nullptr;
  TMenuItem* StatusBar2 = nullptr;
  TMenuItem* About1 = nullptr;
  TMenuItem* Contents1 = nullptr;
  TMenuItem* Index1 = nullptr;
  TMenuItem* HowtoUseHelp1 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* About2 = nullptr;

  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* NewGame2 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* SkillLevel2 = nullptr;
  TMenuItem* N10Guesses2 = nullptr;
  TMenuItem* N8Guesses2 = nullptr;
  TMenuItem* N6Guesses2 = nullptr;
  TMenuItem* N4Guesses2 = nullptr;

  std::array<TLabel*, 14> Slots() const;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void NewGame1Click(TObject* Sender);
  void bitGuessClick(TObject* Sender);
  void AddWordstoList1Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void N10Guesses1Click(TObject* Sender);
  void N8Guesses1Click(TObject* Sender);
  void N6Guesses1Click(TObject* Sender);
  void N4Guesses1Click(TObject* Sender);
  void IgnoreAccents1Click(TObject* Sender);
  void StatusBar2Click(TObject* Sender);
  void Contents1Click(TObject* Sender);
  void Index1Click(TObject* Sender);
  void HowtoUseHelp1Click(TObject* Sender);
  void About2Click(TObject* Sender);
  void AppMini(TObject* Sender);
  void AppRestore(TObject* Sender);
  // The program is ended from outside (a signal, the session, the display):
  // saves what closing would, the editor's word as its Exit would, without
  // asking.
  void AppEndSession(TObject* Sender);
  // Copies the application's current hint into the status bar.
  void ShowHint(TObject* Sender);
  using TControl::ShowHint;

  void Loaded() override;

 private:
  // The game's start-up and shutdown around it: the settings, the word file,
  // the first game.
  void StartUp();
  void ShutDown();
  // The New Game command: the next word, then a fresh game for it.
  void NewGame();
  // Prepares the game and the window for the word in the word buffer.
  void SetupGame();
  // The Guess button: the game judges the letter in the guess box, the window
  // shows what came of it.
  void EvaluateGuess();
  // Shows, sounds and announces, in order; a picture that cannot be loaded
  // ends the rest.
  void PlayCues(const std::vector<Cue>& cues);
  // Names the word display and the gallows picture with the game's readouts.
  void UpdateReadouts();
  void SelectSkillLevel(SkillLevel level);
  // The level's item checked in both menus, the others unchecked.
  void ShowSkillLevel();
  void AssignPictures();
  bool appHandlersInstalled_ = false;
  bool hintHandlerInstalled_ = false;
};

extern TForm1* Form1;
