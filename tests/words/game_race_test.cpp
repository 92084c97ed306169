// The game and its editor in this process against quorvel-words in another,
// raced at the moment that matters: the tool holds the word file's lock
// after its read and stops just before it renames the new list into place.
// Whatever the order, nothing the editor reported saved is lost, and the
// game plays on from the new list.
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

#include "game/game_window.h"
#include "ui/editor_driver.h"
#include "words/tool_process.h"

namespace {

class GameAgainstToolTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    ASSERT_TRUE(QFile::exists(kTool)) << kTool.toStdString();
    // The game gives up on a held file quickly here; how long it waits is
    // not what these tests look at.
    previousWait_ = TRecFile::SetLockWait(std::chrono::milliseconds(50));
  }
  void TearDown() override {
    editor.reset();
    GameWindowTest::TearDown();
    TRecFile::SetLockWait(previousWait_);
  }

  QString WordPath() const { return QString::fromStdString(dir.File("Quorvel.dat")); }
  QString List(const char* name, const QByteArray& text) {
    const QString path = QString::fromStdString(dir.File(name));
    Put(path, text);
    return path;
  }
  // The game over these words, and the editor beside it as the program makes them.
  void StartAll(const std::vector<std::string>& words) {
    WriteWordFile(dir.File("Quorvel.dat"), words);
    StartWithFiles();
    editor.reset(new TfrmAddWord(nullptr));
    frmAddWord = editor.get();
    raw = editor.get();
  }
  std::vector<std::string> WordsInFile() const {
    return Words(ReadWordFile(dir.File("Quorvel.dat")));
  }
  std::string Shown() const { return raw->edtAddWord->Text() + " #" + raw->Label2->Caption(); }
  std::string InUse(bool writing) const {
    return "File \"" + dir.File("Quorvel.dat") + "\" is in use by another program" +
           (writing ? ", so nothing was written" : "") + "; try again when it has finished";
  }
  // F2, as the player presses it.
  void PressF2() {
    QApplication::setActiveWindow(form->Peer()->window());  // shortcuts need it
    form->edtChar->SetFocus();
    QTest::keyClick(form->edtChar->Peer(), Qt::Key_F2);
  }

  EditorPtr editor;
  TfrmAddWord* raw = nullptr;
  EditorDriver player{raw};

 private:
  std::chrono::milliseconds previousWait_{};
};

TEST_F(GameAgainstToolTest, ASaveDuringAnImportLandsInTheNewListOrIsRefusedAloud) {
  StartAll({"ant", "bee", "cat"});
  const QString more = List("more.txt", "yak\n");
  std::unique_ptr<RunningTool> import;
  std::vector<std::string> shown;
  player.ShowModal({// Saved before the import reads the list: the import carries it over.
                    [&] {
                      player.Type("early");
                      player.Click(raw->tbSave);
                      player.Click(raw->tbNext);
                      import = std::make_unique<RunningTool>(
                          QStringList{"import", more, "-o", WordPath()}, true);
                      ASSERT_TRUE(import->WaitForPause()) << import->Err().toStdString();
                    },
                    // Saved while the import holds the list: refused aloud.
                    [&] {
                      player.Type("during");
                      player.Click(raw->tbSave);
                      shown.push_back(Shown());
                      import->Continue();
                      ASSERT_EQ(import->Finish(), 0) << import->Err().toStdString();
                    },
                    // Saved again over the record shown from the old list:
                    // refused, and the record shown from the new one.
                    [&] {
                      player.Click(raw->tbSave);
                      shown.push_back(Shown());
                    },
                    // Typed again, it lands in the new list.
                    [&] {
                      player.Type("during");
                      player.Click(raw->tbSave);
                      shown.push_back(Shown());
                    },
                    [&] { player.CloseBox(); }});
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{InUse(true), ListReloadedText}));
  EXPECT_EQ(shown, (std::vector<std::string>{"during #1", "bee #1", "during #1"}));
  EXPECT_EQ(WordsInFile(), (std::vector<std::string>{"early", "during", "cat", "yak"}));
}

