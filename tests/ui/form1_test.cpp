#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "game/game_window.h"
#include "game/session.h"

namespace {

using MainWindowTest = GameWindowTest;

TEST_F(MainWindowTest, SkillLevelIsMirroredInBothMenus) {
  Start({"first", "apple"});
  auto checks = [this] {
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

TEST_F(MainWindowTest, WheelMovesTheWindowFivePixelsButNotUpFromTheTop) {
  Start({"first", "apple"});
  struct Case {
    int top, steps, expected;  // steps > 0: wheel turned away from the player
  };
  for (const Case& c :
       {Case{1, 1, 1}, Case{0, 1, 0}, Case{3, 1, -2}, Case{-2, -1, 3}, Case{300, -1, 305}}) {
    form->SetTop(c.top);
    form->DoMouseWheel(0, c.steps, TPoint{});
    EXPECT_EQ(form->Top(), c.expected) << "from " << c.top;
  }
}

TEST_F(MainWindowTest, MenuHintsReachTheStatusBarAndAnItemWithoutOneEmptiesIt) {
  Start({"first", "apple"});
  auto hover = [this](const TMenuItem* item) {
    for (QAction* a : form->Peer()->window()->findChildren<QAction*>())
      if (a->text().toStdString() == item->Caption()) return a->hover();
    FAIL() << "no menu action for " << item->Caption();
  };
  hover(form->Contents1);
  EXPECT_EQ(form->StatusBar1->Panels()->Items(0)->Text(), "Help file contents");
  hover(form->Index1);
  EXPECT_EQ(form->StatusBar1->Panels()->Items(0)->Text(), "");
}

TEST_F(MainWindowTest, HelpItemsSendTheirCommandsOnTheApplicationsHelpFile) {
  const std::string helpFile = "C:\\Program Files\\Borland\\Quorvel\\Help Files\\Quorvelhlp.hlp";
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
    if (c.command == HELP_PARTIALKEY) {
      // A keyword that is there and empty, so the search opens blank.
      EXPECT_NE(sent.Data, 0);
      EXPECT_EQ(sent.Keyword, "");
    } else {
      EXPECT_EQ(sent.Data, 0);
    }
  }
  EXPECT_TRUE(dialogs.Boxes().empty());
}

}  // namespace
