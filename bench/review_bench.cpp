// The review of a game: reviewGame() on the example game and on typical
// generated games, and `nubara-report check --each` over a generated season
// of 2,430 games beside `csv --each` over the same files, so that the two
// can be read side by side (the check is meant to stay under twice the
// CSV's time, and a game's review under a millisecond).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game_generator.h"
#include "gamefile/game_file_reader.h"
#include "review/game_review.h"
#include "support/report_runs.h"

namespace {

void BM_ReviewExampleGame(benchmark::State& state) {
  nubara::GameRecord game;
  if (!nubara::load(NUBARA_EXAMPLES_DIR "/game.txt", game).ok()) {
    state.SkipWithError("cannot read the example game");
    return;
  }
  nubara::Findings findings;
  for (auto _ : state) {
    nubara::reviewGame(game, findings);
    benchmark::DoNotOptimize(findings.data());
  }
  state.counters["plays"] = game.playCount();
}
BENCHMARK(BM_ReviewExampleGame)->Unit(benchmark::kMicrosecond);

void BM_ReviewTypicalGames(benchmark::State& state) {
  std::vector<nubara::GameRecord> games;
  for (uint64_t seed = 1; seed <= 64; ++seed) games.push_back(nubara::bench::typicalGame(seed));
  nubara::Findings findings;
  for (auto _ : state) {
    for (const nubara::GameRecord& game : games) {
      nubara::reviewGame(game, findings);
      benchmark::DoNotOptimize(findings.data());
    }
  }
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 64, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReviewTypicalGames)->Unit(benchmark::kMicrosecond);

// `worst` is the highest exit status that is no failure: the check exits 1
// for the reader's notes on the few games of more than 18 innings.
void seasonBenchmark(benchmark::State& state, const char* command, int worst) {
  const std::vector<std::string>& files = nubara::bench::seasonFiles();
  std::vector<std::string> args = {command, "--each"};
  if (state.range(0) > 0) args.insert(args.end(), {"--jobs", std::to_string(state.range(0))});
  for (auto _ : state) {
    const int status = nubara::bench::runReport(args, files).exitStatus;
    if (status < 0 || status > worst) {
      state.SkipWithError("nubara-report failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * nubara::bench::kSeasonGames);  // games per second
}

void BM_ReportCheckSeason(benchmark::State& state) { seasonBenchmark(state, "check", 1); }
void BM_ReportCsvSeasonBeside(benchmark::State& state) { seasonBenchmark(state, "csv", 0); }
// Argument: the --jobs given; 0 leaves the default, a thread per processor.
BENCHMARK(BM_ReportCheckSeason)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportCsvSeasonBeside)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
