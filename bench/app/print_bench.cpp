// The printed score sheet of the example game: `nubara --pdf` as a script
// runs it (a fresh process each time), and the parts of it in one process:
// the sheet image, and the sheet to a PDF file.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialog_units.h"
#include "score_sheet.h"
#include "score_view_dlg.h"
#include "user_dialogs.h"

// Times the printing of the example game's score sheet in three ways: a whole child process, the
// image alone, and the PDF written in this process. The in-process benchmarks load a window once,
// outside the timed loop, and reuse its sheet windows. main creates the QApplication first, since
// the windows need it.
extern char** environ;

namespace {

const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";

// The process id keeps parallel runs apart: process 4321 writes nubara-print-bench-4321.pdf.
std::string outputPath() {
  return (std::filesystem::temp_directory_path() /
          ("nubara-print-bench-" + std::to_string(::getpid()) + ".pdf"))
      .string();
}

void BM_PdfFromTheCommandLine(benchmark::State& state) {
  const std::string output = outputPath();
  std::string program = NUBARA_APP_BIN;
  std::string pdf = "--pdf";
  std::string example = kExample;
  // Points into the strings above, so they must outlive the loop; the null pointer ends the list.
  char* arguments[] = {program.data(), pdf.data(), const_cast<char*>(output.c_str()),
                       example.data(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
      state.SkipWithError("cannot start nubara");
      break;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so WIFEXITED is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("nubara --pdf failed");
      break;
    }
  }
  std::filesystem::remove(output);
}
// The work happens in the child, so wall time counts, not this process's CPU time.
BENCHMARK(BM_PdfFromTheCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

struct LoadedWindow {
  // Declared before window, which is constructed from it, and so destroyed after it.
  nubara::NoUserDialogs dialogs;
  nubara::CScoreViewDlg window{dialogs};
  LoadedWindow() {
    window.show();
    window.OpenGameFiles({kExample});
    QCoreApplication::processEvents();
  }
};

void BM_ScoreSheetImage(benchmark::State& state) {
  LoadedWindow loaded;
  for (auto _ : state)
    benchmark::DoNotOptimize(nubara::scoreSheetImage(loaded.window.sheetWindows()));
}
BENCHMARK(BM_ScoreSheetImage)->Unit(benchmark::kMillisecond);

void BM_WriteScoreSheetPdf(benchmark::State& state) {
  LoadedWindow loaded;
  const std::string output = outputPath();
  for (auto _ : state) {
    const nubara::Status status = nubara::writeScoreSheetPdf(loaded.window.sheetWindows(), output,
                                                             nubara::PageOrientation::Portrait);
    if (!status.ok()) {
      state.SkipWithError(status.message().c_str());
      break;
    }
  }
  std::filesystem::remove(output);
}
BENCHMARK(BM_WriteScoreSheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the QApplication is constructed, so this must come before; a value
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  application.setFont(nubara::uiFont());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
