// A small form read from layout text whose buttons use every service for
// real: each kind of message box, a sound, the help viewer on the generated
// help document, and an exception from a click handler. The test plays the
// user, pressing the buttons and closing each real box from a timer.
//
// With QUORVEL_DEMO_SHOTS naming a directory, each box and the help viewer is
// also photographed (ImageMagick's import of the whole screen) while it is
// open; this is for looking at them under a real X server.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "platform/controls/forms_p.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/programdir.h"
#include "platform/core/sysutils.h"
#include "platform/qt/qt_sound.h"
#include "platform/services/help.h"
#include "platform/services/sound.h"
#include "support/fixtures.h"

namespace {

const char* const kHelpFile = "C:\\Program Files\\Borland\\Quorvel\\Help Files\\Quorvelhlp.hlp";

const char* const kDemoLayout = R"(object DemoForm: TServicesDemo
  Left = 200
  Top = 150
  ClientWidth = 260
  ClientHeight = 196
  Caption = 'Services'
  Color = clBtnFace
  Font.Name = 'Arial'
  Font.Height = -11
  Position = poScreenCenter
  Visible = True
  object btnError: TButton
    Left = 8
    Top = 8
    Width = 117
    Height = 25
    Caption = '&Error'
    TabOrder = 0
    OnClick = ErrorClick
  end
  object btnInformation: TButton
    Left = 135
    Top = 8
    Width = 117
    Height = 25
    Caption = '&Information'
    TabOrder = 1
    OnClick = InformationClick
  end
  object btnConfirmation: TButton
    Left = 8
    Top = 40
    Width = 117
    Height = 25
    Caption = '&Confirmation'
    TabOrder = 2
    OnClick = ConfirmationClick
  end
  object btnWarning: TButton
    Left = 135
    Top = 40
    Width = 117
    Height = 25
    Caption = '&Warning'
    TabOrder = 3
    OnClick = WarningClick
  end
  object btnMessage: TButton
    Left = 8
    Top = 72
    Width = 117
    Height = 25
    Caption = '&Plain message'
    TabOrder = 4
    OnClick = MessageClick
  end
  object btnSound: TButton
    Left = 135
    Top = 72
    Width = 117
    Height = 25
    Caption = 'Play &sound'
    TabOrder = 5
    OnClick = SoundClick
  end
  object btnHelp: TButton
    Left = 8
    Top = 104
    Width = 117
    Height = 25
    Caption = '&Help'
    TabOrder = 6
    OnClick = HelpClick
  end
  object btnFail: TButton
    Left = 135
    Top = 104
    Width = 117
    Height = 25
    Caption = '&Fail'
    TabOrder = 7
    OnClick = FailClick
  end
  object lblAnswer: TLabel
    Left = 8
    Top = 144
    Width = 244
    Height = 16
    AutoSize = False
    Caption = 'No answer yet'
  end
end
)";

class TServicesDemo : public TForm {
  QV_DECLARE_CLASS(TServicesDemo)
  explicit TServicesDemo(TOwner owner) : TForm(owner) {
    PublishField("btnError", &btnError);
    PublishField("btnInformation", &btnInformation);
    PublishField("btnConfirmation", &btnConfirmation);
    PublishField("btnWarning", &btnWarning);
    PublishField("btnMessage", &btnMessage);
    PublishField("btnSound", &btnSound);
    PublishField("btnHelp", &btnHelp);
    PublishField("btnFail", &btnFail);
    PublishField("lblAnswer", &lblAnswer);
    auto handler = [](std::function<void()> body) {
      return TNotifyEvent([body](TObject*) { body(); });
    };
    PublishMethod("ErrorClick",
                  handler([] { MessageDlg("The word file is damaged", mtError, {mbOK}, 0); }));
    PublishMethod("InformationClick",
                  handler([] { MessageDlg("Hey you just won", mtInformation, {mbOK}, 0); }));
    PublishMethod("ConfirmationClick", handler([this] {
                    const int answer =
                        MessageDlg("Are you sure you want to exit?", mtConfirmation, mbYesNo, 0);
                    lblAnswer->SetCaption(answer == mrYes ? "Yes" : "No");
                  }));
    PublishMethod("WarningClick",
                  handler([] { MessageDlg("The last guess is near", mtWarning, {mbOK}, 0); }));
    PublishMethod("MessageClick", handler([] { ShowMessage("This is the end of the file"); }));
    PublishMethod("SoundClick", handler([] {
                    PlaySoundA((ProgramDir() + "WIN.WAV").c_str(), nullptr, SND_ASYNC);
                  }));
    PublishMethod("HelpClick", handler([] { Application->HelpCommand(HELP_CONTENTS, 0); }));
    PublishMethod("FailClick",
                  handler([] { throw Exception("The demo handler failed on purpose"); }));
    InitializeFormText(kDemoLayout);
  }

  TButton *btnError = nullptr, *btnInformation = nullptr, *btnConfirmation = nullptr,
          *btnWarning = nullptr, *btnMessage = nullptr, *btnSound = nullptr, *btnHelp = nullptr,
          *btnFail = nullptr;
  TLabel* lblAnswer = nullptr;
};

TClass TServicesDemo::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TServicesDemo>("TServicesDemo", TForm::StaticClass()).Build();
  return &info;
}

