/*
 * Decides, before anything is written, whether an output would land on a file that was read.
 * mayWriteOver answers for one output and explains itself on standard error; targetAmongInputs
 * looks through a batch's outputs and reports the first clash to its caller. Neither opens or
 * changes the target.
 */
#include "output_target.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "io/file_io.h"
#include "session/save_target.h"

namespace nubara::report {
namespace {

// `path` from the root, its folders' links followed as far as they exist,
// "." and ".." taken out.
std::filesystem::path fullPath(const std::string& path) {
  // The error_code forms report failure instead of throwing. If the links cannot be followed, the
  // path is still made absolute and tidied by its text alone.
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
  if (error) full = std::filesystem::absolute(path, error).lexically_normal();
  return full;
}

}  // namespace

// Collects the inputs in sets first, so a large batch costs one lookup per target rather than a
// comparison with every input. The pointer returned is into `targets` and lasts as long as that
// vector is unchanged.
const std::string* targetAmongInputs(const std::vector<std::string>& inputs,
                                     const std::vector<std::string>& targets) {
  // An inode number is unique only within its device, so the two are kept as a pair.
  std::set<std::pair<dev_t, ino_t>> files;
  // An input not there yet may be what an earlier game of the batch writes:
  // known by its path, with the links of its folders followed.
  std::set<std::filesystem::path> notThere;
  struct stat info {};
  for (const std::string& input : inputs) {
    // stat follows links, so a link to an input gives the same pair as the input itself.
    if (::stat(input.c_str(), &info) == 0)
      files.insert({info.st_dev, info.st_ino});
    else
      notThere.insert(fullPath(input));
  }
  for (const std::string& target : targets) {
    if (::stat(target.c_str(), &info) == 0) {
      if (files.count({info.st_dev, info.st_ino}) > 0) return &target;
    } else if (!notThere.empty() && notThere.count(fullPath(target)) > 0) {
      return &target;
    }
  }
  return nullptr;
}

// The warning about lost content is printed before `force` is looked at, so a forced write gives
// it too.
bool mayWriteOver(const std::string& target, const std::vector<std::string>& inputs,
                  const Diagnostics& diagnostics, bool force) {
  bool overInput = false;
  for (const std::string& input : inputs) overInput = overInput || sameFile(input, target);
  if (!overInput) return true;

  const std::string dropped = droppedContent(diagnostics);
  if (!dropped.empty()) {
    std::string lines;
    // Indents the text line by line: "a\nb" becomes "  a\n  b\n". A last line without a newline
    // ends at the text's size, and a closing newline adds no blank line.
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
  if (force) return true;
  std::fprintf(stderr,
               "nubara-report: refusing to write over the input file %s (--force writes it)\n",
               target.c_str());
  return false;
}

}  // namespace nubara::report
