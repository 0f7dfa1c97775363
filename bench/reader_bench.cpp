// The game file reader and writer on one generated file of 100,000 plays.

#include <benchmark/benchmark.h>

#include <string>

#include "game_generator.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"

namespace {

constexpr int32_t kPlays = 100000;

const nubara::GameRecord& bigGame() {
  static const nubara::GameRecord game = nubara::bench::generatedGame(kPlays);
  return game;
}

const std::string& bigFile() {
  static const std::string bytes = nubara::gameFileBytes(bigGame());
  return bytes;
}

void BM_ParseGameFile(benchmark::State& state) {
  const std::string& bytes = bigFile();
  for (auto _ : state) {
    nubara::GameRecord game;
    nubara::parse(bytes, game);
    benchmark::DoNotOptimize(game.plays.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.SetItemsProcessed(state.iterations() * kPlays);  // plays per second
}
BENCHMARK(BM_ParseGameFile)->Unit(benchmark::kMillisecond);

void BM_WriteGameFile(benchmark::State& state) {
  const nubara::GameRecord& game = bigGame();
  size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = nubara::gameFileBytes(game);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
  state.SetItemsProcessed(state.iterations() * kPlays);
}
BENCHMARK(BM_WriteGameFile)->Unit(benchmark::kMillisecond);

// Readings that must stay linear in the file's size whatever its lines say:
// each file is one kind of line repeated up to the size given, read at two
// sizes; the bytes per second of the two sizes should be about the same.
const std::string kRepeatedLines[] = {
    "NPL 99999999\n",  // every count sets up the list
    "NPL 99999999\nPLY 1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n",  // and a row to reset
    "PLY 1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2000000000,1,1\n",   // runners promised
    "TNA BEF x\nNMM 24\nMEM 1,a,10,0,1,1\n",                          // rosters started again
};

void BM_RepeatedLines(benchmark::State& state) {
  const std::string& line = kRepeatedLines[static_cast<size_t>(state.range(0))];
  std::string bytes = "NPL 1\n";
  while (bytes.size() < static_cast<size_t>(state.range(1))) bytes += line;
  for (auto _ : state) {
    nubara::GameRecord game;
    nubara::Diagnostics diagnostics;
    nubara::parse(bytes, game, &diagnostics);
    benchmark::DoNotOptimize(game.plays.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.SetLabel(line.substr(0, line.find('\n')));
}
BENCHMARK(BM_RepeatedLines)
    ->ArgsProduct({{0, 1, 2, 3}, {200 << 10, 800 << 10}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
