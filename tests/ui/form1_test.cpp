/*
 * Drives the main game window through its menus, keys, wheel and close box, and checks what the
 * player would see or what gets stored. Each test calls Start over a word list from the
 * GameWindowTest fixture, then inspects the form's controls together with the recorders the
 * fixture provides: dialogs for boxes, answers and beeps, help for help commands, and ReadSetting
 * for stored values. Tests that need the program to end use their own ScopedApplication, so one
 * ending does not carry into the next case.
 */
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <fstream>

#include "game/game_window.h"
#include "game/state.h"

namespace {

using MainWindowTest = GameWindowTest;

// Each level exists in both menus, and a click in either one must check that level in both and
// uncheck every other level.
TEST_F(MainWindowTest, SkillLevelIsMirroredInBothMenus) {
  Start({"first", "apple"});
  auto checks = [this] {
    // The order is the 10, 8, 6, 4 items of the first menu and then the same four of the second,
    // so after N6Guesses2 positions 2 and 6 are true.
    return std::vector<bool>{form->N10Guesses1->Checked(), form->N8Guesses1->Checked(),
                             form->N6Guesses1->Checked(),  form->N4Guesses1->Checked(),
                             form->N10Guesses2->Checked(), form->N8Guesses2->Checked(),
                             form->N6Guesses2->Checked(),  form->N4Guesses2->Checked()};
  };
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false, false, true, false, false, false}));
  Click(form->N6Guesses2);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true, false, false, false, true, false}));
  Click(form->N6Guesses1);  // the level already checked: nothing changes
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true, false, false, false, true, false}));
  Click(form->N4Guesses1);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

// The setting is read straight after each click, so the value must be stored at once rather than
// at exit: "0" after hiding the bar, "1" after showing it again.
TEST_F(MainWindowTest, StatusBarCommandTogglesAndSavesEachTime) {
  Start({"first", "apple"});
  Click(form->StatusBar2);
  EXPECT_FALSE(form->StatusBar1->Visible());
  EXPECT_FALSE(form->StatusBar2->Checked());
  EXPECT_EQ(ReadSetting("StatusBar"), "0");
  Click(form->StatusBar2);
  EXPECT_TRUE(form->StatusBar1->Visible());
  EXPECT_TRUE(form->StatusBar2->Checked());
  EXPECT_EQ(ReadSetting("StatusBar"), "1");
}

// The Exit command and the window's close box are expected to go through the same confirmation.
TEST_F(MainWindowTest, EveryCloseRequestAsksAndNoKeepsEverything) {
  Start({"first", "apple"});
  Guess("p");
  const std::vector<std::pair<const char*, std::function<void()>>> requests = {
      {"Exit", [this] { Click(form->Exit1); }},
      {"close box", [this] { form->Peer()->window()->close(); }},
  };
  for (const auto& [name, request] : requests) {
    SCOPED_TRACE(name);
    dialogs.Clear();
    // The answer is queued before the request because the confirmation box is modal and takes it
    // as soon as it is asked.
    dialogs.Answer(mrNo);
    request();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].Text, "Are you sure you want to exit?");
    EXPECT_EQ(dialogs.Boxes()[0].Kind, mtConfirmation);
    EXPECT_EQ(dialogs.Boxes()[0].Buttons, mbYesNo);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(ReadSetting("RecKey"), "<none>");
    EXPECT_EQ(ShownWord(), "_PP__");
  }
}

TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAreReportedOnceAndTheProgramStillEnds) {
  const std::vector<std::pair<const char*, std::function<void()>>> requests = {
      {"Exit", [this] { Click(form->Exit1); }},
      {"close box", [this] { form->Peer()->window()->close(); }},
  };
  for (const auto& [name, request] : requests) {
    SCOPED_TRACE(name);
    // A new settings directory and application object for each case, so the first case's
    // termination and its blocked folder do not reach the second.
    TempSettings fresh;
    ScopedApplication ownApp;
    Start({"first", "apple"});
    // A plain file where the settings folder must go: nothing can be stored.
    std::ofstream(fresh.Dir() + "/Brannix") << "in the way";
    dialogs.Clear();
    request();
    // Two boxes: the exit confirmation first, then the error about the failed write. Even so, the
    // application ends and Game.Settings is cleared.
    ASSERT_EQ(dialogs.Boxes().size(), 2u);
    EXPECT_EQ(dialogs.Boxes()[0].Text, "Are you sure you want to exit?");
    const DialogRequest& error = dialogs.Boxes()[1];
    EXPECT_EQ(error.Kind, mtError);
    EXPECT_EQ(error.Text,
              "Failed to create key MainForm.\n\nThe word position could not be saved; Quorvel "
              "closes without it.");
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Game.Settings, nullptr);
    form.reset();
  }
}

