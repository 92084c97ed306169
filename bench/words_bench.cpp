// quorvel-words on a large list: reading 100,000 words of text, turning them
// into records, and writing the word file whole (temporary file and rename).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "wordlist.h"

namespace {

constexpr int kWords = 100000;

QByteArray TextList() {
  QByteArray text;
  for (int i = 0; i < kWords; ++i) text += "word" + QByteArray::number(i) + "\n";
  return text;
}

void BM_ReadTextList(benchmark::State& state) {
  const QByteArray text = TextList();
  for (auto _ : state) benchmark::DoNotOptimize(ReadTextList(text, "words.txt"));
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_ReadTextList)->Unit(benchmark::kMillisecond);

void BM_ImportWords(benchmark::State& state) {
  const std::vector<SourceWord> words = ReadTextList(TextList(), "words.txt");
  const bool dedupe = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(ImportWords({}, words, dedupe));
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_ImportWords)->Arg(0)->Arg(1)->ArgName("dedupe")->Unit(benchmark::kMillisecond);

void BM_WriteWordFile(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("Quorvel.dat").toStdString();
  const ImportResult imported = ImportWords({}, ReadTextList(TextList(), "words.txt"), false);
  for (auto _ : state) WriteWordRecords(path, imported.records);
  state.SetItemsProcessed(state.iterations() * kWords);
  state.SetBytesProcessed(state.iterations() * kWords * static_cast<int64_t>(sizeof(WordRecord)));
}
BENCHMARK(BM_WriteWordFile)->Unit(benchmark::kMillisecond);

void BM_ReadWordFile(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("Quorvel.dat").toStdString();
  WriteWordRecords(path, ImportWords({}, ReadTextList(TextList(), "words.txt"), false).records);
  for (auto _ : state) benchmark::DoNotOptimize(ReadWordRecords(path));
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_ReadWordFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
