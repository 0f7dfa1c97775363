/*
 * Decides from the input list, the reading's diagnostics and the force flag whether the output
 * path may be written, and explains a refusal or a loss on standard error.
 */
#include "output_target.h"

#include <cstdio>

#include "io/file_io.h"
#include "session/save_target.h"

namespace nubara::report {

bool mayWriteOver(const std::string& target, const std::vector<std::string>& inputs,
                  const Diagnostics& diagnostics, bool force) {
  bool overInput = false;
  for (const std::string& input : inputs) overInput = overInput || sameFile(input, target);
  if (!overInput) return true;

  const std::string dropped = droppedContent(diagnostics);
  if (!dropped.empty()) {
    std::string lines;
    // A closing newline adds no empty entry: "a\nb\n" gives the lines a and b, then start is 4,
    // the size, and the loop ends.
    for (size_t start = 0; start < dropped.size();) {
      size_t end = dropped.find('\n', start);
      if (end == std::string::npos) end = dropped.size();
      lines += "  " + dropped.substr(start, end - start) + "\n";
      start = end + 1;
    }
    std::fprintf(stderr,
                 "nubara-report: warning: %s is a file the game was read from, and the reading "
                 "left out some of it; writing over it loses for good:\n%s",
                 target.c_str(), lines.c_str());
  }
  // Tested after the warning, so a forced write still lists what it loses.
  if (force) return true;
  std::fprintf(stderr,
               "nubara-report: refusing to write over the input file %s (--force writes it)\n",
               target.c_str());
  return false;
}

}  // namespace nubara::report
