#include "ui/form1.h"

#include "game/readout.h"
#include "game/state.h"
#include "platform/controls/buttons.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/programdir.h"
#include "platform/core/registry.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"
#include "platform/services/dialogs.h"
#include "platform/services/help.h"
#include "platform/services/sound.h"
#include "sizer/sizer.h"
#include "ui/about.h"
#include "ui/addword.h"
#include "ui/artwork.h"
#include "ui/classes.h"

TForm1* Form1 = nullptr;

namespace {
// How far one wheel step moves the window.
constexpr int kWheelStep = 5;
// What an unrevealed slot shows: with the slot's underlined font, a blank line.
const char* const kHiddenSlot = "  ";
}  // namespace

TClass TForm1::StaticClass() {
  static const TClassInfo info = TClassBuilder<TForm1>("TForm1", TForm::StaticClass()).Build();
  return &info;
}

TForm1::TForm1(TOwner owner) : TForm(owner) {
  PublishField("Image1", &Image1);
  PublishField("Label1", &Label1);
  PublishField("lstboxLetters", &lstboxLetters);
  PublishField("edtChar", &edtChar);
  PublishField("bitGuess", &bitGuess);
  PublishField("Panel1", &Panel1);
  PublishField("lblChar1", &lblChar1);
  PublishField("lblChar2", &lblChar2);
  PublishField("lblChar3", &lblChar3);
  PublishField("lblChar4", &lblChar4);
  PublishField("lblChar5", &lblChar5);
  PublishField("lblChar6", &lblChar6);
  PublishField("lblChar7", &lblChar7);
  PublishField("lblChar8", &lblChar8);
  PublishField("lblChar9", &lblChar9);
  PublishField("lblChar10", &lblChar10);
  PublishField("lblChar11", &lblChar11);
  PublishField("lblChar12", &lblChar12);
  PublishField("lblChar13", &lblChar13);
  PublishField("lblChar14", &lblChar14);
  PublishField("StatusBar1", &StatusBar1);
  PublishField("Sizer1", &Sizer1);
  PublishField("MainMenu1", &MainMenu1);
  PublishField("File1", &File1);
  PublishField("NewGame1", &NewGame1);
  PublishField("AddWordstoList1", &AddWordstoList1);
  PublishField("N1", &N1);
  PublishField("Exit1", &Exit1);
  PublishField("Options1", &Options1);
  PublishField("SkillLevel1", &SkillLevel1);
  PublishField("N10Guesses1", &N10Guesses1);
  PublishField("N8Guesses1", &N8Guesses1);
  PublishField("N6Guesses1", &N6Guesses1);
  PublishField("N4Guesses1", &N4Guesses1);
  PublishField("IgnoreAccents1", &IgnoreAccents1);
  PublishField("StatusBar2", &StatusBar2);
  PublishField("About1", &About1);
  PublishField("Contents1", &Contents1);
  PublishField("Index1", &Index1);
  PublishField("HowtoUseHelp1", &HowtoUseHelp1);
  PublishField("N3", &N3);
  PublishField("About2", &About2);
  PublishField("PopupMenu1", &PopupMenu1);
  PublishField("NewGame2", &NewGame2);
  PublishField("N2", &N2);
  PublishField("SkillLevel2", &SkillLevel2);
  PublishField("N10Guesses2", &N10Guesses2);
  PublishField("N8Guesses2", &N8Guesses2);
  PublishField("N6Guesses2", &N6Guesses2);
  PublishField("N4Guesses2", &N4Guesses2);

  auto notify = [this](void (TForm1::*handler)(TObject*)) {
    return TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); });
  };
  PublishMethod("FormCreate", notify(&TForm1::FormCreate));
  PublishMethod("FormClose", TCloseEvent([this](TObject* s, TCloseAction& a) { FormClose(s, a); }));
  PublishMethod("FormCloseQuery",
                TCloseQueryEvent([this](TObject* s, bool& c) { FormCloseQuery(s, c); }));
  PublishMethod("FormMouseWheelDown",
                TMouseWheelUpDownEvent([this](TObject* s, TShiftState sh, TPoint p, bool& h) {
                  FormMouseWheelDown(s, sh, p, h);
                }));
  PublishMethod("FormMouseWheelUp",
                TMouseWheelUpDownEvent([this](TObject* s, TShiftState sh, TPoint p, bool& h) {
                  FormMouseWheelUp(s, sh, p, h);
                }));
  PublishMethod("NewGame1Click", notify(&TForm1::NewGame1Click));
  PublishMethod("bitGuessClick", notify(&TForm1::bitGuessClick));
  PublishMethod("AddWordstoList1Click", notify(&TForm1::AddWordstoList1Click));
  PublishMethod("Exit1Click", notify(&TForm1::Exit1Click));
  PublishMethod("N10Guesses1Click", notify(&TForm1::N10Guesses1Click));
  PublishMethod("N8Guesses1Click", notify(&TForm1::N8Guesses1Click));
  PublishMethod("N6Guesses1Click", notify(&TForm1::N6Guesses1Click));
  PublishMethod("N4Guesses1Click", notify(&TForm1::N4Guesses1Click));
  PublishMethod("IgnoreAccents1Click", notify(&TForm1::IgnoreAccents1Click));
  PublishMethod("StatusBar2Click", notify(&TForm1::StatusBar2Click));
  PublishMethod("Contents1Click", notify(&TForm1::Contents1Click));
  PublishMethod("Index1Click", notify(&TForm1::Index1Click));
  PublishMethod("HowtoUseHelp1Click", notify(&TForm1::HowtoUseHelp1Click));
  PublishMethod("About2Click", notify(&TForm1::About2Click));

  RegisterProgramClasses();

  InitializeForm("Form1.layout");
}

