// The resolution fit and resize passes on the real main window, on pretend
// screens of other sizes.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>

#include <sstream>

#include "game/game_window.h"
#include "platform/controls/forms_p.h"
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

// Where a pass puts a control: its scaled bounds, or for a label that sizes
// itself to its text, its scaled place.
void ExpectPlaced(const TControl* control, const Bounds& scaled) {
  if (auto* label = dynamic_cast<const TLabel*>(control); label && label->AutoSize()) {
    EXPECT_EQ(std::make_pair(control->Left(), control->Top()),
              std::make_pair(scaled.left, scaled.top));
  } else {
    EXPECT_EQ(BoundsOf(control), scaled);
  }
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
    Bounds window;  // left and top -1: centred on the screen
  };
  const Case cases[] = {
      {1024, 768, false, false, {-1, -1, 442, 381}},  // the design screen: no fit
      {800, 600, false, false, {-1, -1, 346, 298}},  {800, 600, true, false, {-1, -1, 346, 298}},
      {800, 600, true, true, {64, 38, 346, 298}},    {1280, 1024, false, false, {-1, -1, 566, 487}},
      {1280, 720, false, false, {-1, -1, 507, 437}},  // wider but not taller: not shrinking
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                 (c.changed ? " changed" : " shown") + (c.designedPosition ? " designed" : ""));
    PretendScreen(1024, 768);
    Start({"first", "apple"});
    const auto design = DesignBounds();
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

    // A window that asks to be centred is centred at its fitted size.
    const Bounds expected{c.window.left < 0 ? (c.screenWidth - c.window.width) / 2 : c.window.left,
                          c.window.top < 0 ? (c.screenHeight - c.window.height) / 2 : c.window.top,
                          c.window.width, c.window.height};
    EXPECT_EQ(BoundsOf(form.get()), expected);
    // Controls follow the client area (434 x 329 at design), not the outer
    // size with its fixed frame, caption and menu bar.
    const int clientWidth = form->ClientWidth(), clientHeight = form->ClientHeight();
    EXPECT_EQ(clientWidth, c.window.width - 8);
    EXPECT_EQ(clientHeight, c.window.height - 52);
    for (const auto& [name, bounds] : design) {
      SCOPED_TRACE(name);
      TControl* control = Control(name);
      ExpectPlaced(control, Scaled(bounds, clientWidth, 434, clientHeight, 329));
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
    // The status bar stays docked at the bottom, across the whole width, and
    // the word panel keeps its design gap of 10 of 329 above it.
    EXPECT_EQ(form->StatusBar1->Width(), form->ClientWidth());
    EXPECT_EQ(form->StatusBar1->Top() + form->StatusBar1->Height(), form->ClientHeight());
    const int gap = form->StatusBar1->Top() - (form->Panel1->Top() + form->Panel1->Height());
    EXPECT_NEAR(gap, 10.0 * clientHeight / 329, 2.0);
    form.reset();
  }
}

TEST_F(MainWindowFitTest, FittedTo800x600TheGallowsAndGuessBoxFollowTheClientArea) {
  PretendScreen(800, 600);
  Start({"first", "apple"});  // fitted when first shown: 346 x 298, client 338 x 246
  EXPECT_EQ(form->Image1->Top(), 6);
  EXPECT_EQ(form->Image1->Height(), 168);  // MulDiv(233, 246, 329) - 6, not MulDiv(225, ...)
  EXPECT_EQ(form->edtChar->Width(), 26);   // MulDiv(33, 338, 434)
  // The guess box's 18-point font follows the smaller ratio, the height's:
  // Round(18 * 246 / 329) = Round(13.46).
  EXPECT_EQ(form->edtChar->Font()->Size(), 13);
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
  // The window hook starts the pass: the client area grows from 434 to 655.
  form->SetBounds(form->Left(), form->Top(), 663, form->Height());
  ASSERT_EQ(form->ClientWidth(), 655);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(sizer->LastPassWidth(), 663);
  EXPECT_EQ(sizer->LastPassHeight(), 0);
  for (const auto& [name, bounds] : design) {
    SCOPED_TRACE(name);
    ExpectPlaced(Control(name), Scaled(bounds, 655, 434, 1, 1));
  }
  EXPECT_EQ(sizer->SizingState(), ssChecked);  // the layout passed the checks

  // No change at all: still both events, still the checks.
  events.clear();
  sizer->ResizePass();
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(sizer->SizingState(), ssChecked);
  EXPECT_EQ(sizer->LastPassWidth(), 663);
}

