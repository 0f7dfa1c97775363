#include "check_command.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "finding_output.h"
#include "io/file_io.h"
#include "options.h"
#include "review/game_review.h"
#include "session/game_reader.h"
#include "session/load_report.h"

namespace nubara::report {
namespace {

constexpr const char* kCheckUsage =
    "usage: nubara-report check [--format text|json] [--strict] [--each] [--jobs N] FILE...\n";

int usageError(const std::string& message) {
  std::fprintf(stderr, "nubara-report: %s\n%s", message.c_str(), kCheckUsage);
  return 2;
}

struct CheckOptions {
  bool json = false;
  bool strict = false;
  int jobs = 1;
  std::vector<std::string> files;
};

int parseCheckArguments(int argc, char** argv, CheckOptions& options, bool& help) {
  bool optionsEnded = false;
  bool jobsGiven = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](std::string_view name, std::string& out) {
      return optionValue(arg, name, i, argc, argv, out);
    };
    const auto isOption = [&](std::string_view name) { return isValueOption(arg, name); };
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
      help = true;
      return 0;
    } else if (!optionsEnded && arg == "--strict") {
      options.strict = true;
    } else if (!optionsEnded && arg == "--each") {
      // Every file is a game of its own already; accepted as for the other commands.
    } else if (!optionsEnded && isOption("--format")) {
      std::string format;
      if (!value("--format", format)) return usageError("--format needs text or json");
      if (format == "json")
        options.json = true;
      else if (format == "text")
        options.json = false;
      else
        return usageError("unknown format '" + format + "'");
    } else if (!optionsEnded && isOption("--jobs")) {
      std::string jobs;
      if (!value("--jobs", jobs)) return usageError("--jobs needs a number");
      if (!parseJobs(jobs, options.jobs))
        return usageError("--jobs needs a number of 1 or more, not '" + jobs + "'");
      jobsGiven = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return usageError("unknown option '" + arg + "' for check");
    } else {
      options.files.push_back(arg);
    }
  }
  if (options.files.empty()) return usageError("no game file given");
  if (!jobsGiven) options.jobs = availableProcessors();
  return 0;
}

// What a thread keeps from one file to the next.
struct CheckMemory {
  GameReader reader;
  Findings findings;
  RecordLines lines;
};

// Whether the review of one file failed the check; set by its job, read
// when it is delivered.
enum Verdict : uint8_t { kPassed = 0, kFailed = 1 };

// Whether the review of `game` tells of the file: the reading left none of
// its content out (lines it skipped or clipped leave the game as the window
// shows and reviews it), and the file is not a part of a game (rows of its
// NPL count that no play line filled, which the join with the other parts
// fills). Otherwise the findings would be those of what the reading left
// out; the reader's diagnostics, or the joined game, say what is to be said.
bool isWholeGame(const GameRecord& game, const Diagnostics& diagnostics) {
  if (diagnostics.dropsContent()) return false;
  for (const PlayRecord& play : game.plays)
    if (play.kind == 0 && play.halfInning == kNone) return false;
  return true;
}

// Reads and reviews `file`, writing its lines (or JSON objects, each
// followed by ",\n") into `result.output`; gives whether it fails the check.
Verdict checkFile(const CheckOptions& options, const std::string& file, BatchResult& result,
                  CheckMemory& memory) {
  LoadedGame loaded = memory.reader.read({file});
  result.output.clear();
  bool failed = !loaded.diagnostics.empty();
  if (options.json) {
    for (const Diagnostic& diagnostic : loaded.diagnostics)
      result.output += diagnosticJson(file, diagnostic) + ",\n";
    for (const DiagnosticGroup& group : groupsAfter(loaded.diagnostics, loaded.diagnostics.size()))
      result.output += diagnosticGroupJson(file, group) + ",\n";
  } else {
    for (const std::string& line : reportLines(file, loaded.diagnostics))
      result.output += line + "\n";
  }
  if (!loaded.status.ok()) {
    result.status = std::move(loaded.status);
    return kFailed;
  }
  const GameRecord& game = *loaded.game;
  memory.findings.clear();
  if (isWholeGame(game, loaded.diagnostics)) reviewGame(game, memory.findings);
  if (!memory.findings.empty()) {
    // The lines are looked for only in a file that has findings: a second
    // reading of its bytes, which the first did not keep.
    memory.lines.plays.clear();
    std::string_view bytes;
    if (memory.reader.readBytes(loaded.path, bytes).ok()) findRecordLines(bytes, memory.lines);
    for (const Finding& finding : memory.findings) {
      if (options.json)
        result.output += findingJson(file, game, finding, memory.lines) + ",\n";
      else
        result.output += findingTextLine(file, game, finding, memory.lines);
      failed |= finding.severity() == Severity::Error || options.strict;
    }
  }
  memory.reader.recycle(std::move(loaded));
  return failed ? kFailed : kPassed;
}

}  // namespace

int runCheck(int argc, char** argv) {
  CheckOptions options;
  bool help = false;
  if (int status = parseCheckArguments(argc, argv, options, help); status != 0) return status;
  if (help) {
    std::fputs(kCheckUsage, stdout);
    return 0;
  }

  std::vector<uint8_t> verdicts(options.files.size(), kPassed);
  bool found = false;
  bool firstObject = true;
  std::set<std::string> foldersLooked;
  const int64_t now = std::time(nullptr);
  if (options.json) std::fputs("[\n", stdout);
  runBatch(
      options.files.size(), options.jobs,
      [&](size_t i, BatchResult& result) {
        thread_local CheckMemory memory;
        verdicts[i] = checkFile(options, options.files[i], result, memory);
      },
      [&](size_t i, BatchResult& result) {
        std::string& out = result.output;
        if (options.json && !out.empty()) {
          out.resize(out.size() - 2);  // the last object's separator
          if (!firstObject) out.insert(0, ",\n");
          firstObject = false;
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        found |= verdicts[i] == kFailed;
        // A save killed outright (no handler runs for SIGKILL) leaves its
        // temporary file beside the game; one unchanged for a day is told, not
        // removed: the folder may be shared, and the file is not this run's.
        if (const std::string folder = folderOf(options.files[i]);
            foldersLooked.insert(folder).second) {
          for (const std::string& leftover : staleTemporaries(folder, now)) {
            std::string line;
            if (options.json) {
              line = leftoverJson(leftover);
              line.insert(0, firstObject ? "" : ",\n");
              firstObject = false;
            } else {
              line = leftover + ": " + kLeftoverText + "\n";
            }
            std::fwrite(line.data(), 1, line.size(), stdout);
            found = true;
          }
        }
        if (!result.status.ok()) {
          // Standard output first, so the lines stand before the verdict on a terminal.
          std::fflush(stdout);
          std::fprintf(stderr, "nubara-report: %s\n", result.status.message().c_str());
        }
      });
  if (options.json) std::fputs(firstObject ? "]\n" : "\n]\n", stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "nubara-report: cannot write standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return found ? 1 : 0;
}

}  // namespace nubara::report
