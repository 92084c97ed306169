// The game ended from outside while it runs, word lists it may only read, and
// word lists too damaged to play: what is saved, what is said, and in whose
// words.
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
    const char* typed;  // over record 0; nullptr nothing, "" New, "+word" New and the word
    std::vector<std::string> file;
  };
  const Case cases[] = {
      {"game only", false, nullptr, {"ant", "bee", "cat", "dog"}},
      {"editor showing its word", true, nullptr, {"ant", "bee", "cat", "dog"}},
      {"editor with a word typed", true, "Quokka", {"Quokka", "bee", "cat", "dog"}},
      {"editor after New, nothing typed", true, "", {"ant", "bee", "cat", "dog"}},
      {"editor after New, a word typed", true, "+Quokka", {"ant", "bee", "cat", "dog", "Quokka"}},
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
        std::string typed = c.typed ? c.typed : "";
        if (c.typed && (typed.empty() || typed[0] == '+')) {
          // "+word" and "" press New first.
          player.Click(raw->tbNew);
          if (!typed.empty()) player.Type(typed.substr(1));
        } else if (c.typed) {
          player.Type(typed);
        }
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

TEST_F(EndingTest, AListWithoutAWholeWordIsNamedWithWhatToDo) {
  struct Case {
    const char* name;
    size_t bytes;         // of the file, cut from a list of three words
    const char* says;     // in the error box of start-up and of every New Game
    const char* warning;  // a box before the game, when the list still plays
  };
  const Case cases[] = {
      {"empty", 0, "holds no words", nullptr},
      {"cut to 7 bytes", 7, "too short to hold one word", nullptr},
      {"last word cut short", 2 * 15 + 5, nullptr, "quorvel-words check --in-place"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedApplication ownApp;
    WriteSetting("RecKey", "0");  // a first run each time
    WriteWordFile(Path(), {"ant", "bee", "cat"});
    ASSERT_EQ(truncate(Path().c_str(), static_cast<off_t>(c.bytes)), 0);
    StartWithFiles();
    Click(form->NewGame1);
    const std::vector<std::string> texts = BoxTexts();
    for (const std::string& text : texts) {
      EXPECT_EQ(text.find("-1"), std::string::npos) << text;
      EXPECT_EQ(text.find("negative"), std::string::npos) << text;
    }
    if (c.says) {
      ASSERT_EQ(texts.size(), 2u);
      for (const std::string& text : texts) {
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find(Path()), std::string::npos) << text;
      }
      EXPECT_EQ(Game.Words.WordPosition, -1);
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(dialogs.Boxes()[0].Kind, mtWarning);
      EXPECT_NE(texts[0].find(c.warning), std::string::npos) << texts[0];
      EXPECT_NE(texts[0].find(Path()), std::string::npos) << texts[0];
      // The whole words play: bee at start, then the wrap to ant.
      EXPECT_EQ(Game.Round.GameWord(), "ANT");
    }
    form.reset();
    dialogs.Clear();
  }
}

}  // namespace
