// What `nubara-report csv` does for each game of a season, on one core:
// read a game file's bytes, replay the statistics and make the CSV bytes,
// with new memory for each game and with the memory of the game before.
// The files are generated nine-inning games written by the game file writer;
// the pieces are measured on their own too.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "game_generator.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"
#include "gamefile/reader/reused_rows.h"
#include "stats/csv_export.h"
#include "stats/replay.h"
#include "stats/stats_lines.h"

namespace {

constexpr uint64_t kGames = 64;  // different games, so no one file stays in the branch predictor

struct Season {
  std::vector<std::string> files;
  std::vector<nubara::GameRecord> games;  // as read from the files
  int64_t bytes = 0;
  int64_t plays = 0;
};

const Season& season() {
  static const Season built = [] {
    Season s;
    for (uint64_t seed = 1; seed <= kGames; ++seed) {
      s.files.push_back(nubara::gameFileBytes(nubara::bench::typicalGame(seed)));
      s.bytes += static_cast<int64_t>(s.files.back().size());
      nubara::GameRecord game;
      nubara::parse(s.files.back(), game);
      s.plays += game.playCount();
      s.games.push_back(std::move(game));
    }
    return s;
  }();
  return built;
}

void report(benchmark::State& state, const Season& s) {
  const double games = static_cast<double>(state.iterations()) * kGames;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kGames));
  state.SetBytesProcessed(state.iterations() * s.bytes);
  state.counters["plays/s"] = benchmark::Counter(games * static_cast<double>(s.plays) / kGames,
                                                 benchmark::Counter::kIsRate);
}

void BM_ReadReplayCsv(benchmark::State& state) {
  const Season& s = season();
  size_t csvSize = 0;
  for (auto _ : state) {
    for (const std::string& file : s.files) {
      nubara::GameRecord game;
      nubara::parse(file, game);
      nubara::replayStatistics(game);
      const std::string csv = nubara::csvBytes(game);
      csvSize += csv.size();
      benchmark::DoNotOptimize(csv.data());
    }
  }
  benchmark::DoNotOptimize(csvSize);
  report(state, s);
}
BENCHMARK(BM_ReadReplayCsv)->Unit(benchmark::kMicrosecond);

// The same as a batch thread does it: each game read into the record and
// the play rows of the game before, each CSV into one buffer.
void BM_ReadReplayCsvReused(benchmark::State& state) {
  const Season& s = season();
  nubara::GameRecord game;
  std::vector<nubara::PlayRecord> rows;
  std::string csv;
  for (auto _ : state) {
    for (const std::string& file : s.files) {
      rows = std::move(game.plays);
      nubara::resetGameRecord(game);
      nubara::reader::parseIntoRows(file, game, nullptr, rows);
      nubara::replayStatistics(game);
      csv.clear();
      nubara::appendCsvBytes(game, csv);
      benchmark::DoNotOptimize(csv.data());
    }
  }
  report(state, s);
}
BENCHMARK(BM_ReadReplayCsvReused)->Unit(benchmark::kMicrosecond);

void BM_Read(benchmark::State& state) {
  const Season& s = season();
  for (auto _ : state) {
    for (const std::string& file : s.files) {
      nubara::GameRecord game;
      nubara::parse(file, game);
      benchmark::DoNotOptimize(game.playCount());
    }
  }
  report(state, s);
}
BENCHMARK(BM_Read)->Unit(benchmark::kMicrosecond);

void BM_Replay(benchmark::State& state) {
  std::vector<nubara::GameRecord> games = season().games;
  for (auto _ : state) {
    for (nubara::GameRecord& game : games) nubara::replayStatistics(game);
    benchmark::ClobberMemory();
  }
  report(state, season());
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMicrosecond);

void BM_Csv(benchmark::State& state) {
  std::vector<nubara::GameRecord> games = season().games;
  for (nubara::GameRecord& game : games) nubara::replayStatistics(game);
  for (auto _ : state) {
    for (const nubara::GameRecord& game : games) {
      const std::string csv = nubara::csvBytes(game);
      benchmark::DoNotOptimize(csv.data());
    }
  }
  report(state, season());
}
BENCHMARK(BM_Csv)->Unit(benchmark::kMicrosecond);

void BM_StatisticsLines(benchmark::State& state) {
  std::vector<nubara::GameRecord> games = season().games;
  for (nubara::GameRecord& game : games) nubara::replayStatistics(game);
  for (auto _ : state) {
    for (const nubara::GameRecord& game : games) {
      benchmark::DoNotOptimize(nubara::statisticsLines(game.teamBef).size());
      benchmark::DoNotOptimize(nubara::statisticsLines(game.teamAft).size());
    }
  }
  report(state, season());
}
BENCHMARK(BM_StatisticsLines)->Unit(benchmark::kMicrosecond);

}  // namespace
