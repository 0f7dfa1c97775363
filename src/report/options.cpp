/*
 * Turns the argument vector into an Options in one pass from left to right. The command comes
 * first because it decides how later arguments are taken: edit makes the first plain argument a
 * script, turns on --print and refuses --each and --format. The helpers share the loop index, so
 * an option whose value is the next argument moves the loop past it. Errors leave through
 * usageError, whose 2 is handed straight back, and the fields filled before the error keep their
 * values.
 */
#include "options.h"

#include <cstdio>

#include "box_command.h"
#include "output_target.h"

namespace nubara::report {

// It is printed as an argument of fprintf, not as the format, so a percent sign added here would
// need no doubling.
const char* const kUsage =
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
    "       nubara-report check [--format text|json] [--strict] [--jobs N] FILE...\n"
    "\n"
    "  check       reads each FILE on its own and prints every line the reader skipped\n"
    "              or clipped as FILE:LINE: reason, then every place where a game read\n"
    "              whole contradicts itself as FILE:LINE: play N (3回表 5番): reason;\n"
    "              exit 0 when none or only warnings (--strict: none), 1 when some\n"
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
    "                           OUT/<base name>.csv (csv), .json (box --format json)\n"
    "                           or .txt\n"
    "  --jobs N                 with --each, read N games at once (default: one per\n"
    "                           processor); the outputs still go out in file order\n"
    "  --force                  write OUT even when it is one of the files read (what\n"
    "                           the reading left out of it is then lost)\n"
    "\n"
    "exit status: 0 done, 1 a file could not be read or written or a line of the\n"
    "edit script could not be carried out, 2 usage error\n";

// With the name --jobs, both "--jobs" and "--jobs=4" match, while "--jobsx" does not. The size is
// compared first, so the character after the name is looked at just when there is one.
bool isValueOption(std::string_view arg, std::string_view name) {
  return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

// Expects an `arg` that isValueOption has accepted for the same name. An empty value after '='
// still counts as a value, so the caller has to judge it. In the two-argument form the next
// argument is taken whatever it looks like, even with a leading dash.
bool optionValue(std::string_view arg, std::string_view name, int& i, int argc, char** argv,
                 std::string& value) {
  // Longer than the name means that '=' stands right after it: "--jobs=4" has 8 characters and the
  // name 6, so the value starts at 7 and is "4".
  if (arg.size() > name.size()) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  // Moving the caller's index keeps the value from being read again as a file name.
  if (++i == argc) return false;
  value = argv[i];
  return true;
}

namespace {

// Returning the exit status lets a caller print and leave in one statement. The message may quote
// what the user typed, so it goes through %s and is not used as a format.
int usageError(const std::string& message) {
  std::fprintf(stderr, "nubara-report: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

// Walks the arguments after the command through one chain of tests, where the order matters: the
// known options come before the test for a leading dash, and plain arguments come last. A repeated
// option overwrites its earlier value.
int parseArguments(int argc, char** argv, Options& options, bool& help) {
  help = false;
  if (argc < 2) return usageError("no command given");
  const std::string first = argv[1];
  if (first == "-h" || first == "--help") {
    help = true;
    return 0;
  }
  // edit is not in parseCommand's table, so it is tested first; `command` then keeps its default,
  // save, unless --print changes it.
  if (first == "edit")
    options.edit = true;
  else if (!parseCommand(first, options.command))
    return usageError("unknown command '" + first + "'");
  // Set by "--", after which arguments are plain even with a leading dash: "save -- -o" reads a
  // file named "-o".
  bool optionsEnded = false;
  // A batch names thousands of files: each is looked at without a copy.
  options.files.reserve(static_cast<size_t>(argc));
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
      // Help ends the reading at once, so a missing file or a bad argument after it goes
      // unreported; an error before it has already returned.
      help = true;
      return 0;
    } else if (!optionsEnded && arg == "--each") {
      if (options.edit) return usageError("edit takes no --each");
      options.each = true;
    } else if (!optionsEnded && options.edit && isValueOption(arg, "--print")) {
      std::string value;
      if (!optionValue(arg, "--print", i, argc, argv, value))
        return usageError("--print needs a command");
      // The same table as for the first argument, so "--print edit" is refused as unknown.
      if (!parseCommand(value, options.command))
        return usageError("unknown --print command '" + value + "'");
    } else if (!optionsEnded && isValueOption(arg, "--jobs")) {
      std::string value;
      if (!optionValue(arg, "--jobs", i, argc, argv, value))
        return usageError("--jobs needs a number");
      // `value` is a fresh string that parseJobs leaves alone, so the message can quote it as
      // typed.
      if (!parseJobs(value, options.jobs))
        return usageError("--jobs needs a number of 1 or more, not '" + value + "'");
    } else if (!optionsEnded && !options.edit && isValueOption(arg, "--format")) {
      std::string value;
      if (!optionValue(arg, "--format", i, argc, argv, value))
        return usageError("--format needs a value");
      // BoxJson has to pass as well, because an earlier --format json has already replaced Box.
      // That way "--format json --format text" ends as text.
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
      // A missing value and an unknown one share a message, as both are answered by naming the two
      // choices.
      if (!optionValue(arg, "--rules", i, argc, argv, value) || !parseRuleSet(value, options.rules))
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
      // Matched as a whole argument, so "-oOUT" and "-o=OUT" fall through to the unknown option
      // error.
      if (++i == argc) return usageError("-o needs a path");
      options.output = argv[i];
      // An empty path is refused because an empty `output` stands for standard output. The test
      // has to come before "-" is turned into that same empty string, or "-" would be refused too.
      if (options.output.empty()) return usageError("-o needs a path");
      if (options.output == kStandardOutput) options.output.clear();
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is shorter than two characters and passes this test, which is how it can name
      // standard input as the edit script.
      return usageError("unknown option '" + std::string(arg) + "'");
    } else if (options.edit && options.script.empty()) {
      options.script = arg;
    } else {
      // Stores a view of the argument, so argv has to outlive `options`.
      options.files.emplace_back(arg);
    }
  }
  // Tested before the files, so a bare "edit" complains about the script first.
  if (options.edit && options.script.empty()) return usageError("no edit script given");
  if (options.files.empty()) return usageError("no game file given");
  return 0;
}

bool parseJobs(const std::string& text, int& jobs) {
  // Nine digits reach 999999999 at most, which fits a 32-bit int, so the sum below cannot
  // overflow. Leading zeros count towards the limit.
  if (text.empty() || text.size() > 9) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    // For "12" the value goes from 0 to 1, then to 1 * 10 + 2 = 12.
    value = value * 10 + (c - '0');
  }
  // Zero is refused because a `jobs` of 0 already means one per processor. `jobs` is written after
  // the last check, so a refused text leaves it as it was.
  if (value < 1) return false;
  jobs = value;
  return true;
}

}  // namespace nubara::report
