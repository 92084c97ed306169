// Forms and the control base: align, outer versus client size, messages
// through WindowProc, tracking sizes, focus and keyboard order, activation
// around message boxes, closing, and the error funnel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <climits>
#include <functional>
#include <memory>

#include "controls/probes.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/forms_p.h"
#include "platform/controls/grids.h"
#include "platform/controls/menus.h"
#include "platform/core/streaming.h"
#include "platform/services/dialogs.h"
#include "support/fixtures.h"

namespace {

// The layout every form in this file reads. Aligned panels keep only their free dimension: 30 high
// at the top, 22 at the bottom, 40 wide on the left and 30 on the right. Their other stated
// coordinates are replaced once they are aligned. Tab order makes edtB first, then edtA, then
// btnGo. The layout text numbers its lines from one at the object TestForm line, so ClientHeight
// is the fifth.
const char* const kLayout = R"(object TestForm: TTestForm
  Left = 100
  Top = 50
  Caption = 'Probe'
  ClientHeight = 329
  ClientWidth = 434
  Color = clBtnFace
  Font.Name = 'Arial'
  Font.Height = -11
  OnCreate = FormCreate
  object Hook: TProbeHook
  end
  object pnlTop: TProbePanel
    Left = 0
    Top = 0
    Width = 50
    Height = 30
    Align = alTop
  end
  object pnlBottom: TProbePanel
    Left = 0
    Top = 300
    Width = 50
    Height = 22
    Align = alBottom
  end
  object pnlLeft: TProbePanel
    Left = 0
    Top = 40
    Width = 40
    Height = 10
    Align = alLeft
  end
  object pnlRight: TProbePanel
    Left = 200
    Top = 40
    Width = 30
    Height = 10
    Align = alRight
  end
  object pnlClient: TProbePanel
    Left = 60
    Top = 60
    Width = 10
    Height = 10
    Align = alClient
    object edtA: TProbeEdit
      Left = 8
      Top = 8
      TabOrder = 1
    end
    object edtB: TProbeEdit
      Left = 8
      Top = 40
      TabOrder = 0
    end
    object btnGo: TProbeButton
      Left = 8
      Top = 72
      TabOrder = 2
    end
  end
end
)";

// A form whose layout and OnCreate behaviour each test supplies, with the layout objects reachable
// through typed pointers.
class TTestForm : public TForm {
  QV_DECLARE_CLASS(TTestForm)
  TTestForm(TOwner owner, const std::string& layout, bool visible,
            std::function<void()> onCreate = nullptr)
      : TForm(owner), onCreate_(std::move(onCreate)) {
    // Each field is published under the name its object has in the layout, before the layout is
    // read below, so reading can set these pointers.
    PublishField("Hook", &Hook);
    PublishField("pnlTop", &pnlTop);
    PublishField("pnlBottom", &pnlBottom);
    PublishField("pnlLeft", &pnlLeft);
    PublishField("pnlRight", &pnlRight);
    PublishField("pnlClient", &pnlClient);
    PublishField("edtA", &edtA);
    PublishField("edtB", &edtB);
    PublishField("btnGo", &btnGo);
    // OnCreate = FormCreate in the layout resolves to this handler. It runs the optional callback,
    // which lets a test throw during creation.
    PublishMethod("FormCreate", TNotifyEvent([this](TObject*) {
                    if (onCreate_) onCreate_();
                  }));
    // A copy is taken because the insertion below changes the text.
    std::string text = layout;
    // A replace with a count of 0 is an insertion: Visible = True goes just before the OnCreate
    // line. A layout without that line makes find return npos, and replace then throws
    // std::out_of_range.
    if (visible) text.replace(text.find("  OnCreate"), 0, "  Visible = True\n");
    // By the time this runs, onCreate_ is already set in the initializer list, so an OnCreate
    // fired while reading sees the callback.
    InitializeFormText(text);
  }
  // Null until the layout is read. A name missing from the layout leaves its pointer null.
  TProbeHook* Hook = nullptr;
  TProbePanel *pnlTop = nullptr, *pnlBottom = nullptr, *pnlLeft = nullptr, *pnlRight = nullptr,
              *pnlClient = nullptr;
  TProbeEdit *edtA = nullptr, *edtB = nullptr;
  TProbeButton* btnGo = nullptr;

 private:
  // Empty when the caller gives none; FormCreate then does nothing.
  std::function<void()> onCreate_;
};

// Built once, on first use, as a function-local static, with TForm's class as parent.
TClass TTestForm::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TTestForm>("TTestForm", TForm::StaticClass()).Build();
  return &info;
}

using TestFormPtr = FormPtr<TTestForm>;

// Each test gets registered probe classes, an application titled "Probe App" and a responder that
// records dialogs.
class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registers the classes named in the layout, such as TProbeHook and TProbePanel, so reading
    // can create them.
    RegisterProbeClasses();
    EnsureApplication();
    // The error box takes this title as its caption, as checked in the activation test.
    Application->SetTitle("Probe App");
  }
  // Hidden by default. With visible true, the layout itself shows the form while it is being read.
  TestFormPtr MakeForm(bool visible = false, std::function<void()> onCreate = nullptr) {
    return TestFormPtr(new TTestForm(nullptr, kLayout, visible, std::move(onCreate)));
  }
  // Bounds in parent coordinates, compared against Rect(left, top, right, bottom).
  static TRect B(const TControl* c) { return c->BoundsRect(); }
  // Records each dialog request instead of showing it. A test may set OnShow to look at state
  // while a box is up, or to make the box throw.
  TestDialogResponder boxes;
};

