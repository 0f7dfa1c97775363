// replayStatistics alone, on one long generated game: plays per second.

#include <benchmark/benchmark.h>

#include "game_generator.h"
#include "stats/replay.h"

namespace {

void BM_ReplayStatistics(benchmark::State& state) {
  nubara::GameRecord game = nubara::bench::generatedGame(static_cast<int32_t>(state.range(0)), 1);
  for (auto _ : state) {
    nubara::replayStatistics(game);
    benchmark::DoNotOptimize(game.teamBef.members[0].counters);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.playCount()));
  state.counters["plays"] = game.playCount();
}
BENCHMARK(BM_ReplayStatistics)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same number of plays as a season of nine-inning games, one game at a
// time, as a refresh after every load does it.
void BM_ReplayTypicalGames(benchmark::State& state) {
  std::vector<nubara::GameRecord> games;
  int64_t plays = 0;
  for (uint64_t seed = 1; seed <= 64; ++seed) {
    games.push_back(nubara::bench::typicalGame(seed));
    plays += games.back().playCount();
  }
  for (auto _ : state) {
    for (nubara::GameRecord& game : games) nubara::replayStatistics(game);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * plays);
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 64, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayTypicalGames)->Unit(benchmark::kMicrosecond);

}  // namespace