TEST_F(MainWindowTest, WheelMovesTheWindowFivePixelsButNotUpFromTheTop) {
  Start({"first", "apple"});
  struct Case {
    int top, steps, expected;  // steps > 0: wheel turned away from the player
  };
  // Each step moves the window 5 pixels, for example from -2 one step toward the player to 3, and
  // from 300 to 305. Turned away, it goes from 3 to -2, but from 1 or 0 it stays put.
  for (const Case& c :
       {Case{1, 1, 1}, Case{0, 1, 0}, Case{3, 1, -2}, Case{-2, -1, 3}, Case{300, -1, 305}}) {
    form->SetTop(c.top);
    form->DoMouseWheel(0, c.steps, TPoint{});
    EXPECT_EQ(form->Top(), c.expected) << "from " << c.top;
  }
}

TEST_F(MainWindowTest, OneNotchOverTheWindowsBackgroundMovesItOnce) {
  Start({"first", "apple"});
  // Left of the picture: the window's own background, no control under it.
  QWidget* client = form->ClientPeer();
  // With no child at this point, the event lands on the client widget itself rather than on a
  // control.
  ASSERT_EQ(client->childAt(QPoint(3, 3)), nullptr);
  form->SetTop(300);
  WheelFromWindowSystem(client, QPoint(3, 3), -120);
  EXPECT_EQ(form->Top(), 305);
  WheelFromWindowSystem(client, QPoint(3, 3), 120);
  EXPECT_EQ(form->Top(), 300);
  // Over a control the window still hears the notch once.
  WheelFromWindowSystem(form->Image1->Peer(), QPoint(10, 10), -120);
  EXPECT_EQ(form->Top(), 305);
}

TEST_F(MainWindowTest, TabToTheGuessButtonShowsItsFocusMark) {
  Start({"first", "apple"});
  QApplication::setActiveWindow(form->Peer()->window());  // focus needs an active window
  QWidget* button = form->bitGuess->Peer();
  // The unfocused look is captured before focus moves, so the later comparison can only differ
  // because of the focus mark.
  const QImage unfocused = button->grab().toImage();
  form->edtChar->SetFocus();
  QTest::keyClick(form->edtChar->Peer(), Qt::Key_Tab);
  ASSERT_EQ(form->ActiveControl(), form->bitGuess);
  ASSERT_TRUE(button->hasFocus());
  EXPECT_NE(button->grab().toImage(), unfocused) << "the focused button looks the same";
}

TEST_F(MainWindowTest, TheStatusBarShowsTheSystemsStatusBarFont) {
  PretendScreen(1024, 768);  // the design screen: no fit stretches the fonts
  Start({"first", "apple"});
  const QFont system = QApplication::font("QStatusBar");
  // If the two families were equal, the checks below could pass on the window's font alone.
  ASSERT_NE(system.family().toStdString(), form->Font()->Name()) << "nothing to tell apart";
  TStatusBar* bar = form->StatusBar1;
  EXPECT_TRUE(bar->UseSystemFont());
  EXPECT_FALSE(bar->ParentFont());
  EXPECT_EQ(bar->Font()->Name(), system.family().toStdString());
  const QFont shown = bar->Peer()->font();
  EXPECT_EQ(shown.family(), system.family());
  // The window's font going bold does not reach it.
  form->Font()->SetStyle(1u << fsBold);
  EXPECT_EQ(bar->Font()->Name(), system.family().toStdString());
  EXPECT_EQ(bar->Font()->Style(), 0u);
  // A font of its own ends the system font.
  TFont own;
  own.SetName("Arial");
  bar->SetFont(&own);
  EXPECT_FALSE(bar->UseSystemFont());
  bar->SetUseSystemFont(true);
  EXPECT_EQ(bar->Font()->Name(), system.family().toStdString());
}

