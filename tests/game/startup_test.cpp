/*
 * Tests the game window's start-up. It covers how the saved RecKey setting picks the first word
 * dealt and is written back on exit, and how the StatusBar setting shows or hides the bar. It also
 * covers how an empty, missing or all-blank word file stops start-up with one error box, and how
 * New Game steps through records, wrapping and passing over blank ones. Each case builds its own
 * application, and often its own settings, and starts the form through the fixture's Start. It
 * then resets the form and clears the dialogs and the sound log, so the next pass sees only its
 * own boxes and events.
 */
#include <QFile>

#include "game/game_window.h"

namespace {

// Builds "worda" to "wordt", so record i ends in the letter 'a' + i; record 6 is "wordg", which
// the game deals in capitals as "WORDG".
std::vector<std::string> TwentyWords() {
  std::vector<std::string> words;
  for (int i = 0; i < 20; ++i) words.push_back("word" + std::string(1, static_cast<char>('a' + i)));
  return words;
}

using StartUpTest = GameWindowTest;

TEST_F(StartUpTest, SavedPositionPicksTheWordAndIsWrittenBackAtExit) {
  struct Case {
    std::optional<std::string> recKey;
    std::string word;
    int32_t position;
  };
  // The dealt word and WordPosition need not be the same record: with key "7" the word is record
  // 6, "WORDG", while WordPosition is 7, the value written back at exit.
  const Case cases[] = {
      {std::nullopt, "WORDB", 1},  // first run: New Game moves to record 1
      {"7", "WORDG", 7},           // records 0..6 read, the last one played
      {"abc", "WORDB", 1},         // not a number: 0
      {"15", "WORDA", 1},          // at the limit: 1, so record 0
      {"-1", "WORDA", 0},          // saved while wrapping: New Game reads record 0
      {"-2", "WORDA", 0},          // never written by the program: as -1
      {"-2147483648", "WORDA", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recKey.value_or("no key"));
    // Fresh settings per case matter because the Exit below writes RecKey, and the next case
    // without a key would otherwise read that value instead of a first run.
    TempSettings fresh;
    ScopedApplication ownApp;
    if (c.recKey) WriteSetting("RecKey", *c.recKey);
    Start(TwentyWords());
    EXPECT_EQ(Game.Round.GameWord(), c.word);
    EXPECT_EQ(Game.Words.WordPosition, c.position);
    EXPECT_EQ(ShownWord(), "_____");
    EXPECT_EQ(Stage(), 0);

    Click(form->Exit1);  // the responder answers Yes
    // Exit stores WordPosition as RecKey, so a value that was not a number, or was out of range,
    // is replaced by the normalised position.
    EXPECT_EQ(ReadSetting("RecKey"), std::to_string(c.position));
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Are you sure you want to exit?"});
    form.reset();
    dialogs.Clear();
    log.Events.clear();
  }
}

TEST_F(StartUpTest, StatusBarSettingShowsOrHidesTheBar) {
  struct Case {
    std::string value;
    bool shown;
  };
  // Only "0" hides the bar; "2" and the non-numeric "x" both show it, and the menu check mark
  // follows the bar.
  for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"2", true}, Case{"x", true}}) {
    SCOPED_TRACE(c.value);
    WriteSetting("StatusBar", c.value);
    Start({"alpha", "beta"});
    EXPECT_EQ(form->StatusBar1->Visible(), c.shown);
    EXPECT_EQ(form->StatusBar2->Checked(), c.shown);
    form.reset();
  }
}

