/*
 * Tests the message-box services (ShowMessage, MessageDlg, ShowDialog, MessageBeep) first against
 * a TestDialogResponder, which records each request and answers from a script or a default, and
 * then against the real Qt boxes. The fixture swaps the global application hooks, so each test
 * sets its own title and modal hooks and the previous hooks are restored afterwards. A responder
 * works by scope: while it lives it receives the boxes, and when it is destroyed the previous
 * responder takes over again.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

#include "platform/qt/qt_services.h"
#include "platform/services/apphooks.h"
#include "platform/services/dialogs.h"

namespace {

// Gives each test its own application hooks and puts the previous ones back.
class DialogsTest : public ::testing::Test {
 protected:
  // The whole hooks struct is saved and then reset to defaults, so hooks set by an earlier test or
  // by the application cannot reach this test; the Title hook supplies the caption for plain and
  // custom boxes.
  void SetUp() override {
    saved_ = GetAppHooks();
    GetAppHooks() = AppHooks{};
    GetAppHooks().Title = [] { return std::string("Quorvel"); };
  }
  void TearDown() override { GetAppHooks() = saved_; }

 private:
  AppHooks saved_;
};

TEST_F(DialogsTest, ShowMessageIsAPlainBoxCaptionedWithTheTitle) {
  TestDialogResponder responder;
  ShowMessage("Hello");
  // The caption is asked of the Title hook at each box rather than taken once, so the second box
  // shows "Renamed".
  GetAppHooks().Title = [] { return std::string("Renamed"); };
  ShowMessage("Again");

  ASSERT_EQ(responder.Boxes().size(), 2u);
  const DialogRequest& box = responder.Boxes()[0];
  EXPECT_EQ(box.Kind, mtCustom);
  EXPECT_EQ(box.Caption, "Quorvel");
  EXPECT_EQ(box.Text, "Hello");
  EXPECT_EQ(box.Buttons, TMsgDlgButtons{mbOK});
  EXPECT_EQ(responder.Boxes()[1].Caption, "Renamed");
}

TEST_F(DialogsTest, MessageDlgRecordsKindCaptionButtonsAndDefaultAnswer) {
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* caption;
    int answer;
  };
  // Each row gives a kind, its expected caption and the answer that comes back with no scripted
  // answer queued; the custom box takes the Title hook's caption.
  const Case cases[] = {
      {mtWarning, mbOKCancel, "Warning", mrOk},     {mtError, {mbOK}, "Error", mrOk},
      {mtInformation, {mbOK}, "Information", mrOk}, {mtConfirmation, mbYesNo, "Confirm", mrYes},
      {mtCustom, mbYesNoCancel, "Quorvel", mrOk},
  };
  TestDialogResponder responder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The help context of 7 must reach the recorded request unchanged.
    EXPECT_EQ(MessageDlg("text", c.type, c.buttons, 7), c.answer);
    const DialogRequest& box = responder.Boxes().back();
    EXPECT_EQ(box.Kind, c.type);
    EXPECT_EQ(box.Caption, c.caption);
    EXPECT_EQ(box.Buttons, c.buttons);
    EXPECT_EQ(box.HelpContext, 7);
  }
}

TEST_F(DialogsTest, ScriptedAnswersComeFirstThenTheDefault) {
  TestDialogResponder responder;
  // A queued answer is used once: the first box returns mrNo, and the next falls back to the
  // default mrYes until SetDefaultAnswer changes that default.
  responder.Answer(mrNo);
  EXPECT_EQ(MessageDlg("Are you sure you want to exit?", mtConfirmation, mbYesNo, 0), mrNo);
  EXPECT_EQ(MessageDlg("Are you sure you want to exit?", mtConfirmation, mbYesNo, 0), mrYes);

  responder.SetDefaultAnswer(mrCancel);
  EXPECT_EQ(MessageDlg("x", mtConfirmation, mbYesNoCancel, 0), mrCancel);
  EXPECT_EQ(responder.Boxes().size(), 3u);
}

TEST_F(DialogsTest, ModalHooksSurroundEveryBoxButNotABeep) {
  std::vector<std::string> log;
  GetAppHooks().ModalBoxOpening = [&] { log.push_back("opening"); };
  GetAppHooks().ModalBoxClosed = [&] { log.push_back("closed"); };
  TestDialogResponder responder;
  responder.OnShow = [&](const DialogRequest& r) { log.push_back("shown " + r.Text); };

  DialogRequest request;
  request.Kind = mtError;
  request.Caption = "Quorvel";
  request.Text = "boom";
  ShowDialog(request);
  MessageBeep();
  MessageDlg("sure?", mtConfirmation, mbYesNo, 0);

  // The beep adds nothing to the log: it opens no modal box and is recorded only in Beeps.
  EXPECT_EQ(log, (std::vector<std::string>{"opening", "shown boom", "closed", "opening",
                                           "shown sure?", "closed"}));
  EXPECT_EQ(responder.Beeps(), std::vector<unsigned>{0});
  EXPECT_EQ(responder.Boxes()[0].Caption, "Quorvel");  // an explicit caption is kept
}

TEST_F(DialogsTest, ClosedHookRunsWhenTheBoxThrows) {
  int closed = 0;
  GetAppHooks().ModalBoxClosed = [&] { ++closed; };
  TestDialogResponder responder;
  // A box that throws must still run the closed hook exactly once, so every opening is matched by
  // a closing.
  responder.OnShow = [](const DialogRequest&) { throw std::runtime_error("in box"); };
  EXPECT_THROW(ShowMessage("x"), std::runtime_error);
  EXPECT_EQ(closed, 1);
}

TEST_F(DialogsTest, RespondersNestAndRestoreThePreviousOne) {
  TestDialogResponder outer;
  {
    // The inner responder takes the first box; once it is gone, only "outer" reaches the outer
    // responder.
    TestDialogResponder inner;
    ShowMessage("inner");
    EXPECT_EQ(inner.Boxes().size(), 1u);
  }
  ShowMessage("outer");
  ASSERT_EQ(outer.Boxes().size(), 1u);
  EXPECT_EQ(outer.Boxes()[0].Text, "outer");
}

TEST(ButtonSet, ListsMembersInButtonOrder) {
  TMsgDlgButtons set{mbCancel, mbYes, mbHelp};
  // List follows button order, not insertion order: {Cancel, Yes, Help} lists Yes, Cancel, Help.
  // Exclude returns the set, so Include can be chained onto it.
  EXPECT_EQ(set.List(), (std::vector<TMsgDlgBtn>{mbYes, mbCancel, mbHelp}));
  set.Exclude(mbYes).Include(mbNo);
  EXPECT_TRUE(set.Contains(mbNo));
  EXPECT_FALSE(set.Contains(mbYes));
  EXPECT_TRUE(TMsgDlgButtons{}.Empty());
}

// The real boxes: the test plays the user, finding the open box and pressing a button.
TEST_F(DialogsTest, RealBoxShowsIconCaptionButtonsAndMapsTheAnswer) {
  // From here the boxes are real Qt message boxes rather than recorded requests.
  InstallQtServices();
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton press;
    int result;
  };
  const Case cases[] = {
      {mtConfirmation, mbYesNo, QMessageBox::Question, QMessageBox::No, mrNo},
      {mtError, {mbOK}, QMessageBox::Critical, QMessageBox::Ok, mrOk},
      {mtCustom, {mbOK}, QMessageBox::NoIcon, QMessageBox::Ok, mrOk},
      {mtWarning, mbAbortRetryIgnore, QMessageBox::Warning, QMessageBox::Retry, mrRetry},
  };
  QWidget ownerWindow;  // the active form's window
  // The owner hook supplies the box's parent, which the check on parentWidget confirms.
  GetAppHooks().BoxOwnerWidget = [&] { return static_cast<void*>(&ownerWindow); };
  int opened = 0;
  GetAppHooks().ModalBoxOpening = [&] { ++opened; };

  for (const Case& c : cases) {
    SCOPED_TRACE(DialogCaption(c.type));
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QWidget* parent = nullptr;
    QTimer poll;
    // The zero-interval timer keeps firing inside MessageDlg's modal loop; once a box is the
    // active modal widget, it records the box and clicks the chosen button, which ends the loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll.stop();
      title = box->windowTitle();
      icon = box->icon();
      buttonCount = static_cast<int>(box->buttons().size());
      parent = box->parentWidget();
      box->button(c.press)->click();
    });
    poll.start(0);
    EXPECT_EQ(MessageDlg("Text", c.type, c.buttons, 0), c.result);
    EXPECT_EQ(title.toStdString(), DialogCaption(c.type));
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(buttonCount, static_cast<int>(c.buttons.List().size()));
    EXPECT_EQ(parent, &ownerWindow);
  }
  // Each of the four real boxes ran the opening hook once.
  EXPECT_EQ(opened, 4);
}

}  // namespace
