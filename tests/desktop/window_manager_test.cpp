// The main window under openbox: where the fit puts it, and what moves,
// resizes and maximising through the window manager do to it.
#include <QWidget>
#include <algorithm>
#include <iostream>
#include <random>
#include <sstream>

#include "desktop/main_window_on_desktop.h"
#include "sizer/sizer.h"

namespace {

using WindowManagerTest = DesktopTest;

// The window knew the frame the window manager drew before it was first
// shown: its outer bounds are that frame, and placing and framing it ran no
// resize pass after the fit.
TEST_F(WindowManagerTest, ShownWindowsBoundsAreItsFrameAndNoPassFollowsTheFit) {
  auto w = Open();
  ASSERT_TRUE(w);
  const QRect frame = w->Frame();
  const TForm1* f = w->Form();
  // At scale 2 a frame edge of one server pixel is half of one of Qt's.
  const int s = w->Scale(), slack = s > 1 ? s : 0;
  const QRect outer(f->Left() * s, f->Top() * s, f->Width() * s, f->Height() * s);
  EXPECT_TRUE(std::abs(outer.left() - frame.left()) <= slack &&
              std::abs(outer.top() - frame.top()) <= slack &&
              std::abs(outer.right() - frame.right()) <= slack &&
              std::abs(outer.bottom() - frame.bottom()) <= slack)
      << "the window's outer bounds " << f->Width() << "x" << f->Height() << " at " << f->Left()
      << "," << f->Top() << " are not the frame on the screen, " << Describe(frame);
  EXPECT_EQ(w->Passes(), 0) << "resize passes ran after the fit while the window was shown, at "
                            << w->PassSizes();
}

// The window is made at its fitted size. Had the server ever held it at
// another size, the window manager's and the server's reports of that size
// could reach the program after the fit and undo it for a moment, with two
// resize passes, whenever they come too late for Qt to fold them together.
TEST_F(WindowManagerTest, TheServerOnlyEverHoldsTheWindowAtItsFittedSize) {
  auto w = Open();
  ASSERT_TRUE(w);
  const QSize shown = w->Area().size();
  const std::vector<QSize> sizes = w->X().TopLevelSizes(w->Id());
  ASSERT_FALSE(sizes.empty()) << "the server never reported the window's making";
  std::ostringstream seen;
  for (QSize s : sizes) seen << " " << Describe(s);
  EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [&](QSize s) { return s == shown; }))
      << "the window was shown at " << Describe(shown)
      << ", and the server held it at:" << seen.str();
}

// In the work area: a panel (fluxbox's toolbar) is no place for a window.
TEST_F(WindowManagerTest, FittedWindowIsCentredOnTheScreenWithItsFrame) {
  auto w = Open();
  ASSERT_TRUE(w);
  w->Shot("fitted");
  const QRect frame = w->Frame(), work = w->X().WorkArea();
  const int left = frame.left() - work.left(), right = work.right() - frame.right();
  const int top = frame.top() - work.top(), bottom = work.bottom() - frame.bottom();
  std::ostringstream margins;
  margins << "frame " << frame.width() << "x" << frame.height() << ", margins left " << left
          << " right " << right << " top " << top << " bottom " << bottom << " in the work area "
          << Describe(work);
  EXPECT_LE(std::abs(left - right), 3) << margins.str();
  EXPECT_LE(std::abs(top - bottom), 3) << margins.str();
  std::cout << "  " << TheDesktop().WindowManager().name << " " << margins.str() << "\n";
}

// A move is not a resize: not one pixel of the client area, no size hint and
// no pass of the sizer.
TEST_F(WindowManagerTest, MoveChangesNoPixelNoSizeHintAndRunsNoPass) {
  auto w = Open();
  ASSERT_TRUE(w);
  const int s = w->Scale();
  struct Move {
    const char* name;
    std::function<QPoint(QRect)> to;  // the frame's new top left
  };
  const Move moves[] = {
      {"to the top left corner", [s](QRect) { return QPoint(2 * s, 2 * s); }},
      {"a nudge right and down", [s](QRect f) { return f.topLeft() + QPoint(12 * s, 8 * s); }},
      {"back towards the middle", [this](QRect f) {
         return QPoint((Screen().width - f.width()) / 4 * 2,
                       (Screen().height - f.height()) / 4 * 2);
       }}};
  TSizer* sizer = w->Form()->Sizer1;
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    const QImage pixels = w->ClientPixels();
    const XClient::SizeHints hints = w->Hints();
    const QSize area = w->Area().size(), qtMinimum = w->Window()->minimumSize();
    const int passes = w->Passes();
    const QSize lastPass(sizer->LastPassWidth(), sizer->LastPassHeight());
    const QSize base(sizer->BaseFormWidth(), sizer->BaseFormHeight());
    const LayoutSnapshot layout = Snapshot(w->Form());

    ASSERT_TRUE(w->MoveFrameTo(m.to(w->Frame())));
    if (&m == &moves[0]) w->Shot("moved");
    EXPECT_EQ(w->Area().size(), area);
    EXPECT_EQ(DifferingPixels(w->ClientPixels(), pixels), 0)
        << "client pixels changed (-1: its size did)" << Differences(layout, Snapshot(w->Form()));
    EXPECT_EQ(w->Hints().min, hints.min)
        << Describe(w->Hints().min) << " was " << Describe(hints.min);
    EXPECT_EQ(w->Hints().max, hints.max)
        << Describe(w->Hints().max) << " was " << Describe(hints.max);
    EXPECT_EQ(w->Window()->minimumSize(), qtMinimum);
    EXPECT_EQ(w->Passes(), passes) << "a move ran a resize pass: " << w->PassSizes();
    EXPECT_EQ(QSize(sizer->LastPassWidth(), sizer->LastPassHeight()), lastPass);
    EXPECT_EQ(QSize(sizer->BaseFormWidth(), sizer->BaseFormHeight()), base);
  }
}

