// The resolution fit and resize passes on the real main window, on pretend
// screens of other sizes.
#include "game/game_window.h"
#include "sizer_fixture.h"

namespace {

// A pretend screen for one test.
class ScreenOverride {
 public:
  ScreenOverride(int width, int height) { Screen->SetScreenSizeOverride(width, height); }
  ~ScreenOverride() { Screen->ClearScreenSizeOverride(); }
  ScreenOverride(const ScreenOverride&) = delete;
  ScreenOverride& operator=(const ScreenOverride&) = delete;
};

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
};
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << b.left << "," << b.top << " " << b.width << "x" << b.height;
}
Bounds BoundsOf(const TControl* c) {
  return {c->Left(), c->Top(), c->Width(), c->Height()};
}
// A control's bounds after scaling by num/den: positions and widths by
// MulDiv, heights as the distance between the scaled edges.
Bounds Scaled(const Bounds& b, int xNum, int xDen, int yNum, int yDen) {
  const int top = MulDiv(b.top, yNum, yDen);
  return {MulDiv(b.left, xNum, xDen), top, MulDiv(b.width, xNum, xDen),
          MulDiv(b.top + b.height, yNum, yDen) - top};
}

class MainWindowFitTest : public GameWindowTest {
 protected:
  // The controls the fit and the passes move, with their bounds at design.
  std::vector<std::pair<TControl*, Bounds>> DesignBounds() const {
    std::vector<std::pair<TControl*, Bounds>> list;
    for (TControl* c :
         std::vector<TControl*>{form->Image1, form->Label1, form->lstboxLetters, form->edtChar,
                                form->bitGuess, form->Panel1, form->lblChar1, form->lblChar14})
      list.emplace_back(c, BoundsOf(c));
    return list;
  }
  // The window hook fits the window when it is first shown; until it is in
  // place the test does it.
  void FitIfNotYet() {
    if (form->Sizer1->SizingState() == ssCreated) form->Sizer1->FitAndCapture();
  }
};

TEST_F(MainWindowFitTest, ResolutionFitSizesTheWindowAndScalesEveryControlByTheDiagonals) {
  struct Case {
    int screenWidth, screenHeight;
    bool designedPosition;
    Bounds window;  // left and top -1: where the platform placed it
    int num;        // controls scale by num/1280
  };
  const Case cases[] = {
      {800, 600, false, {-1, -1, 346, 298}, 1000},
      {800, 600, true, {64, 38, 346, 298}, 1000},
      {1280, 1024, false, {-1, -1, 566, 487}, 1639},
      {1280, 720, false, {-1, -1, 507, 437}, 1469},  // wider but not taller: not shrinking
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                 (c.designedPosition ? " designed" : ""));
    ScreenOverride screen(c.screenWidth, c.screenHeight);
    Start({"first", "apple"});
    if (c.designedPosition) form->SetPosition(poDesigned);
    // Centred on the pretend screen at the design size by the platform.
    const int placedLeft = (c.screenWidth - 442) / 2, placedTop = (c.screenHeight - 381) / 2;
    const auto design = DesignBounds();
    std::vector<std::string> events;
    form->Sizer1->AfterSize = [&](TObject*) {
      events.push_back(std::string("after, locked ") +
                       (form->Sizer1->UpdateLocked() ? "yes" : "no"));
    };
    if (form->Sizer1->SizingState() == ssCreated) form->Sizer1->FitAndCapture();

    const Bounds expected{c.window.left < 0 ? placedLeft : c.window.left,
                          c.window.top < 0 ? placedTop : c.window.top, c.window.width,
                          c.window.height};
    EXPECT_EQ(BoundsOf(form.get()), expected);
    for (const auto& [control, bounds] : design)
      EXPECT_EQ(BoundsOf(control), Scaled(bounds, c.num, 1280, c.num, 1280)) << control->Name();
    // Screen updates stayed locked until the pass had finished.
    EXPECT_EQ(events, std::vector<std::string>{"after, locked yes"});
    EXPECT_FALSE(form->Sizer1->UpdateLocked());
    EXPECT_EQ(form->Sizer1->SizingState(), ssIdle);
    EXPECT_EQ(form->Sizer1->BaseFormWidth(), c.window.width);
    // The status bar stays docked at the bottom, across the whole width.
    EXPECT_EQ(form->StatusBar1->Width(), form->ClientWidth());
    EXPECT_EQ(form->StatusBar1->Top() + form->StatusBar1->Height(), form->ClientHeight());
    form.reset();
  }
}