TForm1::~TForm1() {
  // The application outlives this window; its events must not call back here.
  if (Application) {
    if (appHandlersInstalled_) {
      Application->OnMinimize = nullptr;
      Application->OnRestore = nullptr;
      Application->OnEndSession = nullptr;
    }
    if (hintHandlerInstalled_) Application->OnHint = nullptr;
  }
  if (Form1 == this) Form1 = nullptr;
}

std::array<TLabel*, 14> TForm1::Slots() const {
  return {lblChar1, lblChar2, lblChar3,  lblChar4,  lblChar5,  lblChar6,  lblChar7,
          lblChar8, lblChar9, lblChar10, lblChar11, lblChar12, lblChar13, lblChar14};
}

void TForm1::Loaded() {
  TForm::Loaded();
  AssignPictures();
  ShowSkillLevel();
  // The slots read as one word, not as fourteen separate letters.
  Panel1->SetAccessibleSummary(true);
}

void TForm1::AssignPictures() {
  Icon()->SetImage(ProgramIconImage());
  NewGame1->Bitmap()->SetImage(BlankPageImage());
  NewGame2->Bitmap()->SetImage(BlankPageImage());
  AddWordstoList1->Bitmap()->SetImage(OpenBookImage());
  Contents1->Bitmap()->SetImage(HelpPointerImage());
  // Its master keeps it sharp however far the window is enlarged; it is
  // drawn the first time it is needed: never at the design size on a
  // standard screen.
  bitGuess->Glyph()->SetImage(QuestionMarkGlyph(),
                              [] { return QuestionMarkGlyphAt(kGlyphMasterScale); });
  // A letter the word file cannot hold could never match: refused as typed.
  edtChar->SetCharFilter(AnsiHasChar);
}

void TForm1::FormCreate(TObject*) {
  Application->OnMinimize = [this](TObject* s) { AppMini(s); };
  Application->OnRestore = [this](TObject* s) { AppRestore(s); };
  Application->OnEndSession = [this](TObject* s) { AppEndSession(s); };
  appHandlersInstalled_ = true;
  StartUp();
  Application->OnHint = [this](TObject* s) { ShowHint(s); };
  hintHandlerInstalled_ = true;
}

void TForm1::FormClose(TObject*, TCloseAction&) {
  ShutDown();
}

void TForm1::StartUp() {
  if (const std::optional<bool> shown = Game.OpenSettings()) {
    StatusBar1->SetVisible(*shown);
    StatusBar2->SetChecked(*shown);
  }
  IgnoreAccents1->SetChecked(Game.AccentsIgnored());
  const bool newGame = Game.OpenSavedWord();
  // A list whose last word is cut short still plays; the player is told once
  // what is wrong and how to mend it. (With no whole word, New Game says so.)
  if (const std::string damaged = Game.Words.DamagedWordFileText();
      !damaged.empty() && FileSize(Game.Words.WordFile) > 0)
    MessageDlg(damaged, mtWarning, {mbOK}, 0);
  if (newGame) NewGame();
  SetupGame();
}

