// The game ended from outside while it runs: what is saved, and that nobody
// is asked.
#include <QTimer>
#include <cstdio>

#include "game/game_window.h"
#include "ui/addword.h"
#include "ui/editor_driver.h"

namespace {

class EndingTest : public GameWindowTest {
 protected:
  void StartAll(const std::vector<std::string>& words) {
    Start(words);
    MakeEditor();
  }
  void MakeEditor() {
    editor.reset(new TfrmAddWord(nullptr));
    frmAddWord = editor.get();
    raw = editor.get();
  }
  void TearDown() override {
    editor.reset();
    frmAddWord = nullptr;
    GameWindowTest::TearDown();
  }
  std::string Path() const { return dir.File("Quorvel.dat"); }
  std::vector<std::string> FileWords() const { return Words(ReadWordFile(Path())); }

  EditorPtr editor;
  TfrmAddWord* raw = nullptr;
  EditorDriver player{raw};
};

TEST_F(EndingTest, AnEndFromOutsideSavesThePlaceAndTheEditorsTypedWordWithoutAsking) {
  struct Case {
    const char* name;
    bool editorOpen;
    const char* typed;  // over record 0 in the editor; nullptr types nothing
    std::vector<std::string> file;
  };
  const Case cases[] = {
      {"game only", false, nullptr, {"ant", "bee", "cat", "dog"}},
      {"editor showing its word", true, nullptr, {"ant", "bee", "cat", "dog"}},
      {"editor with a word typed", true, "Quokka", {"Quokka", "bee", "cat", "dog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedApplication ownApp;
    WriteSetting("RecKey", "0");  // a first run each time
    StartAll({"ant", "bee", "cat", "dog"});
    Click(form->NewGame1);
    ASSERT_EQ(Game.Round.GameWord(), "CAT");
    // New Game keeps the place as it goes.
    EXPECT_EQ(ReadSetting("RecKey"), "2");
    dialogs.Clear();

    const auto end = [] { Application->EndSession(143, "SIGTERM received"); };
    if (c.editorOpen) {
      QTimer::singleShot(0, [&] {
        if (c.typed) player.Type(c.typed);
        end();
      });
      Click(form->AddWordstoList1);
      EXPECT_FALSE(raw->Showing());
    } else {
      end();
    }
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitStatus(), 143);
    EXPECT_EQ(ReadSetting("RecKey"), "2");
    EXPECT_EQ(FileWords(), c.file);
    // Nobody was asked anything, not even whether to exit.
    EXPECT_TRUE(BoxTexts().empty());
    // Once the end has begun, a box is written out, not shown.
    MessageDlg("Are you sure you want to exit?", mtConfirmation, mbYesNo, 0);
    EXPECT_TRUE(dialogs.Boxes().empty());
    editor.reset();
    form.reset();
  }
  // Another application object asks again.
  EXPECT_FALSE(DialogsUnattended());
}

}  // namespace