TEST_F(MainWindowFitTest, TheGallowsAt8x225ScaledBy1000Of1280GetsTop6AndHeight176) {
  ScreenOverride screen(800, 600);
  Start({"first", "apple"});
  FitIfNotYet();
  EXPECT_EQ(form->Image1->Top(), 6);
  EXPECT_EQ(form->Image1->Height(), 176);  // MulDiv(233, 1000, 1280) - 6, not MulDiv(225, ...)
  // The guess box's 18-point font follows its width from 33 to 26 pixels.
  EXPECT_EQ(form->edtChar->Width(), 26);
  EXPECT_EQ(form->edtChar->Font()->Size(), 14);
  EXPECT_EQ(form->edtChar->Font()->Pitch(), fpVariable);
}

TEST_F(MainWindowFitTest, WidthOnlyResizeScalesOnlyHorizontallyAndRunsTheChecks) {
  ScreenOverride screen(1024, 768);
  Start({"first", "apple"});
  FitIfNotYet();  // the design screen: captured as it is
  TSizer* sizer = form->Sizer1;
  const auto design = DesignBounds();
  std::vector<std::string> events;
  sizer->BeforeSize = [&](TObject*, bool&) { events.push_back("before"); };
  sizer->AfterSize = [&](TObject*) { events.push_back("after"); };
  form->SetBounds(form->Left(), form->Top(), 663, form->Height());
  sizer->ResizePass();
  EXPECT_EQ(sizer->LastPassWidth(), 663);
  EXPECT_EQ(sizer->LastPassHeight(), 0);
  for (const auto& [control, bounds] : design) {
    SCOPED_TRACE(control->Name());
    EXPECT_EQ(BoundsOf(control), Scaled(bounds, 663, 442, 1, 1));
  }
  EXPECT_EQ(sizer->SizingState(), ssChecked);  // the layout passed the checks

  // No change at all: still both events, still the checks.
  events.clear();
  sizer->ResizePass();
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(sizer->SizingState(), ssChecked);
  EXPECT_EQ(sizer->LastPassWidth(), 663);
}

TEST_F(MainWindowFitTest, FailureReportNamesTheGuessBoxAndRestoresTheLayout) {
  ScreenOverride screen(1024, 768);
  Start({"first", "apple"});
  FitIfNotYet();
  TSizer* sizer = form->Sizer1;
  sizer->SetShowAssertionFailures(true);
  std::vector<std::string> reports;
  sizer->OnAssertionFailure = [&](TObject* s, ESizerAssertionFailure* e, bool& allow) {
    EXPECT_EQ(s, sizer);
    EXPECT_TRUE(allow);
    reports.push_back(e->ControlName + "|" + e->Reason + "|" + e->Message());
  };
  form->edtChar->SetLeft(0);
  form->bitGuess->SetTop(-3);  // a second failure in the same pass
  sizer->ResizePass();

  const std::string message =
      "TSIZER ASSERTION FAILURE: \n\nControl Name: edtChar\nClass Name: TEdit\n"
      "Reason: \"Left\" <= Parent boundries and Align = alNone.";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "edtChar|\"Left\" <= Parent boundries and Align = alNone.|" + message);
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].Text, message);
  EXPECT_EQ(dialogs.Boxes()[0].Kind, mtCustom);
  // Restored from the capture: both controls are back.
  EXPECT_EQ(form->edtChar->Left(), 296);
  EXPECT_EQ(form->bitGuess->Top(), 200);
  // The report ends the pass's checks in ssChecked.
  EXPECT_EQ(sizer->SizingState(), ssChecked);
}

}  // namespace
