// nubara-report: the program's outputs without its windows, for scripts and
// batch work. See usage() for the interface.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch.h"
#include "box_command.h"
#include "check_command.h"
#include "edit_script.h"
#include "gamefile/file_join.h"
#include "gamefile/game_file_reader.h"
#include "io/file_io.h"
#include "options.h"
#include "output_target.h"
#include "report_commands.h"
#include "session/game_reader.h"
#include "session/load_selection.h"
#include "spill_file.h"
#include "text/cp932.h"

namespace {

using nubara::Status;
using nubara::report::Options;
using nubara::report::SpillFile;

void printError(const std::string& message) {
  std::fprintf(stderr, "nubara-report: %s\n", message.c_str());
}

// The edit script's bytes, from its file or from standard input ("-"),
// either within the limit of a game file: a script without end on standard
// input (`yes next`) is refused, not read until memory runs out.
Status readScript(const std::string& path, std::string& script) {
  if (path != "-") return nubara::readFile(path, script);
  return nubara::guardAllocation("read", "standard input", [&] {
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
      if (static_cast<int64_t>(script.size() + got) > nubara::kMaxGameFileBytes) {
        script.clear();
        return Status::Error("cannot read standard input: the script is larger than " +
                             nubara::byteSizeText(nubara::kMaxGameFileBytes) +
                             ", more than a game file holds");
      }
      script.append(buffer, got);
    }
    if (std::ferror(stdin))
      return Status::System(nubara::StatusAction::Read, "standard input", errno);
    return Status::Ok();
  });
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
  // A thread_local of its thread: its files are closed a group at a time.
  nubara::GameReader reader{nubara::FileCloses::InGroups};
  nubara::GameSession session;  // without a game between two games
  // The one file of a game, copied into the memory the file before took.
  std::vector<std::string> files = std::vector<std::string>(1);
};

// Where the pieces of a long output go while it is made (see
// appendCommandOutput()): to standard output at once, when the output goes
// there and its turn has come, or else into a spill file, whose bytes come
// before those left in the output's buffer.
struct Pieces {
  bool toStandardOutput = false;
  SpillFile* spill = nullptr;  // when not toStandardOutput
  std::string folder;          // of the spill file: the output's, where it is written
};

Status writeStandardOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    return Status::System(nubara::StatusAction::Write, "standard output", errno);
  return Status::Ok();
}

// Opens `loaded` in `session`, runs the edit script on it for `edit`, and
// gives the output in `out`, or with `pieces` the last piece of it there.
Status makeOutput(const Options& options, const std::vector<std::string>& files,
                  const std::string& script, nubara::LoadedGame& loaded,
                  nubara::GameSession& session, std::string& out, Pieces* pieces) {
  return nubara::guardAllocation("make the output of", files.front(), [&] {
    session.open(std::move(loaded));
    if (options.edit) {
      const std::string name = options.script == "-" ? "standard input" : options.script;
      if (Status status = nubara::report::runEditScript(script, name, session); !status.ok())
        return status;
    }
    out.clear();
    const bool utf8 = options.utf8 && nubara::report::isTextOutput(options.command);
    // Each piece ends at a line's end, which no CP932 character spans, so
    // that its conversion is the conversion of its part of the whole.
    Status piecesStatus = Status::Ok();
    const nubara::report::OutputFlush flush = [&](std::string& piece) {
      if (piecesStatus.ok()) {
        const std::string converted = utf8 ? nubara::cp932ToUtf8(piece) : std::string();
        const std::string_view bytes = utf8 ? std::string_view(converted) : piece;
        piecesStatus = pieces->toStandardOutput ? writeStandardOutput(bytes)
                                                : pieces->spill->append(pieces->folder, bytes);
      }
      piece.clear();
    };
    nubara::report::appendCommandOutput(options.command, session, out, pieces ? &flush : nullptr,
                                        options.rules);
    if (!piecesStatus.ok()) return piecesStatus;
    if (utf8) out = nubara::cp932ToUtf8(out);
    return Status::Ok();
  });
}

// Ends an output whose pieces went into `spill`: the last piece, in `out`,
// follows them there, so that the spill holds the whole output. Nothing to
// do when no piece went there.
Status finishSpill(std::string& out, SpillFile& spill, const std::string& folder) {
  if (spill.empty()) return Status::Ok();
  if (Status status = spill.append(folder, out); !status.ok()) return status;
  out.clear();
  return spill.finish();
}

// The bytes of an output made into `out` and `spill` (finishSpill()).
std::string_view outputBytes(const std::string& out, const SpillFile& spill) {
  return spill.empty() ? std::string_view(out) : spill.view();
}

// With `memory`, the game is read and shown in the memory of the thread's
// game before, and its record goes back there.
Status produce(const Options& options, const std::vector<std::string>& files, std::string& out,
               nubara::Diagnostics& diagnostics, Pieces* pieces, BatchMemory* memory = nullptr) {
  std::string script;
  if (options.edit) {
    if (Status status = readScript(options.script, script); !status.ok()) return status;
  }
  nubara::LoadedGame loaded = memory ? memory->reader.read(files) : nubara::readSelection(files);
  if (!loaded.status.ok()) return loaded.status;
  diagnostics = loaded.diagnostics;
  if (memory) {
    Status status = makeOutput(options, files, script, loaded, memory->session, out, pieces);
    memory->reader.recycle(memory->session.close());
    return status;
  }
  // A session of its own only here: an empty std::optional of one would
  // still clear its kilobyte, game after game of a batch.
  nubara::GameSession session;
  return makeOutput(options, files, script, loaded, session, out, pieces);
}

