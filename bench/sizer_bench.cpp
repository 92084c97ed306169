// One resize pass of the form-scaling component over a window of N controls
// (labels, edit boxes and glyph buttons in rows), against Qt's own
// QGridLayout laying out the same N widgets for the same change of size: the
// bare relayout, and the relayout with fonts and icon sizes following too.
// Both windows are shown (offscreen), so both pay for moving real widgets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/buttons.h"
#include "platform/controls/stdctrls.h"
#include "sizer/sizer.h"

namespace {

constexpr int kCell = 14, kGap = 2, kMargin = 4;

// Controls per row: whole label-edit-button groups, about as many rows as
// columns.
int Columns(int n) {
  const int groups = static_cast<int>(std::ceil(std::sqrt(n / 3.0)));
  return 3 * std::max(groups, 1);
}

struct Sizes {
  int width, height;
};
// The smaller of the two sizes the windows toggle between; the larger is
// half as big again.
Sizes SmallSize(int n) {
  const int cols = Columns(n), rows = (n + cols - 1) / cols;
  return {2 * kMargin + cols * (kCell + kGap) + 40, 2 * kMargin + rows * (kCell + kGap) + 60};
}

// A pretend screen large enough for the largest window, for the process.
void BigScreen() {
  EnsureApplication();
  Screen->SetScreenSizeOverride(4000, 3000);
}

QImage Glyph() {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(0xFF3060C0);
  for (int i = 0; i < 16; ++i) image.setPixel(i, i, 0xFFFFFFFF);
  return image;
}

struct FreeForm {
  void operator()(TForm* f) const { f->Free(); }
};

class SizerWindow {
 public:
  SizerWindow(int n, bool stretch, bool shown) : form_(new TForm(nullptr)) {
    BigScreen();
    const int cols = Columns(n);
    const Sizes size = SmallSize(n);
    form_->SetBounds(10, 10, size.width, size.height);
    const QImage glyph = Glyph();
    for (int i = 0; i < n; ++i) {
      const int left = kMargin + (i % cols) * (kCell + kGap) + 1;
      const int top = kMargin + (i / cols) * (kCell + kGap) + 1;
      TControl* c = nullptr;
      switch (i % 3) {
        case 0:
          c = new TLabel(form_.get());
          static_cast<TLabel*>(c)->SetCaption("L");
          break;
        case 1:
          c = new TEdit(form_.get());
          break;
        default: {
          auto* b = new TBitBtn(form_.get());
          b->SetCaption("B");
          b->Glyph()->SetImage(glyph);
          c = b;
        }
      }
      c->SetName("C" + std::to_string(i));
      c->SetParent(form_.get());
      c->SetBounds(left, top, kCell, kCell);
    }
    sizer_ = new TSizer(form_.get());
    sizer_->SetStretchFonts(stretch);
    sizer_->SetStretchImages(stretch);
    sizer_->ScreenWidth = Screen->Width();
    sizer_->ScreenHeight = Screen->Height();
    sizer_->PrepareControls(form_.get());
    if (shown) form_->Show();
    sizer_->FitAndCapture();
  }

  // The window gets its new size and the pass follows, as the window hook
  // runs it on the size message. Never inlined, so that a profiler can count
  // exactly this (valgrind --toggle-collect).
  __attribute__((noinline)) void ResizeTo(const Sizes& s) {
    form_->SetBounds(form_->Left(), form_->Top(), s.width, s.height);
    sizer_->ResizePass();
  }
  bool Failed() const { return sizer_->SizingState() != ssChecked; }

