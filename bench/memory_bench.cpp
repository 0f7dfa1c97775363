// Peak memory of nubara-report per kind of input: a process per command and
// file, its peak resident size read from the system when it ends. Each run
// is held to the bound the program keeps for any file it accepts:
//
//     peak resident size <= 64 x the file's size + 16 MiB
//
// The densest file, nothing but empty play lines ("PLY" and a line feed),
// comes nearest: each four bytes of it are a play of 168 bytes in the
// record (about 43 x), and `save` adds the file it writes (about 60 x).
// A typical game file takes about three and a half times its size: its
// bytes, and a play of 168 bytes for each line of about 70. A run above the bound is
// reported as an error. The counters: peak_MiB, file_MiB, and per_byte,
// the peak above that of the example game per byte of the file.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/report_runs.h"

namespace {

constexpr int64_t kBoundFactor = 64;
constexpr int64_t kBoundBase = int64_t{16} << 20;

std::string exampleGame() {
  std::ifstream in(NUBARA_EXAMPLES_DIR "/game.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string repeated(const std::string& text, int64_t times) {
  std::string out;
  out.reserve(text.size() * static_cast<size_t>(times));
  for (int64_t i = 0; i < times; ++i) out += text;
  return out;
}

// The example game with the names of its first `count` members replaced by
// `name`.
std::string withLongNames(const std::string& name, int count) {
  std::string bytes = exampleGame();
  size_t at = 0;
  for (int renamed = 0; renamed < count && (at = bytes.find("\nMEM ", at)) != std::string::npos;
       ++renamed, ++at) {
    const size_t start = bytes.find(',', at) + 1;
    bytes.replace(start, bytes.find(',', start) - start, name);
  }
  return bytes;
}

struct Kind {
  const char* name;
  std::string (*bytes)();
};

const std::string& game() {
  static const std::string bytes = exampleGame();
  return bytes;
}

// The example game with its play lines 1,000 times over: a typical file
// of many plays.
std::string manyTypicalPlays() {
  std::string header;
  std::string plays;
  int64_t count = 0;
  const std::string& bytes = game();
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = std::min(bytes.find('\n', at), bytes.size());
    const std::string line = bytes.substr(at, end - at) + "\n";
    if (line.starts_with("PLY")) {
      plays += line;
      ++count;
    } else if (!line.starts_with("NPL") && line != "\n") {
      header += line;
    }
    at = end + 1;
  }
  return header + "NPL " + std::to_string(count * 1000) + "\n" + repeated(plays, 1000);
}

// The example game, a typical file of many plays, and the inputs of the
// issue that found memory growing with them, a few MB each.
constexpr Kind kKinds[] = {
    {"example_game", [] { return game(); }},
    {"many_typical_plays", manyTypicalPlays},
    {"junk_lines", [] { return game() + repeated("x\n", 4 << 20); }},
    {"play_count_beyond_the_lines",
     [] { return "TNA BEF a\nNPL 1000000\n" + std::string(1 << 20, 'x') + "\n"; }},
    {"empty_play_lines", [] { return "TNA BEF a\nNPL 1000000\n" + repeated("PLY\n", 1 << 20); }},
    {"long_names", [] { return withLongNames(repeated("\x82\xA0", 2 << 20), 2); }},  // 4 MB of あ
    {"long_play_line",
     [] {
       return "TNA BEF a\nNPL 1\nPLY 1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,100" +
              repeated(",7", 2 << 20) + "\n";
     }},
    {"member_lines_beyond_the_roster",
     [] { return "TNA BEF a\n" + repeated("MEM 1,name,1,0,1,1,0\n", 1 << 18); }},
};

constexpr const char* kCommands[] = {"csv", "plays", "stats", "save", "check"};

// The kinds' files, written once and removed when the program ends.
struct Files {
  std::filesystem::path folder;
  std::map<std::string, std::string> paths;
  std::map<std::string, int64_t> sizes;
  ~Files() { std::filesystem::remove_all(folder); }
};

// The system counts the peak of a process from before it starts the
// program: a child made by fork() or vfork() begins with its parent's
// memory. So the files are made in a child of their own, and this process,
// the parent of every run measured, stays small.
const Files& files() {
  static const Files written = [] {
    Files made;
    made.folder =
        std::filesystem::temp_directory_path() / ("nubara-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made.folder);
    for (const Kind& kind : kKinds)
      made.paths[kind.name] = (made.folder / (std::string(kind.name) + ".txt")).string();
    const pid_t maker = ::fork();
    if (maker == 0) {
      for (const Kind& kind : kKinds)
        std::ofstream(made.paths[kind.name], std::ios::binary) << kind.bytes();
      ::_exit(0);
    }
    int status = 0;
    if (maker > 0) ::waitpid(maker, &status, 0);
    for (const Kind& kind : kKinds) {
      std::error_code error;
      const auto size = std::filesystem::file_size(made.paths[kind.name], error);
      made.sizes[kind.name] = error ? 0 : static_cast<int64_t>(size);
    }
    return made;
  }();
  return written;
}

// The peak resident size in bytes of `nubara-report COMMAND FILE`, its
// output sent to /dev/null; -1 when it did not run.
int64_t peakOf(const std::string& command, const std::string& file) {
  const nubara::bench::ReportRun run = nubara::bench::runReport({command, file}, {}, true);
  return run.exitStatus < 0 ? -1 : run.peakBytes;
}

void BM_PeakMemory(benchmark::State& state, const std::string& kind, const std::string& command) {
  const Files& made = files();
  static std::map<std::string, int64_t> baselines;  // the example game's, per command
  if (!baselines.count(command))
    baselines[command] = peakOf(command, made.paths.at("example_game"));
  const int64_t size = made.sizes.at(kind);
  if (size == 0) {
    state.SkipWithError("the input file was not made");
    return;
  }
  int64_t peak = 0;
  for (auto _ : state) peak = peakOf(command, made.paths.at(kind));
  if (peak < 0) {
    state.SkipWithError("nubara-report did not run");
    return;
  }
  constexpr double kMiB = 1 << 20;
  state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
  state.counters["file_MiB"] = static_cast<double>(size) / kMiB;
  state.counters["per_byte"] =
      static_cast<double>(peak - baselines[command]) / static_cast<double>(size);
  if (peak > kBoundFactor * size + kBoundBase) state.SkipWithError("above the memory bound");
}

const int registered = [] {
  for (const Kind& kind : kKinds) {
    for (const char* command : kCommands) {
      const std::string name = std::string("BM_PeakMemory/") + kind.name + "/" + command;
      benchmark::RegisterBenchmark(name.c_str(), BM_PeakMemory, std::string(kind.name),
                                   std::string(command))
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}();

}  // namespace
