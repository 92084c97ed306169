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

// Enter, as OK has the focus, and Escape, as players expect of a box that
// only informs, both close it.
TEST_F(AboutBoxTest, EnterAndEscapeCloseTheBox) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
    bool okFocused = false;
    QTimer::singleShot(0, [&] {
      okFocused = AboutBox->cmdOK->Focused();
      QTest::keyClick(AboutBox->cmdOK->Peer(), key);
    });
    QTimer watchdog;  // a box that never closes must not hang the run
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { AboutBox->SetModalResult(mrAbort); });
    watchdog.start(5000);
    Click(form->About2);
    EXPECT_TRUE(okFocused);
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_NE(AboutBox->ModalResult(), mrAbort);
  }
  EXPECT_TRUE(dialogs.Boxes().empty());
}

}  // namespace