TEST_F(StartUpTest, EmptyOrMissingWordFileFailsAndLeavesTheLayoutsBlankGame) {
  for (bool fileExists : {true, false}) {
    SCOPED_TRACE(fileExists ? "empty file" : "no file");
    ScopedApplication ownApp;
    // The file is removed first, then written empty in one pass, so both roads to failure start
    // from the same directory state.
    QFile::remove(QString::fromStdString(dir.File("Quorvel.dat")));
    if (fileExists) WriteWordFile(dir.File("Quorvel.dat"), {});
    StartWithFiles();

    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].Kind, mtError);
    EXPECT_EQ(Game.Words.WordPosition, -1);
    // After the failure the file exists in both passes, so a missing word file has been created.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.File("Quorvel.dat"))));
    // No word was dealt: every slot keeps its visible two-space caption and the gallows picture
    // stays empty.
    for (TLabel* slot : form->Slots()) {
      EXPECT_TRUE(slot->Visible());
      EXPECT_EQ(slot->Caption(), "  ");
    }
    EXPECT_TRUE(form->Image1->Picture()->Bitmap()->Empty());

    // Start-up stopped before the hint handler was installed.
    Application->SetHint("Start a new game");
    EXPECT_EQ(form->StatusBar1->Panels()->Items(0)->Text(), "");
    form.reset();
    dialogs.Clear();
  }
}

