// The official box score: worked out for one game, and written as text and
// as JSON (bound: under a millisecond a game); and `nubara-report box --each
// --format json` over a generated season against `csv --each` over the same
// files, both with a thread per processor (bound: under twice the time).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "box/box_score.h"
#include "box/box_text.h"
#include "game_generator.h"
#include "gamefile/game_file_writer.h"

extern char** environ;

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

constexpr int kGames = 2430;

struct Season {
  std::filesystem::path folder;
  std::vector<std::string> files;
  ~Season() { std::filesystem::remove_all(folder); }
};

const std::vector<std::string>& seasonFiles() {
  static const Season season = [] {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("nubara-box-season-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Season built{folder, {}};
    for (int i = 1; i <= kGames; ++i) {
      built.files.push_back((folder / (std::to_string(i) + ".txt")).string());
      nubara::save(nubara::bench::typicalGame(static_cast<uint64_t>(i)), built.files.back());
    }
    return built;
  }();
  return season.files;
}

int runReport(std::vector<std::string> args) {
  const std::vector<std::string>& files = seasonFiles();
  args.insert(args.begin(), NUBARA_REPORT_BIN);
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ReportSeason(benchmark::State& state) {
  const std::vector<std::string> args =
      state.range(0) == 0 ? std::vector<std::string>{"csv", "--each"}
                          : std::vector<std::string>{"box", "--each", "--format", "json"};
  seasonFiles();
  for (auto _ : state) {
    if (runReport(args) != 0) {
      state.SkipWithError("nubara-report failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kGames);
}
// Argument: 0 csv --each, 1 box --each --format json; on all processors.
BENCHMARK(BM_ReportSeason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
