// Checks after scaling and the one report per pass, on shown windows.
#include <QApplication>

#include "platform/services/dialogs.h"
#include "sizer_fixture.h"

namespace {

// Window text without its closing "end": SetUp appends the sizer block and then "end". At these
// bounds every edge sits inside its parent. Edit1's right edge is 20 + 100 = 120 of Panel1's 200,
// and its bottom is 30 + 21 = 51 of 100. Button1's right edge is 250 + 80 = 330 of the window's
// 400.
const char kChecksWindow[] =
    "object Form1: TForm\n"
    "  Width = 400\n"
    "  Height = 300\n"
    "  object Panel1: TPanel\n"
    "    Left = 10\n"
    "    Top = 10\n"
    "    Width = 200\n"
    "    Height = 100\n"
    "    object Edit1: TEdit\n"
    "      Left = 20\n"
    "      Top = 30\n"
    "      Width = 100\n"
    "      Height = 21\n"
    "    end\n"
    "  end\n"
    "  object Button1: TButton\n"
    "    Left = 250\n"
    "    Top = 20\n"
    "    Width = 80\n"
    "    Height = 25\n"
    "  end\n";

// A control that refuses every new width, or every new height.
class TStubbornProbe : public TWinControl {
 public:
  // keepWidth_ picks the one dimension the probe refuses. The other dimension changes as asked.
  TStubbornProbe(TComponent* owner, bool keepWidth) : TWinControl(owner), keepWidth_(keepWidth) {}
  void SetBounds(int left, int top, int width, int height) override {
    // A width is only refused once the control has one. So the first SetBounds from zero, such as
    // 80 x 40, still takes effect, and a later request for 40 wide stays at 80.
    if (keepWidth_ && Width() > 0) width = Width();
    if (!keepWidth_ && Height() > 0) height = Height();
    TWinControl::SetBounds(left, top, width, height);
  }

 private:
  bool keepWidth_;
};

class SizerChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = ReadForm(kChecksWindow + SizerBlock("") + "end\n");
    sizer = Named<TSizer>(form.get(), "Sizer1");
    form->Show();  // the first show fits and captures
    // The handler is installed after Show, so nothing reported during the first fit is recorded.
    // Setting allow from allowRestore decides whether the pass puts the captured layout back. With
    // false, a moved control stays where the test put it.
    sizer->OnAssertionFailure = [this](TObject*, ESizerAssertionFailure* e, bool& allow) {
      reports.push_back(e->ControlName + ": " + e->Reason);
      messages.push_back(e->Message());
      allow = allowRestore;
    };
  }
  // The sizer pointer points into the window, so it must not be used after the window is reset
  // here.
  void TearDown() override { form.reset(); }

  // A pass with no change: only the checks have anything to do.
  void Check() { sizer->ResizePass(); }
  TControl* Control(const char* name) { return Named<TControl>(form.get(), name); }

  // Collects the message boxes the sizer would show, so tests read them through Boxes() and no
  // real dialog opens.
  TestDialogResponder dialogs;
  WindowPtr form;
  TSizer* sizer = nullptr;
  bool allowRestore = true;
  // reports holds "ControlName: Reason" per failure; messages holds the full text the box would
  // show.
  std::vector<std::string> reports, messages;
};