// ------------------------------------------------------------------ layout

TEST_F(FormsTest, AlignedChildrenFollowTheClientAreaOnResize) {
  // Top and bottom bars take the full width; left, right and client share the band between them.
  TestFormPtr f = MakeForm();
  struct Case {
    int cw, ch;
  };
  // For 600x200, the band height is 200 - 30 - 22 = 148. Top is (0,0,600,30), bottom
  // (0,178,600,200), left (0,30,40,178), right (570,30,600,178) and client (40,30,570,178).
  for (Case c : {Case{434, 329}, Case{600, 200}, Case{100, 60}}) {
    SCOPED_TRACE(c.cw);
    f->SetClientWidth(c.cw);
    f->SetClientHeight(c.ch);
    // The height left between the top and bottom bars.
    const int middle = c.ch - 30 - 22;
    EXPECT_EQ(B(f->pnlTop), Rect(0, 0, c.cw, 30));
    EXPECT_EQ(B(f->pnlBottom), Rect(0, c.ch - 22, c.cw, c.ch));
    EXPECT_EQ(B(f->pnlLeft), Rect(0, 30, 40, 30 + middle));
    EXPECT_EQ(B(f->pnlRight), Rect(c.cw - 30, 30, c.cw, 30 + middle));
    EXPECT_EQ(B(f->pnlClient), Rect(40, 30, c.cw - 30, 30 + middle));
  }
  // A hidden bar gives its room to the others.
  f->pnlTop->SetVisible(false);
  // After the last case the client is 100x60. Without the top bar, the band starts at 0 and is 60
  // - 22 = 38 high.
  EXPECT_EQ(f->pnlLeft->Top(), 0);
  EXPECT_EQ(f->pnlClient->Height(), 60 - 22);
  // Non-aligned children keep their place.
  EXPECT_EQ(B(f->edtA), Rect(8, 8, 88, 29));
}

// With a sizeable border the frame adds 4 on each side and the caption 23. The width is 434 + 8 =
// 442 and the height 329 + 4 + 23 + 4 = 360.
TEST_F(FormsTest, OuterSizeIsClientPlusFrameAndCaption) {
  TestFormPtr f = MakeForm();
  EXPECT_EQ(f->ClientWidth(), 434);
  EXPECT_EQ(f->ClientHeight(), 329);
  EXPECT_EQ(f->Width(), 442);
  EXPECT_EQ(f->Height(), 329 + 4 + 23 + 4);
  // A dialog border keeps the client area and has a thinner frame.
  f->SetBorderStyle(bsDialog);
  EXPECT_EQ(f->ClientWidth(), 434);
  EXPECT_EQ(f->ClientHeight(), 329);
  // The dialog frame adds 3 on each side: 434 + 6.
  EXPECT_EQ(f->Width(), 434 + 6);
  // Shown offscreen (no frame reported) the figures stay.
  f->SetBorderStyle(bsSizeable);
  f->Show();
  EXPECT_EQ(f->Width(), 442);
  EXPECT_EQ(f->ClientHeight(), 329);
  // The client panel starts at (40,30) inside the form: right of the 40-wide left bar and below
  // the 30-high top bar.
  EXPECT_EQ(f->pnlClient->Peer()->mapTo(f->Peer(), QPoint(0, 0)), QPoint(40, 30));
  // The peer holds only the client area. Its origin is the form's Left + 4 (frame) and Top + 4 +
  // 23 (frame and caption), giving 104 and 77.
  EXPECT_EQ(f->Peer()->geometry(), QRect(100 + 4, 50 + 27, 434, 329));
}

// The menu bar's 21 pixels go on top of frame and caption: 360 + 21 = 381.
TEST_F(FormsTest, AMainMenuBarIsPartOfTheOuterSize) {
  // Makes TMainMenu and TMenuItem known to the reader.
  RegisterControlClasses();
  std::string layout = kLayout;
  // The reference comes before the menu in the layout, as a designer writes it.
  layout.replace(layout.find("  OnCreate"), 0, "  Menu = MainMenu1\n  Visible = True\n");
  layout.replace(layout.find("  object Hook"), 0,
                 "  object MainMenu1: TMainMenu\n    object File1: TMenuItem\n"
                 "      Caption = '&File'\n    end\n  end\n");
  TestFormPtr f(new TTestForm(nullptr, layout, false));
  EXPECT_EQ(f->Width(), 442);
  EXPECT_EQ(f->Height(), 381);
  EXPECT_EQ(f->ClientWidth(), 434);
  EXPECT_EQ(f->ClientHeight(), 329);
  ASSERT_TRUE(f->Showing());
  // The client area starts below the bar.
  EXPECT_EQ(f->ClientPeer()->geometry(), QRect(0, 21, 434, 329));
  EXPECT_EQ(f->pnlTop->Peer()->mapTo(f->Peer(), QPoint(0, 0)), QPoint(0, 21));
  EXPECT_EQ(f->pnlBottom->Top(), 329 - 22);
  // Taking the menu away keeps the outer size and gives the room to the client.
  f->SetMenu(nullptr);
  EXPECT_EQ(f->Height(), 381);
  EXPECT_EQ(f->ClientHeight(), 350);
  EXPECT_EQ(f->pnlBottom->Top(), 350 - 22);
}

