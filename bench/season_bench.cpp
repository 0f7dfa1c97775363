// `nubara-report csv --each` over a generated season of 2,430 nine-inning
// games, in one process writing to standard output (sent to /dev/null): the
// batch mode as a user runs it, process start and file reading included,
// with --jobs 1 and with a thread per processor (the default).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/report_runs.h"

namespace {

void BM_ReportCsvSeason(benchmark::State& state) {
  const std::vector<std::string>& files = nubara::bench::seasonFiles();
  std::vector<std::string> args = {"csv", "--each"};
  if (state.range(0) > 0) args.insert(args.end(), {"--jobs", std::to_string(state.range(0))});
  for (auto _ : state) {
    if (nubara::bench::runReport(args, files).exitStatus != 0) {
      state.SkipWithError("nubara-report failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * nubara::bench::kSeasonGames);  // games per second
}
// Argument: the --jobs given; 0 leaves the default, a thread per processor.
BENCHMARK(BM_ReportCsvSeason)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
