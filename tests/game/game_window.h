#pragma once
// The real main window built from its layout, over a temporary program
// directory and settings, with every box, sound and help command recorded.
// Each stage picture is a tiny bitmap whose width is its stage number + 1, so
// the window's image tells which file was loaded last.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/guess.h"
#include "game/state.h"
#include "game/wordfile.h"
#include "platform/controls/buttons.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/forms_p.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/registry.h"
#include "platform/services/dialogs.h"
#include "platform/services/help.h"
#include "platform/services/sound.h"
#include "support/fixtures.h"
#include "ui/form1.h"

// A private application object for one test, so that a confirmed exit (which
// terminates the application) and the handlers the window installs stay here.
class ScopedApplication {
 public:
  ScopedApplication() : saved_(Application) {
    EnsureApplication();
    saved_ = Application;
    Application = nullptr;
    app_ = new TApplication(nullptr);
    app_->SetTitle("Quorvel");
  }
  ~ScopedApplication() {
    delete app_;
    Application = saved_;
  }
  ScopedApplication(const ScopedApplication&) = delete;
  ScopedApplication& operator=(const ScopedApplication&) = delete;

 private:
  TApplication* saved_;
  TApplication* app_;
};

// Sounds, pictures and boxes in the one order they happened.
class EventLog : public SoundRecorder {
 public:
  bool Play(const std::string& name, unsigned flags) override {
    const size_t slash = name.find_last_of('/');
    Events.push_back("sound " + (slash == std::string::npos ? name : name.substr(slash + 1)));
    return SoundRecorder::Play(name, flags);
  }
  std::vector<std::string> Events;
};

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int stage = 0; stage <= 10; ++stage) WriteStagePicture(stage);
    dialogs.OnShow = [this](const DialogRequest& r) { log.Events.push_back("box " + r.Text); };
  }

  void TearDown() override {
    form.reset();
    if (pretendScreen_) Screen->ClearScreenSizeOverride();
  }

  // A pretend screen until the end of the test, when the window has gone.
  void PretendScreen(int width, int height) {
    pretendScreen_ = true;
    Screen->SetScreenSizeOverride(width, height);
  }

  static std::string StageFile(int stage) {
    return stage == 0 ? "quorvel0.bmp" : "Quorvel" + std::to_string(stage) + ".Bmp";
  }
  void WriteStagePicture(int stage) {
    TBitmap bmp;
    bmp.SetSize(stage + 1, 1);
    bmp.SaveToFile(dir.File(StageFile(stage)));
  }

  void WriteSetting(const std::string& name, const std::string& value) {
    TRegIniFile("Software\\Brannix\\Quorvel").WriteString("MainForm", name, value);
  }
  std::string ReadSetting(const std::string& name) {
    return TRegIniFile("Software\\Brannix\\Quorvel").ReadString("MainForm", name, "<none>");
  }

  // Builds the window (which starts the game) over this word list.
  void Start(const std::vector<std::string>& words) {
    WriteWordFile(dir.File("Quorvel.dat"), words);
    StartWithFiles();
  }
  void StartWithFiles() {
    Game.Reset();
    form.reset(new TForm1(nullptr));
    TPicture* picture = form->Image1->Picture();
    TNotifyEvent repaint = picture->OnChange;
    picture->OnChange = [this, picture, repaint](TObject* s) {
      log.Events.push_back("picture " + std::to_string(picture->Width() - 1));
      if (repaint) repaint(s);
    };
  }

  // Types text into the guess box and presses Guess, as the event loop would.
  void Guess(const std::string& text) {
    form->edtChar->SetText(text);
    DispatchEvent([this] { form->bitGuess->Click(); });
  }
  void Click(TMenuItem* item) {
    DispatchEvent([item] { item->Click(); });
  }

  // The player minimizes the main window and restores it, through the
  // window system as the taskbar would.
  void MinimizeAndRestore() {
    if (!Application->MainForm()) TFormPrivate::FormCreated(form.get());
    QWidget* window = form->Peer()->window();
    window->showMinimized();
    QCoreApplication::processEvents();
    window->showNormal();
    QCoreApplication::processEvents();
  }

  std::string ShownWord() const {
    std::string s;
    for (TLabel* slot : form->Slots())
      if (slot->Visible()) s += slot->Caption() == "  " ? "_" : slot->Caption();
    return s;
  }
  int Stage() const { return form->Image1->Picture()->Width() - 1; }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const DialogRequest& r : dialogs.Boxes()) texts.push_back(r.Text);
    return texts;
  }
  std::vector<std::string> Listed() const { return form->lstboxLetters->Items()->Items(); }

  ScopedApplication app;
  TempProgramDir dir;
  TempSettings settings;
  TestDialogResponder dialogs;
  EventLog log;
  HelpRecorder help;
  FormPtr<TForm1> form;

 private:
  bool pretendScreen_ = false;
};