void TForm1::ShutDown() {
  try {
    Game.SaveWordPosition();
  } catch (const ERegistryException& e) {
    // The player asked to quit and must be able to: say once what is lost,
    // then end all the same.
    if (Application)
      Application->ShowException(ERegistryException(
          e.Message() + ".\n\n" +
          Translate("Game", "The word position could not be saved; Quorvel closes without it.")));
  }
  Game.CloseSettings();
  if (Application) Application->Terminate();
}

void TForm1::NewGame() {
  Game.Words.AdvanceToNextWord();
  SetupGame();
}

void TForm1::SetupGame() {
  Game.SetupGame();
  const int length = Game.Round.WordLength();
  const std::array<TLabel*, 14> labels = Slots();
  // Each slot shown or hidden once: a slot past the word is never shown on
  // its way to being hidden, which cost every new game 14 show/hide round
  // trips through the window system.
  for (int k = 0; k < SlotCount; ++k) labels[k]->SetVisible(k < length);
  lstboxLetters->Items()->Clear();
  Image1->Picture()->LoadFromFile(GallowsPicturePath(0));
  for (TLabel* slot : labels) slot->SetCaption(kHiddenSlot);
  UpdateReadouts();
  Panel1->Announce(NewWordAnnouncement(Game.Round));
}

void TForm1::EvaluateGuess() {
  // Judged as the word file's bytes; the controls show UTF-8.
  const std::string guess = Utf8ToAnsi(edtChar->Text());
  const std::string upper = AnsiUpperCase(guess);
  const GuessResult result = Game.Round.EvaluateGuess(guess);
  switch (result.verdict) {
    case Verdict::Repeated:
      MessageBeep(0);
      MessageDlg(Translate("Game", "You have already picked this letter"), mtError, {mbOK}, 0);
      edtChar->SetFocus();
      Panel1->Announce(GuessAnnouncement(Game.Round, AnsiToUtf8(upper), GuessNews::AlreadyPicked));
      return;
    case Verdict::Over:
      MessageBeep(0);
      MessageDlg(Translate("Game", "This game is over Press F2 for a new game"), mtError, {mbOK},
                 0);
      return;
    case Verdict::Right: {
      const std::array<TLabel*, 14> labels = Slots();
      for (int k : result.revealed) labels[k]->SetCaption(AnsiToUtf8(Game.Round.WordLetter(k)));
      edtChar->SetFocus();
      UpdateReadouts();
      break;
    }
    case Verdict::Wrong:
      lstboxLetters->Items()->Add(AnsiToUtf8(Game.Round.WrongGuesses().back()));
      edtChar->SetFocus();
      UpdateReadouts();
      break;
    case Verdict::Nothing:
      break;
  }
  PlayCues(result.cues);
  // After the boxes: heard once the window has the focus back.
  if (result.verdict == Verdict::Right || result.verdict == Verdict::Wrong) {
    const GuessNews news = result.verdict == Verdict::Wrong ? GuessNews::Wrong
                           : result.again                   ? GuessNews::RightAgain
                                                            : GuessNews::Right;
    Panel1->Announce(GuessAnnouncement(Game.Round, AnsiToUtf8(upper), news));
  }
}

void TForm1::PlayCues(const std::vector<Cue>& cues) {
  for (const Cue& cue : cues) {
    switch (cue.kind) {
      case Cue::Stage:
        // Loaded from its file every time; a missing picture ends this miss here.
        Image1->Picture()->LoadFromFile(GallowsPicturePath(cue.stage));
        break;
      case Cue::Sound:
        PlaySoundA(DataFile(cue.sound).c_str(), nullptr, SND_ASYNC);
        break;
      case Cue::Won:
        MessageDlg(Translate("Game", "Hey you just won"), mtInformation, {mbOK}, 0);
        break;
      case Cue::Lost:
        MessageDlg(Translate("Game", "Hey you just lost"), mtInformation, {mbOK}, 0);
        break;
    }
  }
}

void TForm1::UpdateReadouts() {
  Panel1->SetAccessibleName(WordReadout(Game.Round));
  Image1->SetAccessibleName(GallowsReadout(Game.Round));
}

