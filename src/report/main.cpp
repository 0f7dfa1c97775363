// nubara-report: the program's outputs without its windows, for scripts and
// batch work. See usage() for the interface.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "box_command.h"
#include "check_command.h"
#include "edit_script.h"
#include "gamefile/file_join.h"
#include "gamefile/game_file_reader.h"
#include "io/batched_closes.h"
#include "io/file_io.h"
#include "output_target.h"
#include "report_commands.h"
#include "session/load_selection.h"
#include "text/cp932.h"

namespace {

using nubara::Status;
using nubara::report::Command;

constexpr const char* kUsage =
    "usage: nubara-report COMMAND [--encoding cp932|utf-8] [-o OUT] [--each [--jobs N]] [--force]\n"
    "                     [--format text|json] [--rules npb|mlb]\n"
    "                     FILE...\n"
    "       nubara-report edit SCRIPT [--print COMMAND] [--encoding cp932|utf-8] [-o OUT]\n"
    "                          [--force] FILE...\n"
    "\n"
    "Reads one game from FILE (several files are joined in file order, as the\n"
    "program joins partial game files) and writes what the program shows or\n"
    "writes right after loading it.\n"
    "\n"
    "commands:\n"
    "  save        the game file, as the save command writes it (CP932)\n"
    "  csv         the CSV export, as the Export button writes it (CP932)\n"
    "  stats       the lines of both statistics windows, batting-first team first\n"
    "  linescore   the 18 half-inning cells, both totals, both team names, the game time\n"
    "  plays       per play: index, inning line, play line, pitch line, pitch sequence\n"
    "  box         the official box score as a newspaper prints it: line score, batters\n"
    "              inning by inning, pitchers with their decisions, notes; with\n"
    "              --format json every figure as JSON (UTF-8); --rules npb (holds,\n"
    "              the default) or mlb\n"
    "  edit        runs SCRIPT (UTF-8, '-' for standard input) on the game as a person\n"
    "              would through the windows, one command per line, then writes what\n"
    "              --print names (save, csv, stats, linescore or plays; default save)\n"
    "\n"
    "       nubara-report check FILE...\n"
    "\n"
    "  check       reads each FILE on its own and prints every line the reader skipped\n"
    "              or clipped as FILE:LINE: reason; exit 0 when none, 1 when some\n"
    "\n"
    "options:\n"
    "  --encoding cp932|utf-8   encoding of stats, linescore, plays and box's text\n"
    "                           (default utf-8)\n"
    "  --format text|json       box: the newspaper text (default) or JSON\n"
    "  --rules npb|mlb          box: the league whose scoring rules decide the holds\n"
    "  -o OUT                   write to OUT instead of standard output (- is standard\n"
    "                           output; a FIFO or a device is written through);\n"
    "                           with --each, OUT is a folder\n"
    "  --each                   every FILE is a game of its own; with -o each output is\n"
    "                           OUT/<base name>.csv or .txt\n"
    "  --jobs N                 with --each, read N games at once (default: one per\n"
    "                           processor); the outputs still go out in file order\n"
    "  --force                  write OUT even when it is one of the files read (what\n"
    "                           the reading left out of it is then lost)\n"
    "\n"
    "exit status: 0 done, 1 a file could not be read or written or a line of the\n"
    "edit script could not be carried out, 2 usage error\n";

int usageError(const std::string& message) {
  std::fprintf(stderr, "nubara-report: %s\n%s", message.c_str(), kUsage);
  return 2;
}

void printError(const std::string& message) {
  std::fprintf(stderr, "nubara-report: %s\n", message.c_str());
}

struct Options {
  Command command = Command::Save;  // with edit: what --print names
  bool edit = false;
  std::string script;  // with edit: the script's path, "-" for standard input
  bool utf8 = true;
  bool each = false;
  bool force = false;                                      // -o may name an input file
  nubara::box::RuleSet rules = nubara::box::RuleSet::Npb;  // box
  int jobs = 0;        // games read at once with --each; 0: one per processor
  std::string output;  // empty: standard output
  // Views of the arguments, which live as long as the program: a batch of
  // thousands of files copies none of their names up front.
  std::vector<std::string_view> files;
};

// Whether `arg` is the option `name` that takes a value, as "NAME VALUE" or
// "NAME=VALUE".
bool isValueOption(std::string_view arg, std::string_view name) {
  return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

// The value of the option `name` that `arg`, argv[i], is: what follows its
// '=', or the next argument (i then moves to it); false when there is none.
bool optionValue(std::string_view arg, std::string_view name, int& i, int argc, char** argv,
                 std::string& value) {
  if (arg.size() > name.size()) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (++i == argc) return false;
  value = argv[i];
  return true;
}

// Returns 0 when the arguments are good, else the exit status to end with.
int parseArguments(int argc, char** argv, Options& options, bool& help) {
  help = false;
  if (argc < 2) return usageError("no command given");
  const std::string first = argv[1];
  if (first == "-h" || first == "--help") {
    help = true;
    return 0;
  }
  if (first == "edit")
    options.edit = true;
  else if (!nubara::report::parseCommand(first, options.command))
    return usageError("unknown command '" + first + "'");
  bool optionsEnded = false;
  // A batch names thousands of files: each is looked at without a copy.
  options.files.reserve(static_cast<size_t>(argc));
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
      help = true;
      return 0;
    } else if (!optionsEnded && arg == "--each") {
      if (options.edit) return usageError("edit takes no --each");
      options.each = true;
    } else if (!optionsEnded && options.edit && isValueOption(arg, "--print")) {
      std::string value;
      if (!optionValue(arg, "--print", i, argc, argv, value))
        return usageError("--print needs a command");
      if (!nubara::report::parseCommand(value, options.command))
        return usageError("unknown --print command '" + value + "'");
    } else if (!optionsEnded && isValueOption(arg, "--jobs")) {
      std::string value;
      if (!optionValue(arg, "--jobs", i, argc, argv, value))
        return usageError("--jobs needs a number");
      if (!nubara::report::parseJobs(value, options.jobs))
        return usageError("--jobs needs a number of 1 or more, not '" + value + "'");
    } else if (!optionsEnded && !options.edit && isValueOption(arg, "--format")) {
      std::string value;
      if (!optionValue(arg, "--format", i, argc, argv, value))
        return usageError("--format needs a value");
      if (options.command != Command::Box && options.command != Command::BoxJson)
        return usageError("--format is an option of box");
      if (value == "json")
        options.command = Command::BoxJson;
      else if (value == "text")
        options.command = Command::Box;
      else
        return usageError("unknown format '" + value + "'");
    } else if (!optionsEnded && isValueOption(arg, "--rules")) {
      std::string value;
      if (!optionValue(arg, "--rules", i, argc, argv, value) ||
          !nubara::report::parseRuleSet(value, options.rules))
        return usageError("--rules needs npb or mlb");
    } else if (!optionsEnded && arg == "--force") {
      options.force = true;
    } else if (!optionsEnded && isValueOption(arg, "--encoding")) {
      std::string value;
      if (!optionValue(arg, "--encoding", i, argc, argv, value))
        return usageError("--encoding needs a value");
      if (value == "utf-8" || value == "utf8" || value == "UTF-8")
        options.utf8 = true;
      else if (value == "cp932" || value == "CP932")
        options.utf8 = false;
      else
        return usageError("unknown encoding '" + value + "'");
    } else if (!optionsEnded && arg == "-o") {
      if (++i == argc) return usageError("-o needs a path");
      options.output = argv[i];
      if (options.output.empty()) return usageError("-o needs a path");
      if (options.output == nubara::report::kStandardOutput) options.output.clear();
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return usageError("unknown option '" + std::string(arg) + "'");
    } else if (options.edit && options.script.empty()) {
      options.script = arg;
    } else {
      options.files.emplace_back(arg);
    }
  }
  if (options.edit && options.script.empty()) return usageError("no edit script given");
  if (options.files.empty()) return usageError("no game file given");
  return 0;
}

