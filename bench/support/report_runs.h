#pragma once

// What the benchmarks that time nubara-report as a user runs it share: a
// generated season of game files on disk, and a run of the program.

#include <cstdint>
#include <string>
#include <vector>

namespace nubara::bench {

// The games of a generated season (typicalGame seeds 1 to 2,430), as files
// in a folder of their own, written on the first call and removed when the
// program ends.
inline constexpr int kSeasonGames = 2430;
const std::vector<std::string>& seasonFiles();

// One run of nubara-report.
struct ReportRun {
  int exitStatus = -1;     // -1 when it did not run or did not exit
  int64_t peakBytes = -1;  // its peak resident size
};

// Runs nubara-report with `args` (the command first), then `files`; its
// standard output goes to /dev/null, and so does its standard error when
// `quiet`.
ReportRun runReport(const std::vector<std::string>& args,
                    const std::vector<std::string>& files = {}, bool quiet = false);

}  // namespace nubara::bench