Status finishStandardOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return Status::System(nubara::StatusAction::Write, "standard output", errno);
  return Status::Ok();
}

int runOne(const Options& options) {
  const std::vector<std::string> files(options.files.begin(), options.files.end());
  std::string out;
  nubara::Diagnostics diagnostics;
  // A long output goes to standard output piece by piece; one for a file
  // waits in a spill file beside it until it is written whole.
  SpillFile spill;
  Pieces pieces{options.output.empty(), &spill,
                options.output.empty() ? std::string() : nubara::folderOf(options.output)};
  Status status = produce(options, files, out, diagnostics, &pieces);
  if (status.ok()) status = finishSpill(out, spill, pieces.folder);
  if (status.ok() && !options.output.empty() &&
      !nubara::report::mayWriteOver(options.output, files, diagnostics, options.force))
    return 1;
  // The edit script is an input too: -o replaces it only with --force.
  if (status.ok() && !options.output.empty() && options.edit && options.script != "-" &&
      !options.force && nubara::sameFile(options.output, options.script)) {
    printError("refusing to write over the edit script " + options.output + " (--force writes it)");
    return 1;
  }
  if (status.ok())
    status = options.output.empty()
                 ? writeStandardOutput(out)
                 : nubara::writeFileAtomically(options.output, outputBytes(out, spill));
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

// The folder of a batch's outputs, made only when the first output goes
// into it: a batch of games that cannot be read makes no folder.
class OutputFolder {
 public:
  explicit OutputFolder(std::string path) : path_(std::move(path)) {}

  // What can be told before any game is read: a folder that exists is
  // used as it is, anything else in its place refused. Empty when it may do.
  std::string checkNow() {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return {};
    return make();
  }

  // Makes the folder (once, whichever thread asks first); the message of
  // its failure, the same for every output, or empty.
  std::string make() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!tried_) {
      tried_ = true;
      std::error_code error;
      std::filesystem::create_directories(path_, error);
      if (error || !std::filesystem::is_directory(path_)) {
        message_ = "cannot use the folder " + path_ + ": " +
                   (error ? error.message() : std::string("Not a directory"));
      }
    }
    return message_;
  }

  // Whether `status` is the failure of make(), without making anything.
  bool isItsFailure(const Status& status) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return !message_.empty() && status.reason() == nubara::StatusReason::Text &&
           status.message() == message_;
  }

 private:
  std::string path_;
  std::mutex mutex_;
  bool tried_ = false;
  std::string message_;
};

int runEach(const Options& options) {
  std::vector<std::string> targets;
  OutputFolder folder(options.output);
  if (!options.output.empty()) {
    if (const std::string message = folder.checkNow(); !message.empty()) {
      printError(message);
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
  // An output whose folder cannot be made: the message is told once.
  bool folderFailureTold = false;
  auto writeTarget = [&](size_t i, std::string_view output) {
    if (const std::string message = folder.make(); !message.empty()) return Status::Error(message);
    return nubara::writeFileAtomically(targets[i], output);
  };
  // The games are read on several threads; their outputs and messages go
  // out in the order of the files. A batch whose outputs would replace some
  // of its own game files runs one game after the other, as it always did,
  // since what it reads then depends on the order.
  int exitCode = 0;
  int jobs = options.jobs > 0 ? options.jobs : nubara::report::availableProcessors();
  if (!targets.empty() &&
      nubara::report::targetAmongInputs({options.files.begin(), options.files.end()}, targets))
    jobs = 1;
  nubara::report::runBatch(
      options.files.size(), jobs,
      [&](size_t i, nubara::report::BatchResult& result) {
        // Each thread reads its games into the memory of the game before.
        thread_local BatchMemory memory;
        memory.files.front() = options.files[i];
        // On one thread a game's turn on standard output has come as it is
        // made; else the pieces of a long output wait in the result's spill.
        Pieces pieces{jobs == 1 && targets.empty(), &result.spill,
                      targets.empty() ? std::string() : options.output};
        result.status =
            produce(options, memory.files, result.output, result.diagnostics, &pieces, &memory);
        if (result.status.ok())
          result.status = finishSpill(result.output, result.spill, pieces.folder);
        // A spill left open holds a descriptor of this thread's table alone.
        if (!result.status.ok()) result.spill.clear();
        // With several threads no target is a file read, so each may be written at once.
        if (jobs > 1 && result.status.ok() && !targets.empty())
          result.status = writeTarget(i, outputBytes(result.output, result.spill));
      },
      [&](size_t i, nubara::report::BatchResult& result) {
        Status status = std::move(result.status);
        if (status.ok() && !targets.empty() && jobs == 1) {
          if (!nubara::report::mayWriteOver(targets[i], {std::string(options.files[i])},
                                            result.diagnostics, options.force)) {
            exitCode = 1;
            return;
          }
          status = writeTarget(i, outputBytes(result.output, result.spill));
        } else if (status.ok() && targets.empty()) {
          status = writeStandardOutput(outputBytes(result.output, result.spill));
        }
        if (!status.ok()) {
          exitCode = 1;
          if (folder.isItsFailure(status) && std::exchange(folderFailureTold, true)) return;
          printError(status.message());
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
  nubara::removeTemporariesOnInterrupt();  // an interrupted save leaves no temporary file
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
  if (int status = nubara::report::parseArguments(argc, argv, options, help); status != 0)
    return status;
  if (help) {
    std::fputs(nubara::report::kUsage, stdout);
    return 0;
  }
  return options.each ? runEach(options) : runOne(options);
}
