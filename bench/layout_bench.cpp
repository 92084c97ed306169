// Reading, writing and destroying layouts of 40, 400 and 4,000 components,
// and reading and destroying collections and string lists of 5,000 to 20,000
// entries.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QtGlobal>

#include "platform/controls/comctrls.h"
#include "platform/controls/forms.h"
#include "platform/core/streaming.h"

namespace {

class TBenchBox : public TComponent {
  QV_DECLARE_CLASS(TBenchBox)
  using TComponent::TComponent;
  int Left() const { return left_; }
  void SetLeft(int v) { left_ = v; }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& c) { caption_ = c; }
  TStrings* Lines() const { return lines_.get(); }
  void SetLines(TStrings* l) { lines_->Assign(l); }

 private:
  int left_ = 0;
  std::string caption_;
  std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
};

TClass TBenchBox::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TBenchBox>("TBenchBox", TComponent::StaticClass())
          .Creatable()
          .Int("Left", &TBenchBox::Left, &TBenchBox::SetLeft, 0)
          .String("Caption", &TBenchBox::Caption, &TBenchBox::SetCaption)
          .Object("Lines", "TStrings", &TBenchBox::Lines, &TBenchBox::SetLines)
          .Build();
  return &info;
}

std::string MakeLayout(int boxes) {
  std::string text = "object Form1: TComponent\n";
  for (int i = 0; i < boxes; ++i) {
    text += "  object Box" + std::to_string(i) + ": TBenchBox\n";
    text += "    Left = " + std::to_string(i * 8 + 1) + "\n";
    text += "    Caption = 'Box ''" + std::to_string(i) + "'''#13'x'\n";
    text += "    Lines.Strings = (\n      'A'\n      'B')\n";
    text += "  end\n";
  }
  return text + "end\n";
}

// Cost per component, so that sizes compare directly: the figure must stay
// flat from 40 to 4,000 components if the bookkeeping grows linearly.
void PerComponent(benchmark::State& state) {
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadLayout(benchmark::State& state) {
  RegisterClass(TBenchBox::StaticClass());
  const std::string text = MakeLayout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* form = new TComponent(nullptr);
    ReadComponentText(form, text);
    benchmark::DoNotOptimize(form->ComponentCount());
    // The form's destruction is measured on its own below.
    state.PauseTiming();
    form->Free();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  PerComponent(state);
}

void BM_WriteLayout(benchmark::State& state) {
  RegisterClass(TBenchBox::StaticClass());
  TComponent form(nullptr);
  ReadComponentText(&form, MakeLayout(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(WriteComponentText(&form));
  PerComponent(state);
}

void BM_DestroyLayout(benchmark::State& state) {
  RegisterClass(TBenchBox::StaticClass());
  const std::string text = MakeLayout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto* form = new TComponent(nullptr);
    ReadComponentText(form, text);
    state.ResumeTiming();
    form->Free();
  }
  PerComponent(state);
}

// A status bar of n panels, and a box whose string list holds n lines: the
// cost per entry must stay flat from 5,000 to 20,000.
std::string MakeEntriesLayout(int entries) {
  std::string text = "object Form1: TForm\n  object Bar: TStatusBar\n    Panels = <";
  for (int i = 0; i < entries; ++i)
    text += "\n      item\n        Text = 'Panel " + std::to_string(i) +
            "'\n        Width = 50\n      end";
  text += ">\n  end\n  object Box: TBenchBox\n    Lines.Strings = (";
  for (int i = 0; i < entries; ++i) text += "\n      'Line " + std::to_string(i) + "'";
  return text + ")\n  end\nend\n";
}

void PerEntry(benchmark::State& state) {
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// As in the program: the Qt application and the window system behind the
// controls (offscreen unless a platform is chosen).
void StartControls() {
  static const bool started = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureApplication();
    Application->Initialize();
    RegisterClass(TBenchBox::StaticClass());
    return true;
  }();
  (void)started;
}

void BM_ReadPanelsAndLines(benchmark::State& state) {
  StartControls();
  const std::string text = MakeEntriesLayout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* form = new TForm(nullptr);
    ReadComponentText(form, text);
    benchmark::DoNotOptimize(form->ComponentCount());
    state.PauseTiming();
    form->Free();
    state.ResumeTiming();
  }
  PerEntry(state);
}

void BM_DestroyPanelsAndLines(benchmark::State& state) {
  StartControls();
  const std::string text = MakeEntriesLayout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto* form = new TForm(nullptr);
    ReadComponentText(form, text);
    state.ResumeTiming();
    form->Free();
  }
  PerEntry(state);
}

BENCHMARK(BM_ReadLayout)->Arg(40)->Arg(400)->Arg(4000);
BENCHMARK(BM_ReadPanelsAndLines)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyPanelsAndLines)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLayout)->Arg(40)->Arg(400)->Arg(4000);
BENCHMARK(BM_DestroyLayout)->Arg(40)->Arg(400)->Arg(4000);

}  // namespace

// Every iteration builds and frees a whole form. Without these, glibc's
// deferred work lands in the timed part at one size and in the untimed part
// at another: whether the freed memory goes back to the system between
// iterations (and is faulted in again) depends on what sits at the top of
// the heap, and the small blocks the components free are merged later, in
// one sweep, only when something freed afterwards is large enough (64 KB);
// at 4,000 components that is the form's own name table, inside the timed
// destroy, at 400 it is the next read. With no fast bins each size pays for
// its frees when it makes them.
int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_MXFAST, 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