// The edit script's bytes, from its file or from standard input ("-").
Status readScript(const std::string& path, std::string& script) {
  if (path != "-") return nubara::readFile(path, script);
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) script.append(buffer, got);
  if (std::ferror(stdin))
    return Status::Error(std::string("cannot read standard input: ") + std::strerror(errno));
  return Status::Ok();
}

// Reads one game from `files` (joined in memory when several, by the same
// selection rule as the windows) into a game session as LOAD GAME does,
// runs the edit script on it for `edit`, and gives the output as the
// windows would then show or write it, and what the reading skipped or left
// out.
// What a thread of a batch keeps from one game to the next, so that a game
// is read and shown in the memory of the game before: nothing an output
// depends on.
struct BatchMemory {
  nubara::ReadingMemory reading;
  nubara::GameSession session;  // without a game between two games
  // The one file of a game, copied into the memory the file before took.
  std::vector<std::string> files = std::vector<std::string>(1);
};

// Opens `loaded` in `session`, runs the edit script on it for `edit`, and
// gives the output in `out`.
Status makeOutput(const Options& options, const std::vector<std::string>& files,
                  const std::string& script, nubara::LoadedGame& loaded,
                  nubara::GameSession& session, std::string& out) {
  return nubara::guardAllocation("make the output of", files.front(), [&] {
    session.open(std::move(loaded));
    if (options.edit) {
      const std::string name = options.script == "-" ? "standard input" : options.script;
      if (Status status = nubara::report::runEditScript(script, name, session); !status.ok())
        return status;
    }
    out.clear();
    nubara::report::appendCommandOutput(options.command, session, out, options.rules);
    if (options.utf8 && nubara::report::isTextOutput(options.command))
      out = nubara::cp932ToUtf8(out);
    return Status::Ok();
  });
}

