#pragma once

// nubara-report's command line: its options and how they are read.

#include <string>
#include <string_view>
#include <vector>

#include "box/box_score.h"
#include "report_commands.h"

namespace nubara::report {

// The text of --help, which a usage error prints after its message.
extern const char* const kUsage;

// What the command line asks for.
struct Options {
  Command command = Command::Save;  // with edit: what --print names
  bool edit = false;
  std::string script;  // with edit: the script's path, "-" for standard input
  bool utf8 = true;
  bool each = false;
  bool force = false;                      // -o may name an input file
  box::RuleSet rules = box::RuleSet::Npb;  // box
  int jobs = 0;                            // games read at once with --each; 0: one per processor
  std::string output;                      // empty: standard output
  // Views of the arguments, which live as long as the program: a batch of
  // thousands of files copies none of their names up front.
  std::vector<std::string_view> files;
};

// Reads the arguments of `argv` (the command first) into `options`, or sets
// `help` for -h and --help. Returns 0 when they are good or help is asked;
// else prints the reason and the usage on standard error and returns 2,
// the exit status to end with. `options.files` are views of `argv`.
int parseArguments(int argc, char** argv, Options& options, bool& help);

// Whether `arg` is the option `name` that takes a value, as "NAME VALUE" or
// "NAME=VALUE".
bool isValueOption(std::string_view arg, std::string_view name);

// The value of the option `name` that `arg`, argv[i], is: what follows its
// '=', or the next argument (i then moves to it); false when there is none.
bool optionValue(std::string_view arg, std::string_view name, int& i, int argc, char** argv,
                 std::string& value);

// Reads the N of --jobs N: a decimal number from 1 up; false for anything else.
bool parseJobs(const std::string& text, int& jobs);

}  // namespace nubara::report
