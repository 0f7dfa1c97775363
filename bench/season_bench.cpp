// `nubara-report csv --each` over a generated season of 2,430 nine-inning
// games, in one process writing to standard output (sent to /dev/null): the
// batch mode as a user runs it, process start and file reading included,
// with --jobs 1 and with a thread per processor (the default).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_generator.h"
#include "gamefile/game_file_writer.h"

extern char** environ;

namespace {

constexpr int kGames = 2430;

// The season's files, written once and removed when the program ends.
struct Season {
  std::filesystem::path folder;
  std::vector<std::string> files;
  ~Season() { std::filesystem::remove_all(folder); }
};

const std::vector<std::string>& seasonFiles() {
  static const Season season = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nubara-season-" + std::to_string(::getpid()));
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

int runReport(const std::vector<std::string>& files, int jobs) {
  std::vector<std::string> args = {NUBARA_REPORT_BIN, "csv", "--each"};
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

void BM_ReportCsvSeason(benchmark::State& state) {
  const std::vector<std::string>& files = seasonFiles();
  for (auto _ : state) {
    if (runReport(files, static_cast<int>(state.range(0))) != 0) {
      state.SkipWithError("nubara-report failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kGames);  // games per second
}
// Argument: the --jobs given; 0 leaves the default, a thread per processor.
BENCHMARK(BM_ReportCsvSeason)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