// With `memory`, the game is read and shown in the memory of the thread's
// game before, and its record goes back there.
Status produce(const Options& options, const std::vector<std::string>& files, std::string& out,
               nubara::Diagnostics& diagnostics, BatchMemory* memory = nullptr) {
  std::string script;
  if (options.edit) {
    if (Status status = readScript(options.script, script); !status.ok()) return status;
  }
  nubara::LoadedGame loaded = nubara::readSelection(files, memory ? &memory->reading : nullptr);
  if (!loaded.status.ok()) return loaded.status;
  diagnostics = loaded.diagnostics;
  if (memory) {
    Status status = makeOutput(options, files, script, loaded, memory->session, out);
    memory->session.close(memory->reading);
    return status;
  }
  // A session of its own only here: an empty std::optional of one would
  // still clear its kilobyte, game after game of a batch.
  nubara::GameSession session;
  return makeOutput(options, files, script, loaded, session, out);
}

Status writeStandardOutput(const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    return Status::Error(std::string("cannot write standard output: ") + std::strerror(errno));
  return Status::Ok();
}

Status finishStandardOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return Status::Error(std::string("cannot write standard output: ") + std::strerror(errno));
  return Status::Ok();
}

int runOne(const Options& options) {
  const std::vector<std::string> files(options.files.begin(), options.files.end());
  std::string out;
  nubara::Diagnostics diagnostics;
  Status status = produce(options, files, out, diagnostics);
  if (status.ok() && !options.output.empty() &&
      !nubara::report::mayWriteOver(options.output, files, diagnostics, options.force))
    return 1;
  if (status.ok())
    status = options.output.empty() ? writeStandardOutput(out)
                                    : nubara::writeFileAtomically(options.output, out);
  if (status.ok() && options.output.empty()) status = finishStandardOutput();
  if (!status.ok()) {
    printError(status.message());
    return 1;
  }
  return 0;
}

