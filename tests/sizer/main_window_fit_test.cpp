// The resolution fit and resize passes on the real main window, on pretend
// screens of other sizes.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QListWidget>

#include "game/game_window.h"
#include "sizer_fixture.h"

namespace {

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
  // The controls the fit and the passes move, by name, with their bounds at
  // design (names, so that they can be looked up on another window).
  std::vector<std::pair<std::string, Bounds>> DesignBounds() const {
    std::vector<std::pair<std::string, Bounds>> list;
    for (TControl* c :
         std::vector<TControl*>{form->Image1, form->Label1, form->lstboxLetters, form->edtChar,
                                form->bitGuess, form->Panel1, form->lblChar1, form->lblChar14})
      list.emplace_back(c->Name(), BoundsOf(c));
    return list;
  }
  TControl* Control(const std::string& name) const {
    return dynamic_cast<TControl*>(form->FindComponent(name));
  }
};

TEST_F(MainWindowFitTest, FitOnFirstShowOrDisplayChangeSizesTheWindowAndScalesEveryControl) {
  struct Case {
    int screenWidth, screenHeight;
    bool changed;  // shown on the design screen, then the display changed
    bool designedPosition;
    Bounds window;  // left and top -1: where the platform placed it
    int num;        // controls scale by num/1280
  };
  const Case cases[] = {
      {1024, 768, false, false, {-1, -1, 442, 381}, 1280},  // the design screen: no fit
      {800, 600, false, false, {-1, -1, 346, 298}, 1000},
      {800, 600, true, false, {-1, -1, 346, 298}, 1000},
      {800, 600, true, true, {64, 38, 346, 298}, 1000},
      {1280, 1024, false, false, {-1, -1, 566, 487}, 1639},
      {1280, 720, false, false, {-1, -1, 507, 437}, 1469},  // wider but not taller: not shrinking
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                 (c.changed ? " changed" : " shown") + (c.designedPosition ? " designed" : ""));
    PretendScreen(1024, 768);
    Start({"first", "apple"});
    const auto design = DesignBounds();
    const Bounds placedOnDesignScreen = BoundsOf(form.get());
    std::vector<std::string> events;
    if (c.changed) {
      form->Sizer1->AfterSize = [&](TObject*) {
        events.push_back(std::string("after, locked ") +
                         (form->Sizer1->UpdateLocked() ? "yes" : "no"));
      };
      if (c.designedPosition) form->SetPosition(poDesigned);
      PretendScreen(c.screenWidth, c.screenHeight);
    } else {
      form.reset();
      PretendScreen(c.screenWidth, c.screenHeight);
      Start({"first", "apple"});
    }

    // Placed by the platform at the design size before the fit: centred on
    // the screen it was first shown on.
    const Bounds placed =
        c.changed ? placedOnDesignScreen
                  : Bounds{(c.screenWidth - 442) / 2, (c.screenHeight - 381) / 2, 442, 381};
    const Bounds expected{c.window.left < 0 ? placed.left : c.window.left,
                          c.window.top < 0 ? placed.top : c.window.top, c.window.width,
                          c.window.height};
    EXPECT_EQ(BoundsOf(form.get()), expected);
    for (const auto& [name, bounds] : design) {
      SCOPED_TRACE(name);
      TControl* control = Control(name);
      EXPECT_EQ(BoundsOf(control), Scaled(bounds, c.num, 1280, c.num, 1280));
      // The fitted layout is the captured one.
      const TSizerAttribute* record = form->Sizer1->FindAttribute(control);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ((Bounds{record->Left, record->Top, record->Width, record->Height}),
                BoundsOf(control));
    }
    // Screen updates stayed locked until the fit had finished.
    if (c.changed) {
      EXPECT_EQ(events, std::vector<std::string>{"after, locked yes"});
    }
    EXPECT_FALSE(form->Sizer1->UpdateLocked());
    EXPECT_EQ(form->Sizer1->SizingState(), ssIdle);
    EXPECT_EQ(form->Sizer1->BaseFormWidth(), c.window.width);
    EXPECT_EQ(form->Sizer1->BaseFormHeight(), c.window.height);
    // The status bar stays docked at the bottom, across the whole width.
    EXPECT_EQ(form->StatusBar1->Width(), form->ClientWidth());
    EXPECT_EQ(form->StatusBar1->Top() + form->StatusBar1->Height(), form->ClientHeight());
    form.reset();
  }
}

TEST_F(MainWindowFitTest, TheGallowsAt8x225ScaledBy1000Of1280GetsTop6AndHeight176) {
  PretendScreen(800, 600);
  Start({"first", "apple"});  // fitted when first shown
  EXPECT_EQ(form->Image1->Top(), 6);
  EXPECT_EQ(form->Image1->Height(), 176);  // MulDiv(233, 1000, 1280) - 6, not MulDiv(225, ...)
  // The guess box's 18-point font follows its width from 33 to 26 pixels.
  EXPECT_EQ(form->edtChar->Width(), 26);
  EXPECT_EQ(form->edtChar->Font()->Size(), 14);
  EXPECT_EQ(form->edtChar->Font()->Pitch(), fpVariable);
}

TEST_F(MainWindowFitTest, WidthOnlyResizeScalesOnlyHorizontallyAndRunsTheChecks) {
  PretendScreen(1024, 768);
  Start({"first", "apple"});  // the design screen: captured as it is
  TSizer* sizer = form->Sizer1;
  const auto design = DesignBounds();
  std::vector<std::string> events;
  sizer->BeforeSize = [&](TObject*, bool&) { events.push_back("before"); };
  sizer->AfterSize = [&](TObject*) { events.push_back("after"); };
  // The window hook starts the pass.
  form->SetBounds(form->Left(), form->Top(), 663, form->Height());
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(sizer->LastPassWidth(), 663);
  EXPECT_EQ(sizer->LastPassHeight(), 0);
  for (const auto& [name, bounds] : design) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BoundsOf(Control(name)), Scaled(bounds, 663, 442, 1, 1));
  }
  EXPECT_EQ(sizer->SizingState(), ssChecked);  // the layout passed the checks

  // No change at all: still both events, still the checks.
  events.clear();
  sizer->ResizePass();
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(sizer->SizingState(), ssChecked);
  EXPECT_EQ(sizer->LastPassWidth(), 663);
}

// The guess list's rows follow its font when a pass enlarges it, so that the
// letters never run into each other; at design they are the stored 16 pixels.
TEST_F(MainWindowFitTest, GuessListRowsGrowWithTheFontOfAPass) {
  PretendScreen(1024, 768);
  Start({"first", "apple"});
  TListBox* list = form->lstboxLetters;
  for (const char* letter : {"E", "T", "I"}) list->Items()->Add(letter);
  auto* view = list->PeerAs<QListWidget>();
  ASSERT_NE(view, nullptr);
  const auto rowPitch = [&] {
    QCoreApplication::processEvents();  // the view lays its rows out later
    return view->visualItemRect(view->item(1)).top() - view->visualItemRect(view->item(0)).top();
  };
  EXPECT_EQ(rowPitch(), 16);
  form->SetBounds(form->Left(), form->Top(), 2 * 442, 2 * 381);  // the hook runs the pass
  const int line = QFontMetrics(view->font()).height();
  EXPECT_GT(line, 16);
  EXPECT_GE(rowPitch(), line);
}

TEST_F(MainWindowFitTest, FailureReportNamesTheGuessBoxAndRestoresTheLayout) {
  PretendScreen(1024, 768);
  Start({"first", "apple"});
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
