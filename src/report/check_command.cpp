#include "check_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "session/load_report.h"
#include "session/load_selection.h"

namespace nubara::report {
namespace {

constexpr const char* kCheckUsage = "usage: nubara-report check FILE...\n";

int usageError(const std::string& message) {
  std::fprintf(stderr, "nubara-report: %s\n%s", message.c_str(), kCheckUsage);
  return 2;
}

}  // namespace

int runCheck(int argc, char** argv) {
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
      std::fputs(kCheckUsage, stdout);
      return 0;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return usageError("unknown option '" + arg + "' for check");
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return usageError("no game file given");

  bool found = false;
  std::set<std::string> foldersLooked;
  const int64_t now = std::time(nullptr);
  for (const std::string& file : files) {
    const LoadedGame loaded = loadSelection({file});
    for (const std::string& text : reportLines(file, loaded.diagnostics)) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fputc('\n', stdout);
      found = true;
    }
    // A save killed outright (no handler runs for SIGKILL) leaves its
    // temporary file beside the game; one unchanged for a day is told, not
    // removed: the folder may be shared, and the file is not this run's.
    if (const std::string folder = folderOf(file); foldersLooked.insert(folder).second) {
      for (const std::string& leftover : staleTemporaries(folder, now)) {
        const std::string line =
            leftover +
            ": left over from a save that was interrupted more than a day ago; "
            "it may be removed\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        found = true;
      }
    }
    if (!loaded.status.ok()) {
      // Standard output first, so the lines stand before the verdict on a terminal.
      std::fflush(stdout);
      std::fprintf(stderr, "nubara-report: %s\n", loaded.status.message().c_str());
      found = true;
    }
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "nubara-report: cannot write standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return found ? 1 : 0;
}

}  // namespace nubara::report
