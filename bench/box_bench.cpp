// The official box score: worked out for one game, and written as text and
// as JSON (bound: under a millisecond a game); and `nubara-report box --each
// --format json` over a generated season against `csv --each` over the same
// files, both with a thread per processor (bound: under twice the time).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "box/box_score.h"
#include "box/box_text.h"
#include "game_generator.h"
#include "support/report_runs.h"

namespace {

std::vector<nubara::GameRecord> typicalGames() {
  std::vector<nubara::GameRecord> games;
  for (uint64_t seed = 1; seed <= 64; ++seed) games.push_back(nubara::bench::typicalGame(seed));
  return games;
}

void BM_BoxScoreOfAGame(benchmark::State& state) {
  const std::vector<nubara::GameRecord> games = typicalGames();
  size_t i = 0;
  for (auto _ : state) {
    nubara::box::BoxScore box = nubara::box::buildBoxScore(games[i++ % games.size()]);
    benchmark::DoNotOptimize(box);
  }
  state.SetItemsProcessed(state.iterations());  // games per second
}
BENCHMARK(BM_BoxScoreOfAGame)->Unit(benchmark::kMicrosecond);

// Worked out alone in the memory of the game before, as a batch does: the
// work of the rules without the allocations of a new box.
void BM_BoxScoreOfAGameReused(benchmark::State& state) {
  const std::vector<nubara::GameRecord> games = typicalGames();
  nubara::box::BoxScore box;
  size_t i = 0;
  for (auto _ : state) {
    nubara::box::buildBoxScore(games[i++ % games.size()], nubara::box::RuleSet::Npb, box);
    benchmark::DoNotOptimize(box);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoxScoreOfAGameReused)->Unit(benchmark::kMicrosecond);

// Worked out and written, as the report command does for each game: in
// the memory of the game before.
void BM_BoxOutputOfAGame(benchmark::State& state) {
  const std::vector<nubara::GameRecord> games = typicalGames();
  const bool json = state.range(0) != 0;
  std::string out;
  nubara::box::BoxScore box;
  size_t i = 0;
  for (auto _ : state) {
    const nubara::GameRecord& game = games[i++ % games.size()];
    nubara::box::buildBoxScore(game, nubara::box::RuleSet::Npb, box);
    out.clear();
    if (json)
      nubara::box::appendBoxJson(game, box, out);
    else
      nubara::box::appendBoxText(game, box, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
// Argument: 0 the newspaper text, 1 JSON.
BENCHMARK(BM_BoxOutputOfAGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReportSeason(benchmark::State& state) {
  const std::vector<std::string> args =
      state.range(0) == 0 ? std::vector<std::string>{"csv", "--each"}
                          : std::vector<std::string>{"box", "--each", "--format", "json"};
  const std::vector<std::string>& files = nubara::bench::seasonFiles();
  for (auto _ : state) {
    if (nubara::bench::runReport(args, files).exitStatus != 0) {
      state.SkipWithError("nubara-report failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * nubara::bench::kSeasonGames);
}
// Argument: 0 csv --each, 1 box --each --format json; on all processors.
BENCHMARK(BM_ReportSeason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