 private:
  std::unique_ptr<TForm, FreeForm> form_;
  TSizer* sizer_;
};

// Qt's own way to follow a change of size: the grid lays the widgets out,
// and when fonts and glyphs are to follow as well, the window gets the font
// scaled by its change of width (every widget inherits it) and every button
// its icon size scaled the same way (Qt re-renders the icon when it paints).
class GridWindow {
 public:
  GridWindow(int n, bool stretch) : stretch_(stretch) {
    auto* grid = new QGridLayout(&top_);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setSpacing(kGap);
    const int cols = Columns(n);
    for (int i = 0; i < n; ++i) {
      QWidget* w = nullptr;
      switch (i % 3) {
        case 0:
          w = new QLabel("L");
          break;
        case 1:
          w = new QLineEdit;
          break;
        default: {
          auto* b = new QPushButton("B");
          b->setIcon(QIcon(QPixmap::fromImage(Glyph())));
          w = b;
        }
      }
      // Let the grid give every cell its share, however small.
      w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
      w->setMinimumSize(1, 1);
      grid->addWidget(w, i / cols, i % cols);
      widgets_.push_back(w);
    }
    layout_ = grid;
    const Sizes size = SmallSize(n);
    small_ = size;
    baseFont_ = top_.font();
    if (baseFont_.pixelSize() <= 0) baseFont_.setPixelSize(11);
    top_.resize(size.width, size.height);
    top_.show();
    QCoreApplication::processEvents();
  }

  __attribute__((noinline)) void ResizeTo(const Sizes& s) {
    top_.resize(s.width, s.height);
    if (stretch_) {
      QFont font = baseFont_;
      font.setPixelSize(baseFont_.pixelSize() * s.width / small_.width);
      top_.setFont(font);  // the children inherit it
      const int icon = 16 * s.width / small_.width;
      for (QWidget* w : widgets_)
        if (auto* b = qobject_cast<QPushButton*>(w)) b->setIconSize(QSize(icon, icon));
    }
    // The relayout the resize event would run, now.
    layout_->setGeometry(QRect(0, 0, s.width, s.height));
  }
  QWidget* First() const { return layout_->itemAt(0)->widget(); }

 private:
  QWidget top_;
  QLayout* layout_ = nullptr;
  std::vector<QWidget*> widgets_;
  Sizes small_{};
  QFont baseFont_;
  bool stretch_;
};

Sizes Toggle(const Sizes& small, int iteration) {
  return iteration % 2 ? small : Sizes{small.width * 3 / 2, small.height * 3 / 2};
}

void BM_SizerResizePass(benchmark::State& state, bool stretch, bool shown) {
  const int n = static_cast<int>(state.range(0));
  SizerWindow window(n, stretch, shown);
  const Sizes small = SmallSize(n);
  int i = 0;
  for (auto _ : state) {
    window.ResizeTo(Toggle(small, i++));
    state.PauseTiming();
    QCoreApplication::processEvents();  // paints and queued events, not timed
    state.ResumeTiming();
  }
  if (shown && window.Failed()) state.SkipWithError("a check failed during the passes");
  state.SetComplexityN(n);
}

void BM_QGridLayoutRelayout(benchmark::State& state, bool stretch) {
  const int n = static_cast<int>(state.range(0));
  GridWindow window(n, stretch);
  const Sizes small = SmallSize(n);
  const QRect before = window.First()->geometry();
  int i = 0;
  for (auto _ : state) {
    window.ResizeTo(Toggle(small, i++));
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (i > 0 && (i % 2 == 1) && window.First()->geometry() == before)
    state.SkipWithError("the grid did not lay its widgets out");
  state.SetComplexityN(n);
}

void Sizes_(benchmark::internal::Benchmark* b) {
  for (int n : {30, 100, 300, 1000}) b->Arg(n);
  b->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_SizerResizePass, bounds, false, true)->Apply(Sizes_);
BENCHMARK_CAPTURE(BM_SizerResizePass, fonts_and_glyphs, true, true)->Apply(Sizes_);
// The same passes over the model alone (the window never shown, so no Qt
// widgets): the component's own share of the cost.
BENCHMARK_CAPTURE(BM_SizerResizePass, bounds_model_only, false, false)->Apply(Sizes_);
BENCHMARK_CAPTURE(BM_SizerResizePass, fonts_and_glyphs_model_only, true, false)->Apply(Sizes_);
BENCHMARK_CAPTURE(BM_QGridLayoutRelayout, bounds, false)->Apply(Sizes_);
// The like-for-like yardstick of the fonts_and_glyphs pass.
BENCHMARK_CAPTURE(BM_QGridLayoutRelayout, fonts_and_icons, true)->Apply(Sizes_);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
