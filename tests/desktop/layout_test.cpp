// The layout inside the main window as fitted and after the player's
// resizes: controls where they belong, text that fits its control.
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include "desktop/main_window_on_desktop.h"
#include "sizer/sizer.h"

namespace {

struct WindowShape {
  const char* name;
  // From the fitted window to this shape.
  std::function<::testing::AssertionResult(MainWindowOnDesktop&)> reach;
};

const WindowShape kWindowShapes[] = {
    {"Fitted", [](MainWindowOnDesktop&) { return ::testing::AssertionSuccess(); }},
    {"WideShort",
     [](MainWindowOnDesktop& w) {
       return w.ResizeTo(w.OnQtPixels(QSize(w.LargestArea().width(), w.Area().height())));
     }},
    {"TallNarrow",
     [](MainWindowOnDesktop& w) {
       return w.ResizeTo(w.OnQtPixels(QSize(w.Area().width(), w.LargestArea().height())));
     }},
    {"Maximised", [](MainWindowOnDesktop& w) { return w.Maximise(true); }},
};

void PrintTo(const WindowShape& shape, std::ostream* os) {
  *os << shape.name;
}

class WindowShapeTest : public DesktopTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped()) return;
    window = Open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(GetParam().reach(*window));
  }
  void TearDown() override { window.reset(); }

  // Where the control's widget is, in the client area's pixels.
  QRect InClientArea(const TControl* c) const {
    const QWidget* peer = c->Peer();
    return QRect(peer->mapTo(window->Client(), QPoint(0, 0)), peer->size());
  }
  std::vector<TControl*> Controls() const {
    std::vector<TControl*> list;
    TForm1* f = window->Form();
    for (int i = 0; i < f->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<TControl*>(f->Components(i))) list.push_back(c);
    return list;
  }

  std::unique_ptr<MainWindowOnDesktop> window;
};

// Every control lay inside the client area and above the status bar at
// design time, and keeps doing so; the gap between the word panel and the
// status bar keeps its design proportion of the client area.
TEST_P(WindowShapeTest, ControlsStayInsideTheClientAreaAboveTheStatusBar) {
  TForm1* f = window->Form();
  const QRect area = window->Client()->rect();
  const QRect bar = InClientArea(f->StatusBar1);
  EXPECT_EQ(bar, QRect(0, area.height() - bar.height(), area.width(), bar.height()))
      << "the status bar is not docked along the bottom of the client area " << Describe(area);
  for (TControl* c : Controls()) {
    if (c == f->StatusBar1 || !c->Visible()) continue;
    const QRect r = InClientArea(c);
    EXPECT_TRUE(area.contains(r)) << c->Name() << " at " << Describe(r)
                                  << " leaves the client area " << Describe(area);
    EXPECT_LT(r.bottom(), bar.top())
        << c->Name() << " at " << Describe(r) << " runs under the status bar at " << Describe(bar);
  }
  // Form1.layout: the word panel ends at 297, the status bar starts at 307.
  const int designGap = 10;
  const double gap = bar.top() - (InClientArea(f->Panel1).bottom() + 1);
  EXPECT_NEAR(gap, double(designGap) * area.height() / f->Sizer1->OriginalClientHeight, 2.0)
      << "client area " << Describe(area) << ", word panel " << Describe(InClientArea(f->Panel1))
      << ", status bar " << Describe(bar);
}

// A font follows the smaller of its control's width and height ratios, so
// that one line of it always fits the control's height.
TEST_P(WindowShapeTest, EveryLabelAndEditTextFitsItsHeight) {
  TForm1* f = window->Form();
  int checked = 0;
  for (TControl* c : Controls()) {
    int room = c->Height();
    if (dynamic_cast<TEdit*>(c)) {
      // Inside the edit's frame.
      room -= 2 * c->Peer()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c->Peer());
    } else if (!dynamic_cast<TLabel*>(c) && c != f->StatusBar1) {
      continue;
    }
    ++checked;
    const int line = QFontMetrics(c->Font()->ToQFont()).height();
    EXPECT_LE(line, room) << c->Name() << ": a line of its " << c->Font()->Size() << " pt font is "
                          << line << " px, its control " << c->Width() << "x" << c->Height()
                          << " has " << room;
  }
  EXPECT_EQ(checked, 14 + 1 + 1 + 1) << "the slots, Guesses, the guess box and the status bar";
}

INSTANTIATE_TEST_SUITE_P(Desktop, WindowShapeTest, ::testing::ValuesIn(kWindowShapes),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
