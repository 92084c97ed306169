// Faults made from outside while the game and the editor run: the word file
// removed, replaced, truncated, unreadable or a directory; the settings file a
// directory; the disk full during an editor write; pictures and sounds that
// cannot be read. Each ends in an error box that names what failed (a sound
// stays silent, as a missing one does), the program runs on, and the file
// holds what the player last saved, or is untouched.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "game/game_window.h"
#include "ui/editor_driver.h"

namespace {

const std::vector<std::string> kWords = {"ant", "bee", "cat"};

std::string Bytes(const std::string& path) {
  if (QFileInfo(QString::fromStdString(path)).isDir()) return "<directory>";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RecordBytes(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    const WordRecordBytes r = MakeWordRecord(w);
    out.append(r.begin(), r.end());
  }
  return out;
}

bool IsEmptyDirectory(const std::string& path) {
  const QDir d(QString::fromStdString(path));
  return d.exists() && d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Until it goes out of scope, no file may grow past `bytes`: a write that
// crosses the limit is cut short and the next one fails, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

class FaultTest : public GameWindowTest {
 protected:
  void TearDown() override {
    editor.reset();
    GameWindowTest::TearDown();
  }
  std::string WordPath() const { return dir.File("Quorvel.dat"); }
  // The game over kWords, and the editor beside it as the program makes them.
  void StartAll() {
    WriteWordFile(WordPath(), kWords);
    StartWithFiles();
    editor.reset(new TfrmAddWord(nullptr));
    frmAddWord = editor.get();
    raw = editor.get();
  }
  // Error boxes among boxes [from, to) whose text names `file`.
  int ErrorsNaming(const std::string& file, size_t from = 0, size_t to = SIZE_MAX) const {
    int n = 0;
    for (size_t i = from; i < std::min(to, dialogs.Boxes().size()); ++i)
      if (dialogs.Boxes()[i].Kind == mtError &&
          dialogs.Boxes()[i].Text.find(file) != std::string::npos)
        ++n;
    return n;
  }
  // Presses Exit, and the close box if Exit could not close the editor.
  // True when Exit closed it.
  bool ExitOrCloseBox() {
    player.Click(raw->tbExit);
    if (raw->ModalResult() != mrNone) return true;
    player.CloseBox();
    return false;
  }

  // A word file the game cannot open, at start-up and when the editor
  // reopens it on showing: both report it, and the program goes on.
  void CheckUnopenableWordFile(const std::function<void()>& spoil,
                               const std::function<void()>& checkUntouched) {
    spoil();
    StartWithFiles();
    EXPECT_EQ(ErrorsNaming("Quorvel.dat"), 1) << testing::PrintToString(BoxTexts());
    for (TLabel* slot : form->Slots()) EXPECT_EQ(slot->Caption(), "  ");
    Click(form->NewGame1);  // the game goes on and says why it cannot play
    EXPECT_EQ(dialogs.Boxes().back().Kind, mtError);
    checkUntouched();
    form.reset();

    QFile::remove(QString::fromStdString(WordPath()));
    QDir().rmdir(QString::fromStdString(WordPath()));
    WriteSetting("RecKey", "0");  // forget the place the failed New Game kept
    ScopedApplication again;
    StartAll();
    ASSERT_EQ(Game.Round.GameWord(), "BEE");
    dialogs.Clear();
    spoil();
    bool openAfterFailure = false;
    player.ShowModal({[&] {
      openAfterFailure = raw->Showing();
      player.CloseBox();
    }});
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(ErrorsNaming("Quorvel.dat"), 1) << testing::PrintToString(BoxTexts());
    checkUntouched();
  }

  // Boxes as the player reads them: an error box naming the word file as
  // "<file error>", any other by its text.
  std::vector<std::string> Said(size_t from = 0) const {
    std::vector<std::string> said;
    for (size_t i = from; i < dialogs.Boxes().size(); ++i) {
      const DialogRequest& box = dialogs.Boxes()[i];
      said.push_back(box.Kind == mtError && box.Text.find("Quorvel.dat") != std::string::npos
                         ? "<file error>"
                         : box.Text);
    }
    return said;
  }

  // The editor shows record 1 when the file changes under it; the player
  // types a word, saves and exits, then starts a new game.
  struct WordFileChange {
    const char* name;
    std::function<void()> fault;
    std::vector<std::string> saveSays, exitSays, newGameSays;
    std::string shownAfterSave;
    std::function<void()> checkFile;
  };
  void ChangeWordFileUnderTheEditor(const WordFileChange& c) {
    SCOPED_TRACE(c.name);
    ScopedApplication ownApp;
    StartAll();
    ASSERT_EQ(Game.Round.GameWord(), "BEE");
    std::string shownBefore, shownAfterSave;
    bool openAfterSave = false, exitClosed = false;
    size_t boxesAfterSave = 0;
    player.ShowModal({[&] {
                        player.Click(raw->tbNext);
                        shownBefore = raw->edtAddWord->Text();
                      },
                      [&] {
                        c.fault();
                        player.Type("zebra");
                        player.Click(raw->tbSave);
                        openAfterSave = raw->Showing();
                        shownAfterSave = raw->edtAddWord->Text();
                        boxesAfterSave = dialogs.Boxes().size();
                      },
                      [&] { exitClosed = ExitOrCloseBox(); }});
    EXPECT_EQ(shownBefore, "bee");
    EXPECT_TRUE(openAfterSave);
    EXPECT_EQ(shownAfterSave, c.shownAfterSave);
    EXPECT_TRUE(exitClosed) << "Exit closes the editor whatever the file does";
    const size_t boxesAfterEditor = dialogs.Boxes().size();
    Click(form->NewGame1);
    const std::vector<std::string> all = Said();
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + boxesAfterSave), c.saveSays);
    EXPECT_EQ(
        std::vector<std::string>(all.begin() + boxesAfterSave, all.begin() + boxesAfterEditor),
        c.exitSays);
    EXPECT_EQ(Said(boxesAfterEditor), c.newGameSays);
    c.checkFile();
    form.reset();
    editor.reset();
    dialogs.Clear();
  }