// The minimum tracking size is the size the fit gave, in the window
// manager's own terms, whatever the player does after.
TEST_F(WindowManagerTest, MinimumSizeStaysTheFittedSizeThroughMovesResizesAndMaximising) {
  auto w = Open();
  ASSERT_TRUE(w);
  const int s = w->Scale();
  const QSize fitted = w->Area().size();
  const QSize larger = w->OnQtPixels((fitted + w->LargestArea()) / 2);
  ASSERT_TRUE(w->Hints().min.has_value()) << "no minimum size";
  EXPECT_EQ(*w->Hints().min, fitted);
  const std::pair<const char*, std::function<::testing::AssertionResult()>> steps[] = {
      {"a move", [&] { return w->MoveFrameTo(w->Frame().topLeft() + QPoint(10 * s, 6 * s)); }},
      {"a resize to a larger size", [&] { return w->ResizeTo(larger); }},
      {"a resize back to the fitted size", [&] { return w->ResizeTo(fitted); }},
      {"maximising", [&] { return w->Maximise(true); }},
      {"restoring", [&] { return w->Maximise(false); }},
      {"another move", [&] { return w->MoveFrameTo(w->Frame().topLeft() - QPoint(6 * s, 4 * s)); }},
      {"another resize back to the fitted size", [&] { return w->ResizeTo(fitted); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(step());
    EXPECT_EQ(w->Hints().min, fitted)
        << "minimum " << Describe(w->Hints().min) << ", fitted " << Describe(fitted);
  }
}

// Maximise, then restore: the same place, size, pixels and layout as before,
// whether the window was as fitted or resized by the player.
TEST_F(WindowManagerTest, MaximiseThenRestoreGivesBackTheSameSizeAndLayout) {
  auto w = Open();
  ASSERT_TRUE(w);
  const QSize resized = w->OnQtPixels(w->Area().size() * 5 / 4);
  const std::pair<const char*, std::function<::testing::AssertionResult()>> starts[] = {
      {"as fitted", [] { return ::testing::AssertionSuccess(); }},
      {"resized by the player", [&] { return w->ResizeTo(resized); }},
  };
  bool first = true;
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(start());
    const QRect frame = w->Frame();
    const QImage pixels = w->ClientPixels();
    const LayoutSnapshot layout = Snapshot(w->Form());
    const XClient::SizeHints hints = w->Hints();

    ASSERT_TRUE(w->Maximise(true));
    if (first) w->Shot("maximised");
    first = false;
    const QRect maximised = w->Area(), maximisedFrame = w->Frame();
    ASSERT_TRUE(w->Maximise(false));
    std::cout << "  " << TheDesktop().WindowManager().name << " " << name << ": maximised "
              << Describe(maximised) << " (frame " << Describe(maximisedFrame)
              << ") in the work area " << Describe(w->X().WorkArea()) << "; restored "
              << Describe(w->Area()) << " (frame " << Describe(w->Frame()) << "), was "
              << Describe(frame) << "\n";
    EXPECT_EQ(w->Frame(), frame);
    EXPECT_EQ(DifferingPixels(w->ClientPixels(), pixels), 0)
        << "client pixels changed (-1: its size did)" << Differences(layout, Snapshot(w->Form()));
    EXPECT_EQ(Snapshot(w->Form()), layout) << Differences(layout, Snapshot(w->Form()));
    EXPECT_EQ(w->Hints(), hints) << "minimum " << Describe(w->Hints().min) << " was "
                                 << Describe(hints.min);
  }
}

// The layout at a size does not depend on the way there: fifty resizes of
// the window manager's, then the size, paint as one resize to it does.
TEST_F(WindowManagerTest, FiftyRandomResizesThenASizePaintAsOneResizeToIt) {
  QSize target;
  QImage wandered;
  LayoutSnapshot wanderedLayout;
  {
    auto w = Open();
    ASSERT_TRUE(w);
    const QSize fitted = w->Area().size(), largest = w->LargestArea();
    target = w->OnQtPixels((2 * fitted + largest) / 3);
    std::mt19937 random(23);
    std::uniform_int_distribution<int> width(fitted.width(), largest.width());
    std::uniform_int_distribution<int> height(fitted.height(), largest.height());
    for (int i = 0; i < 50; ++i) {
      const QSize size = w->OnQtPixels(QSize(width(random), height(random)));
      ASSERT_TRUE(w->ResizeTo(size.expandedTo(fitted))) << "resize " << i + 1;
    }
    ASSERT_TRUE(w->ResizeTo(target));
    wandered = w->ClientPixels();
    wanderedLayout = Snapshot(w->Form());
    w->Shot("after-50-resizes");
  }
  auto w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->ResizeTo(target));
  EXPECT_EQ(DifferingPixels(wandered, w->ClientPixels()), 0)
      << "at " << target.width() << "x" << target.height() << " (-1: the client sizes differ)"
      << Differences(wanderedLayout, Snapshot(w->Form()));
}

}  // namespace
