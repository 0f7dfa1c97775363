#pragma once

// nubara-report run as a program, with both output streams captured.

#include <string>
#include <vector>

namespace nubara::test {

struct ReportRun {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string out;
  std::string err;
};

// Runs nubara-report with `args`; its standard input is `input` (bytes).
// `shell` goes before it in the shell's command line (a ulimit, say).
ReportRun runReport(const std::vector<std::string>& args, const std::string& input = {},
                    const std::string& shell = {});

}  // namespace nubara::test