TEST_F(GameAgainstToolTest, NewGameAfterAnImportPlaysFromTheNewList) {
  StartAll({"ant", "bee", "cat"});
  ASSERT_EQ(Game.Round.GameWord(), "BEE");  // a first run plays record 1
  const QString other = List("other.txt", "gnu\nhen\nibis\njay\n");
  {
    // While the import holds the list, New Game says so and the game stays.
    RunningTool import({"import", other, "--replace", "-o", WordPath()}, true);
    ASSERT_TRUE(import.WaitForPause()) << import.Err().toStdString();
    PressF2();
    EXPECT_EQ(Game.Round.GameWord(), "BEE");
    import.Continue();
    ASSERT_EQ(import.Finish(), 0) << import.Err().toStdString();
  }
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{InUse(false)});
  dialogs.Clear();
  // The word position moved on as a failed New Game leaves it (2); the next
  // New Game reads record 3 of the new list, and then wraps within it.
  PressF2();
  EXPECT_EQ(Game.Round.GameWord(), "JAY");
  PressF2();
  EXPECT_EQ(Game.Round.GameWord(), "GNU");
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(WordsInFile(), (std::vector<std::string>{"gnu", "hen", "ibis", "jay"}));
}

TEST_F(GameAgainstToolTest, ExitDuringOrAfterAnImportClosesTheEditorAndWritesNothing) {
  const QString other = List("other.txt", "gnu\nhen\nibis\njay\n");
  struct Case {
    const char* name;
    bool importDone;  // before Exit; otherwise it holds the list meanwhile
    std::string says;
  };
  const Case cases[] = {
      {"after the import", true, ListChangedNotSavedText},
      {"while the import holds the list", false, InUse(true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedApplication ownApp;
    StartAll({"ant", "bee", "cat"});
    std::unique_ptr<RunningTool> import;
    const int result =
        player.ShowModal({[&] {
                            player.Click(raw->tbNext);
                            player.Type("zebra");
                            import = std::make_unique<RunningTool>(
                                QStringList{"import", other, "--replace", "-o", WordPath()}, true);
                            ASSERT_TRUE(import->WaitForPause());
                            if (!c.importDone) return;
                            import->Continue();
                            ASSERT_EQ(import->Finish(), 0);
                          },
                          [&] { player.Click(raw->tbExit); }});
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(raw->Showing());
    if (!c.importDone) {
      import->Continue();
      ASSERT_EQ(import->Finish(), 0) << import->Err().toStdString();
    }
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.says});
    EXPECT_EQ(WordsInFile(), (std::vector<std::string>{"gnu", "hen", "ibis", "jay"}));
    editor.reset();
    form.reset();
    dialogs.Clear();
  }
}

// Another program cuts the list to one record while the editor shows record
// 5: neither Save nor New may fill records 1 to 4 with empty words. A word
// added with New goes to the end of the list as it is now.
TEST_F(GameAgainstToolTest, AListShortenedUnderTheEditorGetsNoHoles) {
  StartAll({"ant", "bee", "cat", "dog", "eel", "fox", "gnu"});
  std::string first, shown;
  player.ShowModal({[&] {
                      for (int i = 0; i < 5; ++i) player.Click(raw->tbNext);
                      first = Shown();
                    },
                    [&] {
                      ASSERT_EQ(QProcess::execute("truncate", {"-s", "15", WordPath()}), 0);
                      player.Type("lostedit");
                      player.Click(raw->tbSave);
                      player.Click(raw->tbNew);
                      player.Type("newword");
                      player.Click(raw->tbSave);
                      shown = Shown();
                    },
                    [&] { player.CloseBox(); }});
  EXPECT_EQ(first, "fox #5");
  EXPECT_EQ(shown, "newword #1");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File \"" + dir.File("Quorvel.dat") +
                                                 "\" was shortened by another program: record 5 "
                                                 "now lies past its end, so nothing was written"});
  EXPECT_EQ(WordsInFile(), (std::vector<std::string>{"ant", "newword"}));
  const ToolRun check = Tool({"check", WordPath()});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
}