TEST_F(StartUpTest, AFailureInStartUpKeepsTheMinimizeSoundsAndLeavesHintsOut) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    bool firstPicture;
  };
  const Case cases[] = {
      {"empty word file", {}, true},
      {"no first gallows picture", {"alpha", "beta"}, false},
      {"nothing fails", {"alpha", "beta"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedApplication ownApp;
    if (c.firstPicture)
      WriteStagePicture(0);
    else
      QFile::remove(QString::fromStdString(dir.File("quorvel0.bmp")));
    Start(c.words);
    const bool failed = !dialogs.Boxes().empty();
    // A failure is expected exactly when the word list is empty or picture 0 is missing, and it
    // shows as at least one dialog box.
    EXPECT_EQ(failed, c.words.empty() || !c.firstPicture);

    Application->SetHint("Start a new game");
    EXPECT_EQ(form->StatusBar1->Panels()->Items(0)->Text(), failed ? "" : "Start a new game");

    log.Clear();
    // Even after a failed start-up, minimizing and restoring still plays both system sounds
    // asynchronously.
    MinimizeAndRestore();
    const std::vector<SoundRecorder::Entry> systemSounds = {{"Minimize", SND_ASYNC},
                                                            {"RestoreUp", SND_ASYNC}};
    EXPECT_EQ(log.Played(), systemSounds);
    form.reset();
    dialogs.Clear();
  }
}

TEST_F(StartUpTest, NewGameWrapsToRecordZeroAfterTheLastWord) {
  // With no saved key, start-up acts as a first New Game and deals record 1, "TWO", rather than
  // record 0.
  Start({"one", "two", "three"});
  EXPECT_EQ(Game.Round.GameWord(), "TWO");
  Click(form->NewGame1);
  EXPECT_EQ(Game.Round.GameWord(), "THREE");
  EXPECT_EQ(Game.Words.WordPosition, 2);
  Click(form->NewGame2);  // the pop-up item runs the same command
  EXPECT_EQ(Game.Round.GameWord(), "ONE");
  EXPECT_EQ(Game.Words.WordPosition, 0);
  EXPECT_EQ(ShownWord(), "___");
  EXPECT_TRUE(dialogs.Boxes().empty());
  Click(form->NewGame1);
  EXPECT_EQ(Game.Round.GameWord(), "TWO");
}

// Start-up does not deal a blank record either: on a first run, New Game
// passes over it; restarted onto one, the game deals the first word after
// it. The list keeps its blank records.
TEST_F(StartUpTest, NoGameIsDealtFromABlankRecord) {
  struct Dealt {
    std::string word;
    int32_t position;
  };
  struct Case {
    const char* name;
    std::optional<std::string> recKey;
    std::vector<std::string> words;
    std::vector<Dealt> dealt;  // at start-up, then after each New Game
  };
  // First run: records 1 and 2 are blank, so record 3 is dealt, then it wraps to 0, then skips
  // both blanks to 3. With key "2": record 1 is blank, so record 2 is dealt, then 3, then it wraps
  // to 0.
  const Case cases[] = {
      {"first run onto blanks",
       std::nullopt,
       {"zero", " ", "", "three"},
       {{"THREE", 3}, {"ZERO", 0}, {"THREE", 3}}},
      {"restart onto a blank",
       "2",
       {"one", " ", "two", "three"},
       {{"TWO", 2}, {"THREE", 3}, {"ONE", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempSettings fresh;
    ScopedApplication ownApp;
    if (c.recKey) WriteSetting("RecKey", *c.recKey);
    Start(c.words);
    for (size_t i = 0; i < c.dealt.size(); ++i) {
      SCOPED_TRACE("game " + std::to_string(i));
      if (i > 0) Click(form->NewGame1);
      EXPECT_EQ(Game.Round.GameWord(), c.dealt[i].word);
      EXPECT_EQ(Game.Words.WordPosition, c.dealt[i].position);
      EXPECT_EQ(ShownWord(), std::string(c.dealt[i].word.size(), '_'));
    }
    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
    // Passing over blanks never rewrites the file; the saved list still equals the input, blanks
    // included.
    EXPECT_EQ(Words(ReadWordFile(dir.File("Quorvel.dat"))), c.words);
    form.reset();
  }
}

// Nothing but blank records: said once per command, as an empty list is, and
// the game on screen stays as it was.
TEST_F(StartUpTest, AListOfBlankRecordsSaysSoOnce) {
  // The message names the word file by its full path.
  const std::string says = "The word list \"" + dir.File("Quorvel.dat") +
                           "\" holds no word to play, only blank records; add words in the Word "
                           "List Editor";
  for (const char* recKey : {"0", "2"}) {
    SCOPED_TRACE(recKey);
    TempSettings fresh;
    ScopedApplication ownApp;
    WriteSetting("RecKey", recKey);
    Start({"", " ", "  "});
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].Kind, mtError);
    EXPECT_EQ(BoxTexts()[0], says);
    EXPECT_EQ(Game.Words.WordPosition, -1);
    EXPECT_TRUE(form->Image1->Picture()->Bitmap()->Empty());
    dialogs.Clear();
    Click(form->NewGame1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{says});
    EXPECT_EQ(Game.Words.WordPosition, -1);
    EXPECT_EQ(ShownWord(), std::string(14, '_')) << "the layout's slots, untouched";
    form.reset();
    dialogs.Clear();
  }
}

// Key "3" deals record 2; the next New Game goes to record 4, not 3.
TEST_F(StartUpTest, RestartShowsTheSavedRecordMinusOneAndNewGameSkipsOne) {
  WriteSetting("RecKey", "3");
  Start(TwentyWords());
  EXPECT_EQ(Game.Round.GameWord(), "WORDC");  // record 2
  Click(form->NewGame1);
  EXPECT_EQ(Game.Round.GameWord(), "WORDE");  // record 4
  EXPECT_EQ(Game.Words.WordPosition, 4);
}

TEST_F(StartUpTest, WordBufferKeepsEarlierBytesAfterAShorterWordAndCutsAt14) {
  // A zeroed record means the raw bytes compared below come only from the two writes here.
  Game.Words.WordBuffer = WordRecord{};
  Game.Words.SetWordBufferText("abcdefghijklmnopq");
  // Seventeen letters are cut to the first fourteen.
  EXPECT_EQ(Game.Words.WordBufferText(), "abcdefghijklmn");
  Game.Words.SetWordBufferText("xyz");
  EXPECT_EQ(Game.Words.WordBufferText(), "xyz");
  // Setting the shorter word overwrote only its own three bytes, yet reading it back gives "xyz";
  // the raw buffer still holds the earlier word's tail.
  EXPECT_EQ(std::string(Game.Words.WordBuffer.chars, 14), "xyzdefghijklmn");
}

}  // namespace
