// The word list editor's New on word files of growing length: it must reach
// the end of the list without walking it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "game/state.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/forms.h"
#include "ui/addword.h"

namespace {

struct EditorDeleter {
  void operator()(TfrmAddWord* f) const { f->Free(); }
};

// A word file of `records` empty words (a sparse file: made at once).
bool MakeWordFile(const std::string& path, int64_t records) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool sized = ::ftruncate(::fileno(f), static_cast<off_t>(records * 15)) == 0;
  return std::fclose(f) == 0 && sized;
}

void BM_EditorNew(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/Quorvel.dat";
  if (!dir.isValid() || !MakeWordFile(path, state.range(0))) {
    state.SkipWithError("cannot make the word file");
    return;
  }
  EnsureApplication();
  std::unique_ptr<TfrmAddWord, EditorDeleter> editor(new TfrmAddWord(nullptr));
  AssignFile(Game.Words.WordFile, path, sizeof(WordRecord));
  Reset(Game.Words.WordFile);
  for (auto _ : state) {
    // As after opening the editor: record 0 shown, the file positioned on it.
    editor->EditorPosition = 0;
    Seek(Game.Words.WordFile, 0);
    editor->tbNew->Click();
    benchmark::DoNotOptimize(editor->EditorPosition);
    state.PauseTiming();  // the next round starts from the same length
    if (editor->EditorPosition != state.range(0) ||
        ::truncate(path.c_str(), state.range(0) * 15) != 0)
      state.SkipWithError("New did not append one record at the end");
    state.ResumeTiming();
  }
  CloseFile(Game.Words.WordFile);
}
BENCHMARK(BM_EditorNew)->Arg(1000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // the editor's layout measures its labels with real fonts
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