TEST_F(SizerChecksTest, EachEdgeHasItsReasonAndTheLayoutIsRestored) {
  struct Case {
    const char* name;
    std::vector<int> bounds;
    const char* reason;
  };
  // Each case breaks exactly one edge. Left 0 and top 0 count as failures, as left or top <= 0.
  // Edit1 at top 80 has its bottom at 101, past the panel's 100. At left 120 its right edge is
  // 220, past the panel's 200.
  const Case cases[] = {
      {"Button1", {0, 20, 80, 25}, "\"Left\" <= Parent boundries and Align = alNone."},
      {"Button1", {250, 0, 80, 25}, "\"Top\" <= Parent boundries and Align = alNone."},
      {"Edit1", {20, 80, 100, 21}, "\"Height\" >= Parent boundries and Align = alNone."},
      {"Edit1", {120, 30, 100, 21}, "\"Width\" >= Parent boundries and Align = alNone."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Each case starts from the layout the previous case's report restored, so only this case's
    // edge is out.
    reports.clear();
    TControl* control = Control(c.name);
    control->SetBounds(c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3]);
    Check();
    EXPECT_EQ(reports, std::vector<std::string>{std::string(c.name) + ": " + c.reason});
    // Compares left + top, because one coordinate alone can match. Button1 moved to 0,20 sums to
    // 20, while its captured place sums to 270.
    EXPECT_NE(control->Left() + control->Top(), c.bounds[0] + c.bounds[1]);  // restored
    EXPECT_EQ(sizer->SizingState(), ssChecked);
  }
  EXPECT_TRUE(dialogs.Boxes().empty());  // ShowAssertionFailures is off
}

// Edit1 at top 79 with height 21 ends at 100, equal to Panel1's height: on the boundary passes.
TEST_F(SizerChecksTest, BottomEdgeOnTheParentsHeightPassesAndOnePixelMoreFails) {
  TControl* edit = Control("Edit1");
  edit->SetBounds(20, 79, 100, 21);
  Check();
  EXPECT_TRUE(reports.empty());
  // Bottom 80 + 21 = 101, one pixel past, so exactly one report.
  edit->SetTop(80);
  Check();
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SizerChecksTest, AlignedControlsAndControlsInDockedParentsAreNotEdgeChecked) {
  // Aligned controls and children of an aligned parent are skipped by the edge checks. Button1 at
  // 0,0 would otherwise fail both the Left and the Top check.
  Control("Button1")->SetAlign(alTop);  // at 0, 0
  auto* panel = Named<TPanel>(form.get(), "Panel1");
  panel->SetAlign(alClient);
  // One pixel past the docked panel's bottom, twenty past its right edge.
  Control("Edit1")->SetBounds(20, panel->Height() - 20, panel->Width(), 21);
  // Recaptures so the pass works from the aligned layout rather than the one taken at show.
  sizer->CaptureLayout();
  Check();
  EXPECT_TRUE(reports.empty());
}

TEST_F(SizerChecksTest, TwoFailuresInOnePassGiveOneReportAndAHandlerCanKeepTheLayout) {
  // The handler refuses the restore, so both out-of-bounds controls stay and can be checked after
  // the pass.
  allowRestore = false;
  Control("Button1")->SetLeft(0);
  // A second failure in the same pass: Panel1's top is below zero, yet it gives no report of its
  // own.
  Control("Panel1")->SetTop(-4);
  Check();
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(Control("Button1")->Left(), 0);
  EXPECT_EQ(Control("Panel1")->Top(), -4);
  // The next pass reports again.
  Check();
  // The controls are still out of bounds, so the next pass fails again and adds exactly one more
  // report.
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SizerChecksTest, FailureIsShownInAPlainBoxWhenAsked) {
  sizer->SetShowAssertionFailures(true);
  Control("Button1")->SetLeft(0);
  Check();
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtCustom);
  // The box shows the same text the handler received through Message().
  EXPECT_EQ(dialogs.Boxes()[0].Text, messages.at(0));
}