// The output path of one game in --each mode: OUT/<base name without its
// extension><command's extension>.
std::string eachOutputPath(const Options& options, std::string_view file) {
  std::string stem(nubara::baseName(file));
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  return (std::filesystem::path(options.output) /
          (stem + nubara::report::outputExtension(options.command)))
      .string();
}

int runEach(const Options& options) {
  std::vector<std::string> targets;
  if (!options.output.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options.output, error);
    if (error || !std::filesystem::is_directory(options.output)) {
      printError("cannot use the folder " + options.output + ": " +
                 (error ? error.message() : std::string("Not a directory")));
      return 1;
    }
    std::set<std::string> seen;
    for (const std::string_view file : options.files) {
      targets.push_back(eachOutputPath(options, file));
      if (!seen.insert(targets.back()).second) {
        printError("two games would be written to " + targets.back());
        return 1;
      }
    }
  }
  // The games are read on several threads; their outputs and messages go
  // out in the order of the files. A batch whose outputs would replace some
  // of its own game files runs one game after the other, as it always did,
  // since what it reads then depends on the order.
  int exitCode = 0;
  int jobs = options.jobs > 0 ? options.jobs : nubara::report::availableProcessors();
  if (!targets.empty() &&
      nubara::report::targetAmongInputs({options.files.begin(), options.files.end()}, targets))
    jobs = 1;
  const nubara::BatchedCloses closes;  // the files read are closed a group at a time
  nubara::report::runBatch(
      options.files.size(), jobs,
      [&](size_t i, nubara::report::BatchResult& result) {
        // Each thread reads its games into the memory of the game before.
        thread_local BatchMemory memory;
        memory.files.front() = options.files[i];
        result.status = produce(options, memory.files, result.output, result.diagnostics, &memory);
        // With several threads no target is a file read, so each may be written at once.
        if (jobs > 1 && result.status.ok() && !targets.empty())
          result.status = nubara::writeFileAtomically(targets[i], result.output);
      },
      [&](size_t i, nubara::report::BatchResult& result) {
        Status status = std::move(result.status);
        if (status.ok() && !targets.empty() && jobs == 1) {
          if (!nubara::report::mayWriteOver(targets[i], {std::string(options.files[i])},
                                            result.diagnostics, options.force)) {
            exitCode = 1;
            return;
          }
          status = nubara::writeFileAtomically(targets[i], result.output);
        } else if (status.ok() && targets.empty()) {
          status = writeStandardOutput(result.output);
        }
        if (!status.ok()) {
          printError(status.message());
          exitCode = 1;
        }
      });
  if (targets.empty()) {
    Status status = finishStandardOutput();
    if (!status.ok()) {
      printError(status.message());
      exitCode = 1;
    }
  }
  return exitCode;
}

// A standard stream the program was started without (closed) is held by
// /dev/null opened the other way round: no file the program opens takes
// its number then (a message for standard error, written while another
// thread has an output file open under it, would go into that file), and
// using the stream still fails as it would closed.
void holdClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: `fd` itself, the ones below it being open.
    const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  holdClosedStandardStreams();
  // The weekday of the game time text follows the user's locale, as in the
  // windows, and so do the system's messages in the errors. Only the three
  // parts of the locale that the program uses are set: nothing it does
  // depends on the others (numbers, sorting, money...), and loading all of
  // them took a tenth of a millisecond more of every run.
  for (const int category : {LC_CTYPE, LC_TIME, LC_MESSAGES}) std::setlocale(category, "");
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

  if (argc >= 2 && std::strcmp(argv[1], "check") == 0)
    return nubara::report::runCheck(argc - 2, argv + 2);

  Options options;
  bool help = false;
  if (int status = parseArguments(argc, argv, options, help); status != 0) return status;
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return options.each ? runEach(options) : runOne(options);
}
