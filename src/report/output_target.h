#pragma once

// Where nubara-report may write its output: the checks of -o against the
// game files it read, by file identity (device and inode).

#include <string>
#include <vector>

#include "common/diagnostics.h"

namespace nubara::report {

// The -o value that stands for standard output.
inline constexpr char kStandardOutput[] = "-";

// Whether the output may go to `target` when the game was read from
// `inputs` with `diagnostics`. A target that is none of the inputs (by
// device and inode) may always be written. Over an input file it is written
// only with `force`; the warning on standard error says so, and lists what
// the reading left out of the file, which the write would then lose for
// good.
bool mayWriteOver(const std::string& target, const std::vector<std::string>& inputs,
                  const Diagnostics& diagnostics, bool force);

// The first of `targets` that is one of `inputs` (the same file, whatever
// path or link names it; for an input not there yet, the same path), or
// null. What a batch that writes over a file it reads gives depends on the
// order its games are read in.
const std::string* targetAmongInputs(const std::vector<std::string>& inputs,
                                     const std::vector<std::string>& targets);

}  // namespace nubara::report