TEST_F(SizerChecksTest, ForeignControlIsNotEdgeCheckedAndItsMessageNamesItsOwner) {
  auto* panel = Named<TPanel>(form.get(), "Panel1");
  // Made at run time, after the capture, with Panel1 as owner. At left 0 it would fail the Left
  // check if it were edge-checked.
  auto* foreign = new TEdit(panel);
  foreign->SetName("Foreign");
  foreign->SetParent(panel);
  foreign->SetBounds(0, 0, 50, 21);
  sizer->SetExceptionAction(eaNone);
  sizer->CaptureLayout();
  Check();
  EXPECT_TRUE(reports.empty());

  sizer->ReportFailure(foreign, "why", false);
  ASSERT_EQ(messages.size(), 1u);
  // Because the owner is not the window, the message gets an "Owner.:" line naming Panel1.
  EXPECT_EQ(messages[0],
            "TSIZER ASSERTION FAILURE: \n\nControl Name: Foreign\nClass Name: TEdit\n"
            "Owner.: Panel1\nReason: why");
  // A report moves the sizer to ssFailed.
  EXPECT_EQ(sizer->SizingState(), ssFailed);
  sizer->ReportFailure(foreign, "again", false);  // silenced until the next state change
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SizerChecksTest, ShrinkingControlThatKeepsItsSizeFailsThePassWhichRestores) {
  struct Case {
    bool keepWidth;
    const char* report;
  };
  const Case cases[] = {
      {true, "Probe: Control did not respond to new \"Width\" setting."},
      {false, "Probe: Control did not respond to new \"Height\" setting."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    reports.clear();
    // Each case makes a fresh probe named "Probe", so the previous one must be freed before the
    // next case.
    auto* probe = new TStubbornProbe(form.get(), c.keepWidth);
    probe->SetName("Probe");
    probe->SetParent(form.get());
    probe->SetBounds(100, 150, 80, 40);
    // Records the probe, made after SetUp's capture, so the pass scales it as well.
    sizer->CaptureLayout();
    allowRestore = false;          // the pass restores whatever the handler says
    sizer->SetMinimumSize(false);  // below the size the window was shown at
    // Halves the window from 400 x 300 to 200 x 150. The probe then refuses its smaller width or
    // height, which fails the pass.
    form->SetBounds(form->Left(), form->Top(), 200, 150);
    sizer->ResizePass();
    EXPECT_EQ(reports, std::vector<std::string>{c.report});
    EXPECT_EQ(Control("Button1")->Left(), 250);  // the whole layout is back
    EXPECT_EQ(form->Width(), 400);
    EXPECT_EQ(form->Height(), 300);
    // After restoring, the sizer ends in ssIdle, not ssChecked as after a failed edge check.
    EXPECT_EQ(sizer->SizingState(), ssIdle);
    probe->Free();
  }
}

TEST_F(SizerChecksTest, FontFitMeasuresOneLineOrWrappedTextAndXForNoText) {
  auto* label = new TLabel(form.get());
  label->SetName("Label1");
  label->SetAutoSize(false);
  label->SetParent(form.get());
  label->Font()->SetSize(12);
  struct Case {
    const char* caption;
    bool wrap;
    int width, height;
    bool fails;
  };
  const Case cases[] = {
      {"A caption far too long for it", false, 40, 40, true},
      {"A caption far too long for it", true, 40, 200, false},
      {"Fits", false, 200, 40, false},
      {"", false, 3, 40, true},  // measured as "X"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + std::string(c.wrap ? " wrapped" : ""));
    // A report leaves the sizer in ssFailed, which silences later reports, so each case resets to
    // ssIdle first.
    sizer->ChangeState(ssIdle);
    reports.clear();
    label->SetCaption(c.caption);
    label->SetWordWrap(c.wrap);
    // AutoSize is off, so these bounds stay as set and the text is measured against them.
    label->SetBounds(10, 150, c.width, c.height);
    sizer->CheckFontFit(label);
    EXPECT_EQ(reports.size(), c.fails ? 1u : 0u);
    if (c.fails) {
      EXPECT_EQ(reports[0], "Label1: Unable to properly display control using new font size.");
    }
  }
}

TEST_F(SizerChecksTest, FontFitOnATopLevelWindowNeverReports) {
  form->SetCaption("A very long caption for a window this narrow");
  // A caption far wider than 120 pixels still gives no report for the window itself.
  form->SetBounds(form->Left(), form->Top(), 120, 80);
  sizer->CheckFontFit(form.get());
  EXPECT_TRUE(reports.empty());
}

}  // namespace