void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = MessageDlg(Translate("Form1", "Are you sure you want to exit?"), mtConfirmation,
                        mbYesNo, 0) == mrYes;
}

void TForm1::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
  SetTop(Top() + kWheelStep);
}

void TForm1::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
  if (Top() > 1) SetTop(Top() - kWheelStep);
}

void TForm1::NewGame1Click(TObject*) {
  // The place is saved as it moves, failed or not, so that no way of ending
  // the program loses it.
  struct SaveAfter {
    ~SaveAfter() { Game.SavePlace(); }
  } saveAfter;
  NewGame();
}

void TForm1::AppEndSession(TObject*) {
  try {
    if (frmAddWord && frmAddWord->Visible()) frmAddWord->SaveBeforeTheEnd();
  } catch (const std::exception& e) {
    // Nobody can answer a box now: this goes to standard error.
    Application->ShowException(e);
  }
  ShutDown();
}

void TForm1::bitGuessClick(TObject*) {
  EvaluateGuess();
}

void TForm1::AddWordstoList1Click(TObject*) {
  frmAddWord->ShowModal();
}

void TForm1::Exit1Click(TObject*) {
  Close();
}

void TForm1::SelectSkillLevel(SkillLevel level) {
  Game.Round.SetLevel(level);
  ShowSkillLevel();
  UpdateReadouts();
}

void TForm1::ShowSkillLevel() {
  const SkillLevel level = Game.Round.Level();
  const std::pair<TMenuItem*, SkillLevel> items[] = {
      {N10Guesses1, SkillLevel::Ten}, {N8Guesses1, SkillLevel::Eight},
      {N6Guesses1, SkillLevel::Six},  {N4Guesses1, SkillLevel::Four},
      {N10Guesses2, SkillLevel::Ten}, {N8Guesses2, SkillLevel::Eight},
      {N6Guesses2, SkillLevel::Six},  {N4Guesses2, SkillLevel::Four}};
  for (const auto& [item, itemLevel] : items) item->SetChecked(itemLevel == level);
}

void TForm1::N10Guesses1Click(TObject*) {
  SelectSkillLevel(SkillLevel::Ten);
}

void TForm1::N8Guesses1Click(TObject*) {
  SelectSkillLevel(SkillLevel::Eight);
}

void TForm1::N6Guesses1Click(TObject*) {
  SelectSkillLevel(SkillLevel::Six);
}

void TForm1::N4Guesses1Click(TObject*) {
  SelectSkillLevel(SkillLevel::Four);
}

void TForm1::IgnoreAccents1Click(TObject*) {
  // From the next guess on; the screen changes before the write, as for the
  // status bar.
  Game.IgnoreAccents(!IgnoreAccents1->Checked());
  IgnoreAccents1->SetChecked(Game.AccentsIgnored());
  Game.SaveIgnoreAccents();
}

void TForm1::StatusBar2Click(TObject*) {
  // Follows the check mark, not the bar; the screen changes before the write.
  bool shown;
  if (StatusBar2->Checked()) {
    StatusBar2->SetChecked(false);
    StatusBar1->SetVisible(false);
    shown = false;
  } else {
    StatusBar1->SetVisible(true);
    StatusBar2->SetChecked(true);
    shown = true;
  }
  Game.SaveStatusBar(shown);
}

void TForm1::Contents1Click(TObject*) {
  Application->HelpCommand(HELP_CONTENTS, 0);
}

void TForm1::Index1Click(TObject*) {
  // An empty keyword opens the search with nothing filled in.
  static const char kNoKeyword[] = "";
  Application->HelpCommand(HELP_PARTIALKEY, reinterpret_cast<intptr_t>(kNoKeyword));
}

void TForm1::HowtoUseHelp1Click(TObject*) {
  Application->HelpCommand(HELP_HELPONHELP, 0);
}

void TForm1::About2Click(TObject*) {
  AboutBox->ShowModal();
}

void TForm1::AppMini(TObject*) {
  PlaySoundA("Minimize", nullptr, SND_ASYNC);
}

void TForm1::AppRestore(TObject*) {
  PlaySoundA("RestoreUp", nullptr, SND_ASYNC);
}

void TForm1::ShowHint(TObject*) {
  StatusBar1->Panels()->Items(0)->SetText(Application->Hint());
}