// edtA inherits through pnlClient from the form. Setting edtB's own height clears its ParentFont,
// so later form changes skip it.
TEST_F(FormsTest, ParentFontIsFollowedUntilTheControlGetsItsOwn) {
  TestFormPtr f = MakeForm();
  EXPECT_EQ(f->edtA->Font()->Name(), "Arial");
  f->Font()->SetHeight(-20);
  EXPECT_EQ(f->edtA->Font()->Height(), -20);  // through pnlClient
  f->edtB->Font()->SetHeight(-9);
  EXPECT_FALSE(f->edtB->ParentFont());
  f->Font()->SetHeight(-13);
  EXPECT_EQ(f->edtA->Font()->Height(), -13);
  EXPECT_EQ(f->edtB->Font()->Height(), -9);
  f->HandleNeeded();
  // Height -13 shows as a pixel size of 13 on the widget.
  EXPECT_EQ(f->edtA->Peer()->font().pixelSize(), 13);
}

// ----------------------------------------------------------------- messages

TEST_F(FormsTest, SizeMessagesPassThroughAChainedWindowProc) {
  // The hook wraps the form's message handling and passes each message on with CallPrevious.
  // Anything it logs therefore comes before OnResize.
  TestFormPtr f = MakeForm();
  std::vector<std::string> log;
  f->OnResize = [&](TObject*) { log.push_back("resize"); };
  TWindowHook hook;
  hook.Install(f.get(), [&](TMessage& m) {
    if (m.Msg == WM_SIZE)
      log.push_back("hook " + std::to_string(LoWord(m.LParam)) + "x" +
                    std::to_string(HiWord(m.LParam)));
    hook.CallPrevious(m);
  });
  // An outer width of 508 is a client width of 500 after the 8 pixels of frame.
  f->SetWidth(508);  // from the model
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "hook 500x329");
  EXPECT_EQ(log[1], "resize");  // the form's own handling comes after the hook

  f->Show();
  log.clear();
  // Resizing the client peer to 300x200 gives an outer size of 308 by 200 + 31, the 31 being frame
  // and caption.
  f->Peer()->resize(300, 200);  // as the player dragging the frame
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "hook 300x200");
  EXPECT_EQ(f->Width(), 308);
  EXPECT_EQ(f->Height(), 200 + 31);
  EXPECT_EQ(f->pnlBottom->Top(), 200 - 22);  // realigned in the default handling
}

// The layout makes the form visible while it is read. The hook object comes from that same layout,
// yet it still sees the show message, with WParam 1, before the form counts as showing.
TEST_F(FormsTest, ShowWindowReachesAHookInstalledWhileLoadingBeforeTheWindowShows) {
  TestFormPtr f = MakeForm(/*visible=*/true);
  ASSERT_TRUE(f->Showing());
  ASSERT_EQ(f->Hook->Count(WM_SHOWWINDOW), 1);
  for (const auto& m : f->Hook->Messages)
    if (m.Msg == WM_SHOWWINDOW) {
      EXPECT_EQ(m.WParam, 1);
      EXPECT_FALSE(m.FormShowing);
    }
  // Hiding sends a second WM_SHOWWINDOW, with WParam 0.
  f->Hide();
  EXPECT_EQ(f->Hook->Count(WM_SHOWWINDOW), 2);
  EXPECT_EQ(f->Hook->Messages.back().WParam, 0);
}

// The probe hook answers WM_GETMINMAXINFO with these outer tracking sizes. SetBounds is clamped to
// them once the form is shown.
TEST_F(FormsTest, TrackingSizesFromMinMaxInfoAreObeyed) {
  TestFormPtr f = MakeForm();
  f->Hook->MinTrack = TPoint{400, 300};
  f->Hook->MaxTrack = TPoint{700, 500};
  f->Show();
  EXPECT_GT(f->Hook->Count(WM_GETMINMAXINFO), 0);
  f->SetBounds(f->Left(), f->Top(), 100, 100);
  EXPECT_EQ(f->Width(), 400);
  EXPECT_EQ(f->Height(), 300);
  f->SetBounds(f->Left(), f->Top(), 2000, 2000);
  EXPECT_EQ(f->Width(), 700);
  EXPECT_EQ(f->Height(), 500);
  // The window itself refuses a smaller drag.
  f->Peer()->resize(50, 50);
  EXPECT_EQ(f->Width(), 400);
  EXPECT_EQ(f->Height(), 300);
  // The peer's minimum is the client part of the 400x300 minimum: 8 off the width and 31 off the
  // height.
  EXPECT_EQ(f->Peer()->minimumSize(), QSize(400 - 8, 300 - 31));
}

