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

}  // namespace