// Everything a pass sets on the main window, fonts included.
std::vector<std::string> LayoutOf(TForm1* form) {
  std::vector<std::string> layout;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form->Components(i));
    if (!c) continue;
    std::ostringstream line;
    line << c->Name() << " " << BoundsOf(c) << " " << c->Font()->Size() << "pt";
    layout.push_back(line.str());
  }
  return layout;
}

TEST_F(MainWindowFitTest, ASizeIsLaidOutAlikeWhicheverWayTheWindowCameToIt) {
  PretendScreen(800, 600);
  Start({"first", "apple"});  // fitted to 346 x 298
  struct Path {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
  };
  std::vector<std::pair<int, int>> wandering;
  unsigned seed = 7;
  for (int i = 0; i < 50; ++i) {
    seed = seed * 1103515245u + 12345u;
    wandering.emplace_back(346 + static_cast<int>(seed >> 8) % 454,
                           298 + static_cast<int>(seed >> 20) % 302);
  }
  const Path paths[] = {
      {"grow, wide, tall, back", {{519, 447}, {800, 298}, {346, 600}}},
      {"fifty sizes", wandering},
  };
  const auto resize = [&](int width, int height) {
    form->SetBounds(form->Left(), form->Top(), width, height);  // the hook runs the pass
  };
  for (const auto& target : {std::pair{346, 298}, std::pair{600, 500}}) {
    resize(target.first, target.second);
    const std::vector<std::string> direct = LayoutOf(form.get());
    for (const Path& path : paths) {
      SCOPED_TRACE(std::string(path.name) + " to " + std::to_string(target.first));
      for (const auto& [w, h] : path.sizes) resize(w, h);
      resize(target.first, target.second);
      EXPECT_EQ(LayoutOf(form.get()), direct);
    }
  }
}

// The fitted layout is captured, but every later pass still places the
// controls from their design bounds: one rounding from the design, not two.
TEST_F(MainWindowFitTest, AfterAFitEverySizeIsOneRoundingFromTheDesign) {
  PretendScreen(1024, 768);  // the design screen: nothing to fit
  const auto design = [&] {
    Start({"first", "apple"});
    auto list = DesignBounds();
    form.reset();
    return list;
  }();
  PretendScreen(1920, 1080);
  Start({"first", "apple"});  // fitted
  for (const auto& [width, height] : {std::pair{700, 1000}, std::pair{1500, 500}}) {
    form->SetBounds(form->Left(), form->Top(), width, height);
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    for (const auto& [name, bounds] : design) {
      SCOPED_TRACE(name);
      ExpectPlaced(Control(name),
                   Scaled(bounds, form->ClientWidth(), 434, form->ClientHeight(), 329));
    }
  }
}

TEST_F(MainWindowFitTest, AControlTheProgramMovedKeepsItsNewPlaceAsItsBase) {
  PretendScreen(1024, 768);
  Start({"first", "apple"});
  form->SetBounds(form->Left(), form->Top(), 434 * 2 + 8, form->Height());  // client twice as wide
  form->bitGuess->SetLeft(300);  // the program's own move, at 868
  form->SetBounds(form->Left(), form->Top(), 434 + 8, form->Height());
  EXPECT_EQ(form->bitGuess->Left(), 150);
  form->SetBounds(form->Left(), form->Top(), 434 * 2 + 8, form->Height());
  EXPECT_EQ(form->bitGuess->Left(), 300);
  // Captions that size their labels move nothing.
  const int left = form->lblChar3->Left();
  form->lblChar3->SetCaption("W");
  form->SetBounds(form->Left(), form->Top(), 434 + 8, form->Height());
  EXPECT_EQ(form->lblChar3->Left(), 69);  // as designed
  EXPECT_NE(left, 69);
}