// Changing the screen size sends WM_DISPLAYCHANGE, with the new size packed in LParam, to the
// shown form only. Clearing the override sends a second one.
TEST_F(FormsTest, DisplayChangeGoesToShownFormsOnly) {
  TestFormPtr shown = MakeForm(true);
  TestFormPtr hidden = MakeForm();
  Screen->SetScreenSizeOverride(1024, 768);
  EXPECT_EQ(Screen->Width(), 1024);
  EXPECT_EQ(Screen->Height(), 768);
  ASSERT_EQ(shown->Hook->Count(WM_DISPLAYCHANGE), 1);
  const auto& messages = shown->Hook->Messages;
  // The first display-change message; the search below starts from it.
  const auto change = std::find_if(messages.begin(), messages.end(), [](const TProbeHook::Seen& m) {
    return m.Msg == WM_DISPLAYCHANGE;
  });
  EXPECT_EQ(change->LParam, MakeLParam(1024, 768));
  // The window is then asked for its tracking sizes on the new screen.
  EXPECT_TRUE(std::any_of(change, messages.end(),
                          [](const TProbeHook::Seen& m) { return m.Msg == WM_GETMINMAXINFO; }));
  EXPECT_EQ(hidden->Hook->Count(WM_DISPLAYCHANGE), 0);
  Screen->ClearScreenSizeOverride();
  EXPECT_EQ(Screen->Width(), 800);  // the offscreen platform's screen
  EXPECT_EQ(shown->Hook->Count(WM_DISPLAYCHANGE), 2);
}