  EditorPtr editor;
  TfrmAddWord* raw = nullptr;
  EditorDriver player{raw};
};

TEST_F(FaultTest, WordFileTruncatedWhileTheEditorShowsARecord) {
  // Cut inside record 1: the save rewrites that record whole, and paging,
  // Exit and New Game have nothing to report.
  ChangeWordFileUnderTheEditor({"truncated",
                                [&] { ASSERT_EQ(truncate(WordPath().c_str(), 15 + 7), 0); },
                                {},
                                {},
                                {},
                                "zebra",
                                [&] {
                                  EXPECT_EQ(Bytes(WordPath()), RecordBytes({"ant", "zebra"}));
                                }});
  // Cut before record 1 and what followed: nothing may stand in for the
  // records cut away.
  ChangeWordFileUnderTheEditor({"emptied",
                                [&] { ASSERT_EQ(truncate(WordPath().c_str(), 0), 0); },
                                {"<file error>"},
                                {"<file error>"},
                                {"<file error>"},  // names the list that holds no words
                                "zebra",
                                [&] { EXPECT_EQ(Bytes(WordPath()), ""); }});
}

TEST_F(FaultTest, WordFileRemovedOrReplacedWhileTheEditorShowsARecord) {
  const std::string path = WordPath();
  const std::string replacement = RecordBytes({"yak", "gnu"});
  const std::string reloaded =
      "The word list was changed outside the editor; the word shown has been reloaded.";
  const WordFileChange changes[] = {
      {"removed",
       [&] { ASSERT_TRUE(QFile::remove(QString::fromStdString(path))); },
       {"<file error>"},
       {"<file error>"},
       {"<file error>"},
       "zebra",
       [&] { EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))); }},
      // The save is refused and the new list's record 1 shown; Exit writes
      // that word back as it stands, and New Game plays on in the new list.
      {"replaced",
       [&] {
         const std::string other = dir.File("other.dat");
         std::ofstream(other, std::ios::binary) << replacement;
         ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
       },
       {reloaded},
       {},
       {},
       "gnu",
       [&] {
         EXPECT_EQ(Bytes(path), replacement);
         EXPECT_EQ(Game.Round.GameWord(), "YAK");
       }},
      {"a directory in its place",
       [&] {
         ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
         ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path)));
       },
       {"<file error>"},
       {"<file error>"},
       {"<file error>"},
       "zebra",
       [&] { EXPECT_TRUE(IsEmptyDirectory(path)); }},
  };
  for (const WordFileChange& c : changes) {
    ChangeWordFileUnderTheEditor(c);
    QDir().rmdir(QString::fromStdString(path));
  }
}

TEST_F(FaultTest, ADirectoryWhereTheWordFileShouldBe) {
  const std::string path = WordPath();
  CheckUnopenableWordFile(
      [&] {
        QFile::remove(QString::fromStdString(path));
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path)));
      },
      [&] { EXPECT_TRUE(IsEmptyDirectory(path)); });
}

