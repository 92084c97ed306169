// A program linked without the Qt side runs its windows headless: the forms
// read their layouts and play, and no widget is ever made. The build links
// this program with every object of the layers below the Qt side and neither
// the Qt side nor Qt Widgets, so a call from one of them up into the Qt side
// is an undefined symbol here, not only a wrong include.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/identity.h"
#include "game/state.h"
#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/forms.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/programdir.h"
#include "platform/graphics/graphics.h"
#include "platform/services/dialogs.h"
#include "platform/services/sound.h"
#include "ui/addword.h"
#include "ui/classes.h"
#include "ui/form1.h"

namespace {

struct Freed {
  void operator()(TComponent* c) const { c->Free(); }
};

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const std::string path = dir_.path().toStdString() + "/";
    SetProgramDirOverride(path);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    for (int stage = 0; stage <= 10; ++stage) {
      TBitmap picture;
      picture.SetSize(stage + 1, 1);
      picture.SaveToFile(
          path + (stage == 0 ? "quorvel0.bmp" : "Quorvel" + std::to_string(stage) + ".Bmp"));
    }
    TRecFile words;
    AssignFile(words, path + "Quorvel.dat", sizeof(WordRecord));
    words.Create();
    for (const char* w : {"first", "ox"}) {
      WordRecord rec{};
      SetRecordText(rec, w);
      Write(words, &rec);
    }
    CloseFile(words);
    Game.Reset();
  }
  void TearDown() override {
    Game.Reset();
    SetProgramDirOverride("");
  }

  QTemporaryDir dir_;
  TestDialogResponder dialogs_;
  SoundRecorder sounds_;
};

TEST_F(HeadlessTest, TheMainWindowPlaysAGameWithoutAWidget) {
  std::unique_ptr<TForm1, Freed> form(new TForm1(nullptr));
  form->FormCreate(form.get());
  EXPECT_EQ(form->Caption(), "Quorvel");
  EXPECT_EQ(form->Slots().size(), 14u);
  EXPECT_EQ(Game.Round.GameWord(), "OX");  // a first run plays record 1

  for (const char* letter : {"z", "o", "x"}) {
    form->edtChar->SetText(letter);
    form->bitGuess->Click();
  }
  EXPECT_EQ(form->lblChar1->Caption(), "O");
  EXPECT_EQ(form->lblChar2->Caption(), "X");
  EXPECT_FALSE(form->lblChar3->Visible());
  EXPECT_EQ(form->lstboxLetters->Items()->Items(), std::vector<std::string>{"Z"});
  EXPECT_EQ(form->Image1->Picture()->Width(), 2);  // stage 1
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].Text, "Hey you just won");
  EXPECT_EQ(sounds_.Played().size(), 1u);

  std::unique_ptr<TfrmAddWord, Freed> editor(new TfrmAddWord(nullptr));
  editor->FormActivate(editor.get());
  EXPECT_EQ(editor->edtAddWord->Text(), "first");
  for (TControl* c : {static_cast<TControl*>(form.get()), static_cast<TControl*>(form->bitGuess),
                      static_cast<TControl*>(editor.get())})
    EXPECT_FALSE(c->PeerAllocated()) << c->Name();
}

}  // namespace

int main(int argc, char** argv) {
  InstallQuorvelIdentity();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts and pictures, no widgets
  EnsureApplication();
  Application->Initialize(argc, argv);
  RegisterProgramClasses();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
