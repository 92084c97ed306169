// The game ended from outside while it runs, and word lists it may only
// read: what is saved, and what is said.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QTimer>
#include <cstdio>

#include "game/game_window.h"
#include "ui/addword.h"
#include "ui/editor_driver.h"

namespace {

// Root reads and writes past permission bits; for as long as this lives, the
// test's thread is held to them like anyone else.
class HeldToFilePermissions {
 public:
  HeldToFilePermissions() {
    if (geteuid() != 0) return;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    const unsigned dropped = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    reduced[0].effective &= ~dropped;
    changed_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~HeldToFilePermissions() {
    if (changed_) syscall(SYS_capset, &header_, saved_);
  }
  HeldToFilePermissions(const HeldToFilePermissions&) = delete;
  HeldToFilePermissions& operator=(const HeldToFilePermissions&) = delete;
  // False where this process may still write a file without write permission.
  bool Holds() const { return geteuid() != 0 || changed_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool changed_ = false;
};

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

TEST_F(EndingTest, AReadOnlyListIsPlayedToAWinAndOnlyReadInTheEditor) {
  WriteWordFile(Path(), {"ant", "bee"});
  const std::vector<WordRecordBytes> before = ReadWordFile(Path());
  ASSERT_EQ(chmod(Path().c_str(), 0444), 0);
  HeldToFilePermissions held;
  if (!held.Holds()) GTEST_SKIP() << "this process writes past permission bits";

  StartWithFiles();
  MakeEditor();
  EXPECT_TRUE(BoxTexts().empty());
  ASSERT_EQ(Game.Round.GameWord(), "BEE");
  Guess("b");
  Guess("e");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(ShownWord(), "BEE");
  dialogs.Clear();

  bool readOnlyShown = false;
  std::string paged;
  player.ShowModal({[&] {
                      readOnlyShown = raw->edtAddWord->ReadOnly() && !raw->tbSave->Enabled() &&
                                      !raw->tbNew->Enabled() && !raw->tbDelete->Enabled();
                      player.Click(raw->tbNext);
                    },
                    [&] {
                      paged = raw->edtAddWord->Text();
                      // The keys of the commands that write do nothing either.
                      QTest::keyClick(raw->edtAddWord->Peer(), Qt::Key_S, Qt::ControlModifier);
                      QTest::keyClick(raw->edtAddWord->Peer(), Qt::Key_N, Qt::ControlModifier);
                      player.Click(raw->tbExit);
                    }});
  EXPECT_TRUE(readOnlyShown);
  EXPECT_EQ(paged, "bee");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find(Path()), std::string::npos) << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[0].find("cannot be changed"), std::string::npos) << BoxTexts()[0];
  // Said once: the next showing says nothing more.
  player.ShowModal({[&] { player.Click(raw->tbExit); }});
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(ReadWordFile(Path()), before);
  chmod(Path().c_str(), 0644);
}

}  // namespace