TEST_F(MainWindowFitTest, FontsFollowTheSmallerOfTheTwoRatios) {
  PretendScreen(1024, 768);
  Start({"first", "apple"});  // client 434 x 329, the guess box at 18 points
  struct Case {
    int clientWidth, clientHeight, size;
  };
  const Case cases[] = {
      {868, 329, 18},                  // wider only: no bigger text
      {434, 658, 18},                  // taller only
      {868, 658, 36}, {651, 658, 27},  // 1.5 wide, 2 tall
      {868, 494, 27},                  // 2 wide, 1.5 tall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clientWidth) + "x" + std::to_string(c.clientHeight));
    form->SetBounds(form->Left(), form->Top(), c.clientWidth + 8, c.clientHeight + 52);
    ASSERT_EQ(form->ClientWidth(), c.clientWidth);
    ASSERT_EQ(form->ClientHeight(), c.clientHeight);
    EXPECT_EQ(form->edtChar->Font()->Size(), c.size);
  }
}

// A frame the window manager puts around the window, or changes, is no
// resize: the client area and what is in it stay, and so does the minimum.
TEST_F(MainWindowFitTest, AFrameLearnedLaterChangesNeitherTheLayoutNorTheMinimum) {
  PretendScreen(800, 600);
  Start({"first", "apple"});
  int passes = 0;
  form->Sizer1->AfterSize = [&](TObject*) { ++passes; };
  const std::vector<std::string> before = LayoutOf(form.get());
  const int clientWidth = form->ClientWidth(), clientHeight = form->ClientHeight();
  MINMAXINFO first = {};
  form->Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&first));

  TFormPrivate::AdoptFrame(form.get(), 1, 20, 1, 5, 23);
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(form->ClientWidth(), clientWidth);
  EXPECT_EQ(form->ClientHeight(), clientHeight);
  EXPECT_EQ(form->Width(), clientWidth + 2);
  EXPECT_EQ(form->Height(), clientHeight + 20 + 23 + 5);
  EXPECT_EQ(LayoutOf(form.get()), before);
  MINMAXINFO later = {};
  form->Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&later));
  // The same client area as the minimum, in the new frame.
  EXPECT_EQ(later.ptMinTrackSize.X - first.ptMinTrackSize.X, 2 - 8);
  EXPECT_EQ(later.ptMinTrackSize.Y - first.ptMinTrackSize.Y, (20 + 23 + 5) - 52);
}

// The guess list's rows are one line of its font, growing and shrinking with
// it, as a standard list box's: the list shows every guess its height holds,
// all ten of a game on the design screen, without a scroll bar. (Rows that
// kept a 16-pixel minimum cut the tenth off at design and showed only five
// of eight at 640 x 480.)
TEST_F(MainWindowFitTest, GuessListRowsFollowTheFontOfTheFitAndOfAPass) {
  struct Case {
    int screenWidth, screenHeight;
    int windowWidth, windowHeight;  // 0: as fitted
  };
  const Case cases[] = {
      {1024, 768, 0, 0},  // the design screen, the window at its design size
      {640, 480, 0, 0},      {800, 600, 0, 0},
      {1280, 1024, 0, 0},    {1920, 1080, 0, 0},
      {2560, 1440, 0, 0},    {1024, 768, 2 * 442, 2 * 381},  // enlarged by a pass
      {1024, 768, 300, 260},                                 // shrunk by a pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + " window " +
                 std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
    PretendScreen(c.screenWidth, c.screenHeight);
    Start({"first", "apple"});
    if (c.windowWidth) form->SetBounds(form->Left(), form->Top(), c.windowWidth, c.windowHeight);
    TListBox* list = form->lstboxLetters;
    for (const char* letter : {"B", "C", "D", "F", "G", "H", "I", "J", "K", "M"})
      list->Items()->Add(letter);
    auto* view = list->PeerAs<QListWidget>();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();  // the view lays its rows out later
    const int line = QFontMetrics(list->Font()->ToQFont()).height();
    EXPECT_EQ(QFontMetrics(view->font()).height(), line);
    EXPECT_EQ(view->visualItemRect(view->item(1)).top() - view->visualItemRect(view->item(0)).top(),
              line);
    // No horizontal bar takes rows from a narrow list.
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    const int room = view->viewport()->height();
    int whole = 0;
    for (int i = 0; i < view->count(); ++i) {
      const QRect row = view->visualItemRect(view->item(i));
      if (row.top() >= 0 && row.bottom() < room) ++whole;
    }
    EXPECT_EQ(whole, std::min(view->count(), room / line));
    if (c.screenWidth == 1024 && !c.windowWidth) {
      EXPECT_EQ(whole, 10);
      EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    }
    form.reset();
  }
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