// A letter the word file cannot hold never matches: it is refused with a beep
// as it is typed, never guessed as "?".
TEST_F(MainWindowTest, TheGuessBoxTakesOnlyLettersTheWordFileCanHold) {
  struct Case {
    const char* typed;
    const char* kept;
    size_t beeps;
  };
  const Case cases[] = {
      {u8"ж", "", 1},    {u8"😀x", "x", 1},  // beyond the basic plane: one character, one beep
      {u8"é", u8"é", 0}, {u8"€", u8"€", 0},
      {"xy", "x", 1},  // the second letter runs over the one the box holds
  };
  Start({"first", "apple"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The box and the recorded beeps are cleared for every case, so kept text and beep counts
    // belong to that case only.
    form->edtChar->SetText("");
    form->edtChar->SetFocus();
    dialogs.Clear();
    TypeCharacters(form->edtChar->Peer(), c.typed);
    EXPECT_EQ(form->edtChar->Text(), c.kept);
    EXPECT_EQ(dialogs.Beeps().size(), c.beeps);
  }
  // Pasted text goes through the same door.
  form->edtChar->SetText("");
  // insert adds the text without key presses. The filter still drops ж and keeps q, and the empty
  // letter list shows that nothing was guessed.
  form->edtChar->PeerAs<QLineEdit>()->insert(QString::fromUtf8(u8"жq"));
  EXPECT_EQ(form->edtChar->Text(), "q");
  EXPECT_TRUE(form->lstboxLetters->Items()->Count() == 0);
}

TEST_F(MainWindowTest, MenuHintsReachTheStatusBarAndAnItemWithoutOneEmptiesIt) {
  Start({"first", "apple"});
  // The menu action is found by matching its text to the item's caption, and hovering it is what
  // raises the hint.
  auto hover = [this](const TMenuItem* item) {
    for (QAction* a : form->Peer()->window()->findChildren<QAction*>())
      if (a->text().toStdString() == item->Caption()) return a->hover();
    // FAIL returns only from this lambda, so the test goes on and later checks still report.
    FAIL() << "no menu action for " << item->Caption();
  };
  hover(form->Contents1);
  EXPECT_EQ(form->StatusBar1->Panels()->Items(0)->Text(), "Help file contents");
  hover(form->Index1);
  EXPECT_EQ(form->StatusBar1->Panels()->Items(0)->Text(), "");
}

TEST_F(MainWindowTest, HelpItemsSendTheirCommandsOnTheApplicationsHelpFile) {
  const std::string helpFile = "C:\\Program Files\\Borland\\Quorvel\\Help Files\\Quorvelhlp.hlp";
  // The help file is set before Start, so every command is expected to carry this exact path.
  Application->SetHelpFile(helpFile);
  Start({"first", "apple"});
  struct Case {
    const char* name;
    std::function<void()> send;
    unsigned command;
  };
  const Case cases[] = {
      {"Contents", [this] { Click(form->Contents1); }, HELP_CONTENTS},
      {"F1",
       [this] {
         QApplication::setActiveWindow(form->Peer()->window());  // shortcuts need it
         form->edtChar->SetFocus();
         QTest::keyClick(form->edtChar->Peer(), Qt::Key_F1);
       },
       HELP_CONTENTS},
      {"Search for Help On", [this] { Click(form->Index1); }, HELP_PARTIALKEY},
      {"How to Use Help", [this] { Click(form->HowtoUseHelp1); }, HELP_HELPONHELP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    help.Clear();
    c.send();
    ASSERT_EQ(help.Commands().size(), 1u);
    const HelpRecorder::Entry& sent = help.Commands()[0];
    EXPECT_EQ(sent.File, helpFile);
    EXPECT_EQ(sent.Command, c.command);
    // Search for Help On sends non-zero data with an empty keyword, so the search opens blank; the
    // other commands send 0.
    if (c.command == HELP_PARTIALKEY) {
      // A keyword that is there and empty, so the search opens blank.
      EXPECT_NE(sent.Data, 0);
      EXPECT_EQ(sent.Keyword, "");
    } else {
      EXPECT_EQ(sent.Data, 0);
    }
  }
  // None of the help commands may show a box.
  EXPECT_TRUE(dialogs.Boxes().empty());
}

}  // namespace
