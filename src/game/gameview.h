#pragma once
// The main window's controls that the game rules read and write. The window
// fills this in after loading its layout and clears it when it goes away.

#include <array>

class TLabel;
class TListBox;
class TEdit;
class TImage;
class TMenuItem;
class TStatusBar;
class TControl;

struct GameControls {
  std::array<TLabel*, 14> Slots{};  // lblChar1 .. lblChar14
  TListBox* lstboxLetters = nullptr;
  TEdit* edtChar = nullptr;
  TImage* Image1 = nullptr;
  // Reads the word out as one text for a screen reader (the slots' panel).
  TControl* WordDisplay = nullptr;
  TMenuItem* NewGame1 = nullptr;
  TMenuItem* N10Guesses1 = nullptr;
  TMenuItem* N8Guesses1 = nullptr;
  TMenuItem* N6Guesses1 = nullptr;
  TMenuItem* N4Guesses1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TMenuItem* StatusBar2 = nullptr;
};

extern GameControls GameView;