// A posted WM_NEXTDLGCTL is handled only when the queue is processed. WParam 0 steps forward
// through edtB, edtA, btnGo and wraps; WParam 1 steps back, so from edtB it goes to btnGo.
TEST_F(FormsTest, PostedNextDialogControlMovesFocusInTabOrder) {
  TestFormPtr f = MakeForm(true);
  EXPECT_EQ(f->ActiveControl(), f->edtB);  // tab order 0 gets the focus on show
  PostMessage(f.get(), WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(f->ActiveControl(), f->edtB);  // queued, not sent
  Application->ProcessMessages();
  EXPECT_EQ(f->ActiveControl(), f->edtA);
  PostMessage(f.get(), WM_NEXTDLGCTL, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(f->ActiveControl(), f->btnGo);
  PostMessage(f.get(), WM_NEXTDLGCTL, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(f->ActiveControl(), f->edtB);  // wraps around
  // Posting to the handle reaches the same form as posting to the object.
  PostMessage(f->Handle(), WM_NEXTDLGCTL, 1, 0);
  Application->ProcessMessages();
  EXPECT_EQ(f->ActiveControl(), f->btnGo);
  EXPECT_TRUE(f->btnGo->Focused());
}

// ----------------------------------------------------------------- keyboard

TEST_F(FormsTest, KeyPreviewSeesTypedCharactersFirstAndMayChangeOrSwallowThem) {
  // With KeyPreview the form's OnKeyPress runs before the focused edit's and can change the
  // character. Setting it to 0 swallows it, so the edit hears nothing and nothing is typed.
  TestFormPtr f = MakeForm(true);
  f->SetKeyPreview(true);
  std::string log;
  f->OnKeyPress = [&](TObject*, char& key) {
    log += std::string("form:") + key + " ";
    if (key == 'x') key = 0;
    if (key == 'a') key = 'b';
  };
  f->edtB->OnKeyPress = [&](TObject*, char& key) { log += std::string("edit:") + key + " "; };
  QWidget* edit = f->edtB->Peer();
  QTest::keyClick(edit, Qt::Key_A, Qt::NoModifier);
  QTest::keyClick(edit, Qt::Key_X, Qt::NoModifier);
  QTest::keyClick(edit, Qt::Key_C, Qt::NoModifier);
  // 'a' became 'b' before the edit saw it, and 'x' never reached the edit, so the text is "bc".
  EXPECT_EQ(log, "form:a edit:b form:x form:c edit:c ");
  EXPECT_EQ(static_cast<QLineEdit*>(edit)->text().toStdString(), "bc");
  EXPECT_EQ(f->edtB->Text(), "bc");
  // Without preview the form hears nothing.
  f->SetKeyPreview(false);
  log.clear();
  QTest::keyClick(edit, Qt::Key_D, Qt::NoModifier);
  EXPECT_EQ(log, "edit:d ");
}

// Plain Return on a focused button clicks it and types nothing. Shift+Return does not click and
// reaches OnKeyPress as character 13, with Shift reported held while it is handled.
TEST_F(FormsTest, EnterOnAFocusedButtonClicksItButShiftEnterBecomesATypedReturn) {
  TestFormPtr f = MakeForm(true);
  f->SetKeyPreview(true);
  int clicks = 0;
  std::vector<std::pair<int, bool>> typed;  // character, Shift held
  f->btnGo->OnClick = [&](TObject*) { ++clicks; };
  // Records each character with whether GetKeyState reports Shift down, its high bit making the
  // value negative.
  f->OnKeyPress = [&](TObject*, char& key) { typed.push_back({key, GetKeyState(VK_SHIFT) < 0}); };
  f->btnGo->SetFocus();
  QTest::keyClick(f->btnGo->Peer(), Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(typed.empty());
  QTest::keyClick(f->btnGo->Peer(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0], std::make_pair(13, true));
  // In an edit box Return is typed too, and Shift is no longer held.
  f->edtA->SetFocus();
  QTest::keyClick(f->edtA->Peer(), Qt::Key_Return, Qt::NoModifier);
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_EQ(typed[1], std::make_pair(13, false));
}

// Tab moves from edtB (order 0) to edtA (order 1); Shift+Backtab goes back.
TEST_F(FormsTest, TabMovesTheFocusInTabOrder) {
  TestFormPtr f = MakeForm(true);
  QTest::keyClick(f->edtB->Peer(), Qt::Key_Tab);
  EXPECT_EQ(f->ActiveControl(), f->edtA);
  QTest::keyClick(f->edtA->Peer(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(f->ActiveControl(), f->edtB);
}

// A notch is a delta of 120. 240 fires two up-events, and -120 one down-event.
TEST_F(FormsTest, WheelStepsReachTheFormOncePerNotch) {
  TestFormPtr f = MakeForm(true);
  int up = 0, down = 0;
  f->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { ++up; };
  f->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { ++down; };
  QWidget* target = f->pnlClient->Peer();
  auto wheel = [&](int delta) {
    QWheelEvent e(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
  };
  wheel(240);
  EXPECT_EQ(up, 2);
  wheel(-120);
  EXPECT_EQ(down, 1);
  // The remainder below 120 is kept, so two 60s make one step.
  wheel(60);  // half a notch is kept until the other half comes
  EXPECT_EQ(up, 2);
  wheel(60);
  EXPECT_EQ(up, 3);
}

// ------------------------------------------------- activation, boxes, errors

TEST_F(FormsTest, ActivateFiresWhenAMessageBoxClosesButNotAfterTheErrorBox) {
  // A message box takes the activation from the form and gives it back on closing, which fires
  // OnActivate once. The error box that DispatchEvent shows for an exception leaves the form
  // active and fires nothing.
  TestFormPtr f = MakeForm(true);
  int activations = 0;
  f->OnActivate = [&](TObject*) { ++activations; };
  bool activeDuringBox = true;
  // The responder calls this while each box is up, recording whether the form is active at that
  // moment.
  boxes.OnShow = [&](const DialogRequest&) { activeDuringBox = f->Active(); };

  MessageDlg("Hello", mtInformation, TMsgDlgButtons{mbOK}, 0);
  EXPECT_FALSE(activeDuringBox);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(Screen->ActiveForm(), f.get());

  // An exception thrown inside a dispatched event is caught and reported in an error box captioned
  // with the application title.
  DispatchEvent([] { throw EInOutError("File not found", 2); });
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  const DialogRequest& err = boxes.Boxes().back();
  EXPECT_EQ(err.Kind, mtError);
  EXPECT_EQ(err.Caption, "Probe App");
  EXPECT_EQ(err.Text, "File not found");
  EXPECT_EQ(err.Buttons, TMsgDlgButtons{mbOK});
  EXPECT_TRUE(activeDuringBox);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(Screen->ActiveForm(), f.get());

  // EAbort is swallowed silently, while a plain std::exception is shown with its what() text.
  DispatchEvent([] { throw EAbort("quiet"); });
  DispatchEvent([] { throw std::runtime_error("plain"); });
  ASSERT_EQ(boxes.Boxes().size(), 3u);  // EAbort showed nothing
  EXPECT_EQ(boxes.Boxes().back().Text, "plain");
}

// The exception from OnCreate is reported in a box and does not stop the layout's Visible = True
// from showing the form.
TEST_F(FormsTest, AnExceptionInOnCreateIsShownAndTheFormStillShows) {
  TestFormPtr f = MakeForm(true, [] { throw EInOutError("I/O error 103", 103); });
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].Text, "I/O error 103");
  EXPECT_TRUE(f->Showing());
  EXPECT_TRUE(f->Peer()->isVisible());
}

// When the report itself fails (the program's OnException handler throws, or
// the error box cannot be shown), the error still reaches standard error and
// the plain box, nothing escapes into the event loop or out of form creation,
// and the program goes on.
TEST_F(FormsTest, AFailingErrorReportIsNeitherLetThroughNorHidden) {
  // Each case breaks the report one way and raises "Disk full" either while the form is created or
  // from a button click.
  TestFormPtr main = MakeForm(true);
  struct Case {
    const char* name;
    bool handlerThrows;  // else the error box throws
    bool duringCreate;   // else during a click on a button
    // When the handler throws, the box is tried once, for the fallback report. When the box
    // throws, two attempts are recorded.
    size_t boxes;        // attempts at the box, each recorded by the responder
  };
  const Case cases[] = {
      {"handler, click", true, false, 1},
      {"handler, create", true, true, 1},
      {"box, click", false, false, 2},
      {"box, create", false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.Clear();
    TExceptionEvent handler;
    if (c.handlerThrows)
      handler = [](TObject*, const std::exception&) { throw EInOutError("handler broke", 5); };
    Application->OnException = handler;
    if (!c.handlerThrows)
      boxes.OnShow = [](const DialogRequest&) { throw EInvalidOperation("box broke"); };
    // Collects what is written to standard error while the failure is reported.
    testing::internal::CaptureStderr();
    TestFormPtr f;
    if (c.duringCreate) {
      EXPECT_NO_THROW(f = MakeForm(true, [] { throw EInOutError("Disk full", 112); }));
    } else {
      f = MakeForm(true);
      f->btnGo->OnClick = [](TObject*) { throw EInOutError("Disk full", 112); };
      QTest::mouseClick(f->btnGo->Peer(), Qt::LeftButton);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Both are reset before the checks, so an ASSERT that returns early does not leave a throwing
    // handler for later cases or tests.
    Application->OnException = nullptr;
    boxes.OnShow = nullptr;
    EXPECT_NE(err.find("Disk full"), std::string::npos) << err;
    EXPECT_NE(err.find(c.handlerThrows ? "handler broke" : "box broke"), std::string::npos) << err;
    ASSERT_EQ(boxes.Boxes().size(), c.boxes);
    for (const DialogRequest& b : boxes.Boxes()) {
      EXPECT_EQ(b.Kind, mtError);
      EXPECT_EQ(b.Text, "Disk full");
    }
    // The creation case still yields a form, since nothing escaped the constructor.
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Showing());
    // The program goes on: the next failure is reported the usual way.
    boxes.Clear();
    f->btnGo->OnClick = [](TObject*) { throw EInOutError("File not found", 2); };
    QTest::mouseClick(f->btnGo->Peer(), Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, "File not found");
  }
}

// Numbers a layout gives for sizes and counts are bounded: beyond the bounds
// the read fails on that line, and setters saturate instead of overflowing.
TEST_F(FormsTest, OutOfRangeGeometryAndGridCountsInALayoutAreRefusedOnTheirLine) {
  // The extra object goes after this block. Its object line is then the thirteenth of the text and
  // its first property the fourteenth.
  const std::string hook = "  object Hook: TProbeHook\n  end\n";  // lines 11 and 12
  // Replaces the first occurrence of from. A missing from makes find return npos, and replace then
  // throws.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = kLayout;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  auto child = [&](const std::string& cls, const std::string& props) {
    return with(hook, hook + "  object Extra: " + cls + "\n" + props + "  end\n");
  };
  struct Case {
    std::string text;
    // The layout line the read error must name. 0 means the text must read without error.
    int line;  // 0: reads
    const char* prop;
  } cases[] = {
      {with("ClientHeight = 329", "ClientHeight = 2147483647"), 5, "ClientHeight"},
      {with("ClientWidth = 434", "ClientWidth = -1"), 6, "ClientWidth"},
      {with("Left = 100", "Left = -2147483648"), 2, "Left"},
      {with("Font.Height = -11", "Font.Height = -2147483648"), 9, "Font.Height"},
      {child("TPanel", "    Align = alClient\n    BorderWidth = 2147483647\n"), 15, "BorderWidth"},
      {child("TPanel", "    BevelWidth = 1000000\n"), 14, "BevelWidth"},
      {child("TStringGrid", "    ColCount = 2147483647\n"), 14, "ColCount"},
      {child("TStringGrid", "    RowCount = 1001\n"), 14, "RowCount"},
      {child("TStringGrid", "    ColCount = 1000\n    RowCount = 1000\n"), 0, ""},
      {with("ClientHeight = 329", "ClientHeight = 100000"), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.line == 0) {
      EXPECT_NO_THROW(TestFormPtr(new TTestForm(nullptr, c.text, false)));
      continue;
    }
    try {
      TestFormPtr f(new TTestForm(nullptr, c.text, false));
      ADD_FAILURE() << "read without an error";
    } catch (const EReadError& e) {
      const std::string msg = e.Message();
      // rfind with position 0 matches only at the start, so this checks that the message begins
      // with the line prefix.
      EXPECT_EQ(msg.rfind("Line " + std::to_string(c.line) + ": ", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.prop), std::string::npos) << msg;
      EXPECT_NE(msg.find("out of range"), std::string::npos) << msg;
    }
  }
}

// A written layout reads back into the same form: a hint setting taken from
// the parent stays taken from it, and a button that starts as a tab stop
// keeps being none when its layout says so.
TEST_F(FormsTest, AWrittenLayoutReadsBackToTheSameText) {
  // ShowHint is set on pnlClient, so edtA takes it from its parent, and btnGo is written as no tab
  // stop. Writing and reading back must keep both and give identical text.
  std::string text = kLayout;
  text.replace(text.find("    Align = alClient\n"), 0, "    ShowHint = True\n");
  text.replace(text.find("      TabOrder = 2\n"), 0, "      TabStop = False\n");
  TestFormPtr first(new TTestForm(nullptr, text, false));
  ASSERT_TRUE(first->edtA->ShowHint());
  ASSERT_TRUE(first->edtA->ParentShowHint());
  ASSERT_FALSE(first->btnGo->TabStop());
  const std::string written = WriteComponentText(first.get());
  TestFormPtr second(new TTestForm(nullptr, written, false));
  EXPECT_TRUE(second->edtA->ShowHint());
  EXPECT_TRUE(second->edtA->ParentShowHint());
  EXPECT_FALSE(second->btnGo->TabStop());
  // A second write that equals the first shows the round trip is stable.
  EXPECT_EQ(WriteComponentText(second.get()), written);
}

// Setters clamp to MaxCoord rather than overflow. A refused grid count throws and leaves the grid
// at its 5x5.
TEST_F(FormsTest, GeometrySettersSaturateInsteadOfOverflowing) {
  TestFormPtr f = MakeForm();  // hidden: a shown window keeps to the screen's tracking sizes
  f->SetClientHeight(INT_MAX);
  f->SetClientWidth(INT_MAX);
  EXPECT_EQ(f->Height(), MaxCoord);
  EXPECT_EQ(f->Width(), MaxCoord);
  // INT_MIN clamps to -MaxCoord.
  f->pnlLeft->SetWidth(INT_MIN);
  EXPECT_EQ(f->pnlLeft->Width(), -MaxCoord);
  // The right bar still sits at the client width minus its own 30.
  EXPECT_EQ(f->pnlRight->Left(), f->ClientWidth() - 30);
  // A panel's edge wider than everything leaves its client children no room.
  TPanel* panel = new TPanel(f.get());
  panel->SetParent(f.get());
  panel->SetAlign(alClient);
  TPanel* inner = new TPanel(f.get());
  inner->SetParent(panel);
  inner->SetAlign(alClient);
  // An edge wider than the panel leaves the inner client-aligned panel 0 by 0.
  panel->SetBorderWidth(INT_MAX);
  panel->SetBevelWidth(INT_MAX);
  EXPECT_EQ(panel->BorderWidth(), MaxCoord);
  EXPECT_EQ(inner->Width(), 0);
  EXPECT_EQ(inner->Height(), 0);
  // A negative client height ends at 0.
  f->SetClientHeight(INT_MIN);
  EXPECT_EQ(f->ClientHeight(), 0);
  TStringGrid* grid = new TStringGrid(f.get());
  EXPECT_THROW(grid->SetColCount(INT_MAX), EInvalidOperation);
  EXPECT_THROW(grid->SetRowCount(MaxGridCount + 1), EInvalidOperation);
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->RowCount(), 5);
}

// Events the window system raises report their own failures; the window
// stays open and the code that caused the event goes on.
TEST_F(FormsTest, FailingWindowEventsAreShownAndTheFormStaysOpen) {
  // Each case makes one of the dialog's window events throw, then shows the dialog modally. A
  // timer inside the modal loop checks that it is still open and active and closes it with mrOk.
  TestFormPtr main = MakeForm(true);
  TestFormPtr dialog = MakeForm();
  auto fail = [](TObject*) { throw EInOutError("File not found", 2); };
  struct Case {
    const char* name;
    // A pointer to member, so one loop can assign and clear whichever event the case names.
    TNotifyEvent TCustomForm::*event;
    std::function<void()> whileOpen;
  };
  const Case cases[] = {
      {"OnActivate", &TCustomForm::OnActivate, nullptr},
      {"OnShow", &TCustomForm::OnShow, nullptr},
      {"OnResize", &TCustomForm::OnResize,
       [&] { EXPECT_NO_THROW(dialog->SetWidth(dialog->Width() + 10)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.Clear();
    // Assigned through the member pointer, and cleared again after ShowModal so the next case
    // starts clean.
    dialog.get()->*c.event = fail;
    bool openAfterError = false;
    QTimer closer;  // goes with the case, fired or not
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      // For OnResize, a resize while open must raise the failing event without the exception
      // reaching the caller.
      if (c.whileOpen) c.whileOpen();
      openAfterError = dialog->Showing() && dialog->Active();
      dialog->SetModalResult(mrOk);
    });
    // A zero interval fires once the modal loop starts processing events.
    closer.start(0);
    int result = mrNone;
    EXPECT_NO_THROW(result = dialog->ShowModal());
    dialog.get()->*c.event = nullptr;
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(openAfterError);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Kind, mtError);
    EXPECT_EQ(boxes.Boxes()[0].Text, "File not found");
    // After the modal dialog closes, activation goes back to the main form.
    EXPECT_EQ(Screen->ActiveForm(), main.get());
  }
}

// Close and the peer's close both ask OnCloseQuery. A refusal keeps the form shown. Once allowed,
// OnClose runs with the default action caHide and the form is hidden.
TEST_F(FormsTest, CloseGoesThroughCloseQueryThenOnClose) {
  TestFormPtr f = MakeForm(true);
  bool allow = false;
  std::vector<std::string> log;
  f->OnCloseQuery = [&](TObject*, bool& can) {
    log.push_back("query");
    can = allow;
  };
  f->OnClose = [&](TObject*, TCloseAction& action) {
    log.push_back("close");
    EXPECT_EQ(action, caHide);
  };
  f->Close();
  EXPECT_TRUE(f->Showing());
  f->Peer()->close();  // the close box takes the same road
  EXPECT_TRUE(f->Showing());
  EXPECT_TRUE(f->Peer()->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"query", "query"}));
  allow = true;
  f->Peer()->close();
  EXPECT_FALSE(f->Showing());
  EXPECT_FALSE(f->Peer()->isVisible());
  EXPECT_EQ(log.back(), "close");
}

// The timer fires inside ShowModal's loop. Setting ModalResult from the click ends the loop and
// ShowModal returns it. The main form is activated once, when the dialog closes.
TEST_F(FormsTest, ShowModalReturnsItsResultAndGivesTheActivationBack) {
  TestFormPtr main = MakeForm(true);
  TestFormPtr dialog = MakeForm();
  int mainActivations = 0, dialogActivations = 0;
  main->OnActivate = [&](TObject*) { ++mainActivations; };
  dialog->OnActivate = [&](TObject*) { ++dialogActivations; };
  // Runs while the dialog's modal loop is active.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(dialog->Active());
    EXPECT_EQ(dialog->Peer()->windowModality(), Qt::ApplicationModal);
    // It belongs to the window it was opened from: the window manager keeps
    // it above that one and minimises the two together.
    ASSERT_NE(dialog->Peer()->windowHandle(), nullptr);
    EXPECT_EQ(dialog->Peer()->windowHandle()->transientParent(), main->Peer()->windowHandle());
    dialog->btnGo->OnClick = [&](TObject*) { dialog->SetModalResult(mrOk); };
    dialog->btnGo->Click();
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_FALSE(dialog->Showing());
  EXPECT_EQ(dialogActivations, 1);
  EXPECT_EQ(mainActivations, 1);
  EXPECT_EQ(Screen->ActiveForm(), main.get());

  // Close() on a modal form cancels it.
  QTimer::singleShot(0, [&] { dialog->Close(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(mainActivations, 2);
}

// ------------------------------------------ application: hints, window state

TEST_F(FormsTest, IdleHintIsTheHintUnderThePointerOrOfItsNearestParentWithOne) {
  // UpdateIdleHint takes the hint of the widget under the cursor, or that of the nearest parent
  // with one. OnHint fires only when the hint changes.
  TestFormPtr f = MakeForm(true);
  f->pnlClient->SetHint("Client area");
  f->edtA->SetHint("First box");
  std::vector<std::string> fired;
  Application->OnHint = [&](TObject*) { fired.push_back(Application->Hint()); };
  // Resetting and clearing the log first means only changes made by the cases below are counted.
  Application->SetHint("");
  fired.clear();
  struct Case {
    const char* name;
    TControl* under;
    const char* hint;
  };
  const Case cases[] = {
      {"own hint", f->edtA, "First box"},
      {"parent's hint", f->edtB, "Client area"},
      {"container itself", f->pnlClient, "Client area"},
      {"none up to the form", f->pnlTop, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = c.under->Peer();
    QCursor::setPos(w->mapToGlobal(QPoint(3, 3)));
    // Checks that the cursor really lands on the control's widget before reading the hint.
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), w);
    Application->UpdateIdleHint();
    EXPECT_EQ(Application->Hint(), c.hint);
    Application->UpdateIdleHint();  // the same hint again is no change
  }
  // Four cases give three events. edtB and pnlClient both yield "Client area", so the second is no
  // change.
  EXPECT_EQ(fired, (std::vector<std::string>{"First box", "Client area", ""}));

  // An open menu owns the hint; idle time leaves it alone.
  Application->SetMenuOpen(true);
  Application->SetHint("Menu item");
  Application->UpdateIdleHint();
  EXPECT_EQ(Application->Hint(), "Menu item");
  Application->SetMenuOpen(false);
  Application->OnHint = nullptr;
}

// Only the main form's minimise and restore raise the application events. A second minimise while
// already minimised raises nothing. Application->Minimize and Restore raise them too.
TEST_F(FormsTest, MinimizeAndRestoreOfTheMainWindowFireTheirEventsOnce) {
  TestFormPtr f = MakeForm(true);
  TestFormPtr other = MakeForm(true);
  // Registers f as created; the assert below checks that this made it the main form.
  TFormPrivate::FormCreated(f.get());
  ASSERT_EQ(Application->MainForm(), f.get());
  std::vector<std::string> log;
  Application->OnMinimize = [&](TObject*) { log.push_back("minimize"); };
  Application->OnRestore = [&](TObject*) { log.push_back("restore"); };

  f->Peer()->showMinimized();  // as the window system does it
  f->Peer()->showMinimized();
  EXPECT_EQ(f->WindowState(), wsMinimized);
  f->Peer()->showNormal();
  EXPECT_EQ(f->WindowState(), wsNormal);
  // A form that is not the main one fires neither event.
  other->Peer()->showMinimized();  // not the main window
  other->Peer()->showNormal();
  Application->Minimize();
  Application->Restore();
  EXPECT_EQ(log, (std::vector<std::string>{"minimize", "restore", "minimize", "restore"}));
  Application->OnMinimize = nullptr;
  Application->OnRestore = nullptr;
}

// One window is locked at a time, with its updates disabled. LockWindowUpdate(nullptr) releases
// it, and a lock on a second window fails meanwhile.
TEST_F(FormsTest, LockWindowUpdateHoldsOneWindowUntilReleasedWithNone) {
  TestFormPtr f = MakeForm(true);
  TestFormPtr other = MakeForm(true);
  EXPECT_TRUE(LockWindowUpdate(f->Handle()));
  EXPECT_FALSE(f->Peer()->updatesEnabled());
  EXPECT_FALSE(LockWindowUpdate(other->Handle()));  // one lock at a time
  EXPECT_TRUE(other->Peer()->updatesEnabled());
  EXPECT_TRUE(LockWindowUpdate(nullptr));
  EXPECT_TRUE(f->Peer()->updatesEnabled());
  EXPECT_TRUE(LockWindowUpdate(other->Handle()));
  // Destroying the locked form frees the lock, so locking f succeeds again.
  other.reset();  // a locked window that goes away takes its lock with it
  EXPECT_TRUE(LockWindowUpdate(f->Handle()));
  EXPECT_TRUE(LockWindowUpdate(nullptr));
  EXPECT_TRUE(f->Peer()->updatesEnabled());
}

}  // namespace