// A word added with New beside an import: New writes nothing, so a Save
// refused while the import holds the list leaves no blank record in the list
// the import read, nor in the one it puts in place; saved again, or saved
// after the import, the word goes to the end of the new list.
TEST_F(GameAgainstToolTest, ANewWordBesideAnImportLeavesNoBlankRecord) {
  struct Case {
    const char* name;
    bool saveWhileHeld;  // the Save meets the import's lock and is refused
    bool saveAgain;      // afterwards: Save again, or the close box
    std::vector<std::string> boxes;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"refused, saved again", true, true, {InUse(false)}, {"ant", "bee", "cat", "yak", "gnu"}},
      {"refused, then closed", true, false, {InUse(false)}, {"ant", "bee", "cat", "yak"}},
      {"saved after the import", false, true, {}, {"ant", "bee", "cat", "yak", "gnu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAll({"ant", "bee", "cat"});
    const QString more = List("more.txt", "yak\n");
    std::unique_ptr<RunningTool> import;
    std::string shown;
    player.ShowModal({[&] {
                        player.Click(raw->tbNew);
                        player.Type("gnu");
                        import = std::make_unique<RunningTool>(
                            QStringList{"import", more, "-o", WordPath()}, true);
                        ASSERT_TRUE(import->WaitForPause()) << import->Err().toStdString();
                        if (c.saveWhileHeld) player.Click(raw->tbSave);
                        import->Continue();
                        ASSERT_EQ(import->Finish(), 0) << import->Err().toStdString();
                      },
                      [&] {
                        if (!c.saveAgain) return;
                        player.Click(raw->tbSave);
                        shown = Shown();
                      },
                      [&] { player.CloseBox(); }});
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(WordsInFile(), c.words);
    if (c.saveAgain) {
      EXPECT_EQ(shown, "gnu #4");
    }
    const ToolRun check = Tool({"check", WordPath()});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    editor.reset();
    form.reset();
    dialogs.Clear();
  }
}

// Words added in the editor (Ctrl+N, the word, Ctrl+S) while three loops of
// quorvel-words import into the same list, each run replacing it. Each Save
// lands or is refused aloud, and whatever the timing no blank record is
// left. QUORVEL_SOAK_ROUNDS sets how many words are added (25 here).
TEST_F(GameAgainstToolTest, NewWordsBesideThreeImportLoopsLeaveNoBlankRecord) {
  StartAll({"ant", "bee", "cat"});
  const int rounds = qEnvironmentVariableIsSet("QUORVEL_SOAK_ROUNDS")
                         ? qEnvironmentVariableIntValue("QUORVEL_SOAK_ROUNDS")
                         : 25;
  const QString stop = QString::fromStdString(dir.File("stop"));
  std::vector<std::unique_ptr<QProcess>> loops;
  for (int l = 0; l < 3; ++l) {
    auto loop = std::make_unique<QProcess>();
    loop->start("sh", {"-c",
                       "i=0; while [ ! -e \"$3\" ]; do i=$((i+1)); echo \"imp$1x$i\" > \"$4\"; "
                       "\"$0\" import \"$4\" -o \"$2\" >/dev/null 2>&1; done",
                       kTool, QString::number(l), WordPath(), stop,
                       QString::fromStdString(dir.File("loop" + std::to_string(l) + ".txt"))});
    ASSERT_TRUE(loop->waitForStarted());
    loops.push_back(std::move(loop));
  }
  int refused = 0;
  std::vector<std::string> saved;
  player.ShowModal({[&] {
                      QWidget* edit = raw->edtAddWord->Peer();
                      for (int r = 0; r < rounds; ++r) {
                        std::string word = "ed";
                        for (int n = r; n > 0 || word.size() == 2; n /= 26)
                          word += static_cast<char>('a' + n % 26);
                        size_t boxes = dialogs.Boxes().size();
                        QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
                        // A New that met the lock has moved on without going to the end.
                        if (dialogs.Boxes().size() > boxes) continue;
                        player.Type(word);
                        boxes = dialogs.Boxes().size();
                        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
                        if (dialogs.Boxes().size() > boxes)
                          ++refused;
                        else
                          saved.push_back(word);
                      }
                    },
                    [&] { player.CloseBox(); }});
  Put(stop, "");
  for (auto& loop : loops) ASSERT_TRUE(loop->waitForFinished(60000));
  const std::vector<std::string> words = WordsInFile();
  for (const std::string& w : saved) EXPECT_EQ(std::count(words.begin(), words.end(), w), 1) << w;
  std::cout << rounds << " rounds: " << saved.size() << " saved, " << refused << " refused; "
            << words.size() << " words in the list\n";
  const ToolRun check = Tool({"check", WordPath()});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
}

}  // namespace