// Passes every sound on to the real playback and remembers what was asked.
class SoundTap : public ISoundService {
 public:
  SoundTap() : previous_(SetSoundService(this)) {}
  ~SoundTap() override { SetSoundService(previous_); }
  bool Play(const std::string& name, unsigned flags) override {
    played.push_back({name, flags});
    return QtSoundService().Play(name, flags);
  }
  std::vector<SoundRecorder::Entry> played;

 private:
  ISoundService* previous_;
};

// What one real box showed before the test pressed its button.
struct SeenBox {
  std::string title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

void Photograph(QWidget* window, const std::string& name) {
  const QString dir = qEnvironmentVariable("QUORVEL_DEMO_SHOTS");
  if (dir.isEmpty()) return;
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(300);  // let the window manager and the first paint settle
  QProcess::execute("import", {"-window", "root", dir + "/" + QString::fromStdString(name)});
}

class DemoFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    saved_ = Application;
    Application = nullptr;
    app_ = std::make_unique<TApplication>(nullptr);
    Application->SetTitle("Quorvel Demo");
    Application->SetHelpFile(kHelpFile);
    ASSERT_TRUE(dir_.CopyAsset("WIN.WAV"));
    ASSERT_TRUE(dir_.CopyAsset("Quorvelhlp.html"));
    form_ = new TServicesDemo(nullptr);
    TFormPrivate::FormCreated(form_);  // boxes and help open over it
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Peer()));
  }
  void TearDown() override {
    HelpCommand(kHelpFile, HELP_QUIT, 0);
    form_->Free();
    app_.reset();
    Application = saved_;
  }

  // Clicks the button and, from a timer, closes the box it opens with `press`.
  std::vector<SeenBox> ClickThroughBox(TButton* button, QMessageBox::StandardButton press,
                                       const std::string& shot) {
    std::vector<SeenBox> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll.stop();
      seen.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
                      static_cast<int>(box->buttons().size())});
      Photograph(box, shot);
      QAbstractButton* b = box->button(press);
      if (b)
        b->click();
      else
        box->reject();  // unexpected buttons: the check below reports it
    });
    poll.start(0);
    QTest::mouseClick(button->Peer(), Qt::LeftButton);
    return seen;
  }

  static QWidget* HelpViewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == "Quorvel Help" && w->isVisible()) return w;
    return nullptr;
  }

  TServicesDemo* form_ = nullptr;
  TempProgramDir dir_;

 private:
  TApplication* saved_ = nullptr;
  std::unique_ptr<TApplication> app_;
};

TEST_F(DemoFormTest, EveryKindOfBoxThenASoundTheHelpViewerAndAFailure) {
  struct Case {
    const char* name;
    TButton* button;
    QMessageBox::StandardButton press;
    SeenBox expected;
  };
  const std::vector<Case> cases = {
      {"error",
       form_->btnError,
       QMessageBox::Ok,
       {"Error", "The word file is damaged", QMessageBox::Critical, 1}},
      {"information",
       form_->btnInformation,
       QMessageBox::Ok,
       {"Information", "Hey you just won", QMessageBox::Information, 1}},
      {"confirmation",
       form_->btnConfirmation,
       QMessageBox::No,
       {"Confirm", "Are you sure you want to exit?", QMessageBox::Question, 2}},
      {"warning",
       form_->btnWarning,
       QMessageBox::Ok,
       {"Warning", "The last guess is near", QMessageBox::Warning, 1}},
      {"plain",
       form_->btnMessage,
       QMessageBox::Ok,
       {"Quorvel Demo", "This is the end of the file", QMessageBox::NoIcon, 1}},
      // The standard error box: the message, the title as caption, an error icon.
      {"failure",
       form_->btnFail,
       QMessageBox::Ok,
       {"Quorvel Demo", "The demo handler failed on purpose", QMessageBox::Critical, 1}},
      // After the failure the window still works.
      {"confirmation again",
       form_->btnConfirmation,
       QMessageBox::Yes,
       {"Confirm", "Are you sure you want to exit?", QMessageBox::Question, 2}},
  };
  std::vector<std::string> answers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<SeenBox> seen =
        ClickThroughBox(c.button, c.press, std::string("box-") + c.name + ".png");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, c.expected.title);
    EXPECT_EQ(seen[0].text, c.expected.text);
    EXPECT_EQ(seen[0].icon, c.expected.icon);
    EXPECT_EQ(seen[0].buttons, c.expected.buttons);
    EXPECT_TRUE(form_->Showing());
    answers.push_back(form_->lblAnswer->Caption());
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"No answer yet", "No answer yet", "No", "No", "No",
                                               "No", "Yes"}));

  // The sound goes to the real playback and returns at once, with or without
  // a sound system; nothing is reported.
  SoundTap sounds;
  const std::vector<SeenBox> afterSound =
      ClickThroughBox(form_->btnSound, QMessageBox::Ok, "no-box.png");
  EXPECT_TRUE(afterSound.empty());
  const std::vector<SoundRecorder::Entry> played = {{dir_.File("WIN.WAV"), SND_ASYNC}};
  EXPECT_EQ(sounds.played, played);

  // The help viewer opens over the form on the generated document.
  EXPECT_EQ(HelpViewer(), nullptr);
  QTest::mouseClick(form_->btnHelp->Peer(), Qt::LeftButton);
  QWidget* viewer = HelpViewer();
  ASSERT_NE(viewer, nullptr);
  auto* browser = viewer->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().contains("Quorvel is a word-guessing game"));
  Photograph(viewer, "help-viewer.png");
}

}  // namespace