// Permissions do not stop root, which CI runs as; the directory cases above
// cover the same paths there.
TEST_F(FaultTest, FilesWithoutReadPermission) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root, which reads and writes files whatever their permissions";
  const std::string path = WordPath();
  const std::string saved = RecordBytes(kWords);
  CheckUnopenableWordFile(
      [&] {
        WriteWordFile(path, kWords);
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
      },
      [&] {
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        EXPECT_EQ(Bytes(path), saved);
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
      });
  chmod(path.c_str(), 0644);

  // A stage picture that cannot be read is reported like a broken one.
  form.reset();
  editor.reset();
  dialogs.Clear();
  ASSERT_EQ(chmod(dir.File("Quorvel1.Bmp").c_str(), 0), 0);
  Start({"first", "zq"});
  Guess("a");
  EXPECT_EQ(ErrorsNaming("Quorvel1.Bmp"), 1) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(Game.Round.MissCount(), 1);
}

TEST_F(FaultTest, ADirectoryWhereTheSettingsFileShouldBe) {
  const std::string conf = settings.GameSettingsFile();
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(conf)));
  Start(kWords);
  EXPECT_EQ(Game.Round.GameWord(), "BEE");  // read as a first run
  EXPECT_TRUE(BoxTexts().empty());
  const bool shown = form->StatusBar1->Visible();
  Click(form->StatusBar2);  // saves the choice at once
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtError);
  EXPECT_NE(dialogs.Boxes()[0].Text.find("MainForm"), std::string::npos) << BoxTexts()[0];
  EXPECT_NE(form->StatusBar1->Visible(), shown);  // the game goes on

  // Exit cannot save the word position and says so.
  dialogs.Clear();
  Click(form->Exit1);
  EXPECT_EQ(dialogs.Boxes().front().Kind, mtConfirmation);
  EXPECT_EQ(dialogs.Boxes().back().Kind, mtError);
  EXPECT_TRUE(IsEmptyDirectory(conf));
}

// New, then Save appends a record; the disk fills up seven bytes into it.
// The error box names the file, the cut-back leaves the records the player
// saw, and once there is room again the same command works.
TEST_F(FaultTest, AFullDiskDuringAnEditorWriteLeavesTheFileAsItWas) {
  StartAll();
  const std::string before = Bytes(WordPath());
  bool limited = false, openAfterFailure = false;
  std::string afterFailure;
  player.ShowModal({[&] {
                      player.Click(raw->tbNew);
                      player.Type("yak");
                      FileSizeLimit full(before.size() + 7);
                      limited = full.Ok();
                      player.Click(raw->tbSave);
                      openAfterFailure = raw->Showing();
                    },
                    [&] {
                      afterFailure = Bytes(WordPath());
                      player.Click(raw->tbSave);
                      ExitOrCloseBox();
                    }});
  ASSERT_TRUE(limited);
  EXPECT_TRUE(openAfterFailure);
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(ErrorsNaming("Quorvel.dat"), 1) << BoxTexts()[0];
  EXPECT_EQ(afterFailure, before);
  EXPECT_EQ(Bytes(WordPath()), RecordBytes({"ant", "bee", "cat", "yak"}));
}

TEST_F(FaultTest, UnreadablePicturesAreReportedAndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"not a bitmap",
       [](const std::string& p) { std::ofstream(p, std::ios::binary) << "BM not really"; }},
      {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary); }},
      {"a directory",
       [](const std::string& p) {
         QFile::remove(QString::fromStdString(p));
         ASSERT_TRUE(QDir().mkdir(QString::fromStdString(p)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedApplication ownApp;
    const std::string picture = dir.File("Quorvel1.Bmp");
    c.spoil(picture);
    const std::string spoiled = Bytes(picture);
    Start({"first", "zq"});
    Guess("a");  // the first miss shows picture 1
    EXPECT_EQ(ErrorsNaming("Quorvel1.Bmp"), 1) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(Stage(), 0);
    EXPECT_EQ(Game.Round.MissCount(), 1);
    Guess("b");  // the next miss shows picture 2 as usual
    EXPECT_EQ(Stage(), 2);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Bytes(picture), spoiled);
    form.reset();
    dialogs.Clear();
    QDir().rmdir(QString::fromStdString(picture));
    WriteStagePicture(1);
  }
}

// A sound that cannot be played is skipped in silence, as a missing one is:
// the win is still announced and nothing else is shown.
TEST_F(FaultTest, UnreadableSoundsAreSkippedSilently) {
  ISoundService* recorder = SetSoundService(nullptr);  // the real playback
  const std::string sound = dir.File("WIN.WAV");
  std::ofstream(sound, std::ios::binary) << "RIFF....WAVEjunk";
  Start({"ab"});
  Guess("a");
  Guess("b");
  QFile::remove(QString::fromStdString(sound));
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(sound)));
  Click(form->NewGame1);
  Guess("a");
  Guess("b");
  SetSoundService(recorder);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Hey you just won", "Hey you just won"}));
}

}  // namespace
