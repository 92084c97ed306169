#include <QTest>
#include <QTimer>

#include "game/game_window.h"
#include "ui/about.h"

namespace {

class AboutBoxTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    Start({"first", "apple"});
    AboutBox = new TAboutBox(nullptr);
  }
  void TearDown() override {
    AboutBox->Free();
    GameWindowTest::TearDown();
  }
};

TEST_F(AboutBoxTest, EnterClosesTheBoxAndEscapeDoesNot) {
  bool stillOpenAfterEscape = false;
  bool okFocused = false;
  QTimer::singleShot(0, [&] {
    okFocused = AboutBox->cmdOK->Focused();
    QTest::keyClick(AboutBox->cmdOK->Peer(), Qt::Key_Escape);
    stillOpenAfterEscape = AboutBox->Visible();
    QTest::keyClick(AboutBox->cmdOK->Peer(), Qt::Key_Return);
  });
  QTimer watchdog;  // a box that never closes must not hang the run
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { AboutBox->SetModalResult(mrAbort); });
  watchdog.start(5000);
  Click(form->About2);
  EXPECT_TRUE(okFocused);
  EXPECT_TRUE(stillOpenAfterEscape);
  EXPECT_FALSE(AboutBox->Visible());
  EXPECT_NE(AboutBox->ModalResult(), mrAbort);
  EXPECT_TRUE(dialogs.Boxes().empty());
}

}  // namespace
