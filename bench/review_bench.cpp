// The review of a game: reviewGame() on the example game and on typical
// generated games, and `nubara-report check --each` over a generated season
// of 2,430 games beside `csv --each` over the same files, so that the two
// can be read side by side (the check is meant to stay under twice the
// CSV's time, and a game's review under a millisecond).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_generator.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"
#include "review/game_review.h"

extern char** environ;

namespace {

constexpr int kGames = 2430;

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

// The season's files, written once and removed when the program ends.
struct Season {
  std::filesystem::path folder;
  std::vector<std::string> files;
  ~Season() { std::filesystem::remove_all(folder); }
};

const std::vector<std::string>& seasonFiles() {
  static const Season season = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nubara-review-" + std::to_string(::getpid()));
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

// Runs nubara-report COMMAND --each [--jobs N] over the season, its
// standard output sent to /dev/null; gives its exit status.
int runReport(const char* command, int jobs) {
  const std::vector<std::string>& files = seasonFiles();
  std::vector<std::string> args = {NUBARA_REPORT_BIN, command, "--each"};
  if (jobs > 0) args.insert(args.end(), {"--jobs", std::to_string(jobs)});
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

// `worst` is the highest exit status that is no failure: the check exits 1
// for the reader's notes on the few games of more than 18 innings.
void seasonBenchmark(benchmark::State& state, const char* command, int worst) {
  seasonFiles();
  for (auto _ : state) {
    const int status = runReport(command, static_cast<int>(state.range(0)));
    if (status < 0 || status > worst) {
      state.SkipWithError("nubara-report failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kGames);  // games per second
}

void BM_ReportCheckSeason(benchmark::State& state) { seasonBenchmark(state, "check", 1); }
void BM_ReportCsvSeasonBeside(benchmark::State& state) { seasonBenchmark(state, "csv", 0); }
// Argument: the --jobs given; 0 leaves the default, a thread per processor.
BENCHMARK(BM_ReportCheckSeason)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportCsvSeasonBeside)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
