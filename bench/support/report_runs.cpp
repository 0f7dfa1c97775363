/*
 * Builds game files for benchmarks and measures a child process that reads them. The path list
 * lives in a function-local static, so later calls reuse it and its folder goes at static
 * destruction. A run blocks until the child ends; a failed spawn or wait leaves the result's -1
 * defaults.
 */
#include "report_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "game_generator.h"
#include "gamefile/game_file_writer.h"

extern char** environ;

namespace nubara::bench {
namespace {

struct Season {
  std::filesystem::path folder;
  std::vector<std::string> files;
  ~Season() { std::filesystem::remove_all(folder); }
};

}  // namespace

const std::vector<std::string>& seasonFiles() {
  static const Season season = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nubara-season-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Season built{folder, {}};
    for (int i = 1; i <= kSeasonGames; ++i) {
      built.files.push_back((folder / (std::to_string(i) + ".txt")).string());
      save(typicalGame(static_cast<uint64_t>(i)), built.files.back());
    }
    return built;
  }();
  return season.files;
}

ReportRun runReport(const std::vector<std::string>& args, const std::vector<std::string>& files,
                    bool quiet) {
  std::vector<std::string> all = {NUBARA_REPORT_BIN};
  all.insert(all.end(), args.begin(), args.end());
  all.insert(all.end(), files.begin(), files.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of `all`, which must not grow or change from here until
  // the spawn.
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ReportRun run;
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  // wait4 gives this child's own usage, where RUSAGE_CHILDREN would give the largest of all
  // children so far.
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.peakBytes = int64_t{usage.ru_maxrss} * 1024;  // kilobytes on Linux
  // A child killed by a signal keeps exitStatus -1 but still has its peakBytes.
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
}

}  // namespace nubara::bench
