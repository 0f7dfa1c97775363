// RefreshView on the example game, and start-up to a shown main window with
// the example game loaded, under the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <chrono>
#include <cstdio>
#include <memory>

#include "dialog_units.h"
#include "score_view_dlg.h"
#include "time_picker.h"
#include "user_dialogs.h"

namespace {

const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";

// Start-up: the main window made, shown and the game loaded, refreshed and
// painted, as `nubara FILE` does before it waits for the user.
std::unique_ptr<nubara::CScoreViewDlg> startUp(nubara::NoUserDialogs& dialogs) {
  auto window = std::make_unique<nubara::CScoreViewDlg>(dialogs);
  window->show();
  window->OpenGameFiles({kExample});
  QCoreApplication::processEvents();
  return window;
}

void BM_RefreshView(benchmark::State& state) {
  nubara::NoUserDialogs dialogs;
  auto window = startUp(dialogs);
  if (window->game() == nullptr) {
    state.SkipWithError("the example game did not load");
    return;
  }
  for (auto _ : state) {
    window->RefreshView();
    QCoreApplication::processEvents();  // the new windows shown and painted
  }
}
BENCHMARK(BM_RefreshView)->Unit(benchmark::kMillisecond);

// The same without painting: the line score, the replay, the new windows and
// their lines, the play texts.
void BM_RefreshViewUnpainted(benchmark::State& state) {
  nubara::NoUserDialogs dialogs;
  auto window = startUp(dialogs);
  for (auto _ : state) window->RefreshView();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_RefreshViewUnpainted)->Unit(benchmark::kMillisecond);

// Undo and Redo in turn after one pick of the game time: the session gives
// back the game and RefreshView shows it, painted.
void BM_UndoInWindow(benchmark::State& state) {
  nubara::NoUserDialogs dialogs;
  auto window = startUp(dialogs);
  window->OnGameTimeButton();
  if (auto* time = window->findChild<nubara::TimePicker*>(QStringLiteral("timePicker")))
    time->edit()->setTime(QTime(18, 30));
  window->OnSetGameTime();
  if (!window->session().canUndo()) {
    state.SkipWithError("the pick made no step");
    return;
  }
  for (auto _ : state) {
    if (window->session().canUndo())
      window->OnUndo();
    else
      window->OnRedo();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_UndoInWindow)->Unit(benchmark::kMillisecond);

void BM_StartUpWithGame(benchmark::State& state) {
  nubara::NoUserDialogs dialogs;
  for (auto _ : state) {
    auto window = startUp(dialogs);
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpWithGame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The first start-up of a process also pays for the application object,
  // the platform plugin and the fonts: timed once, before the repeated runs.
  const auto start = std::chrono::steady_clock::now();
  QApplication application(argc, argv);
  application.setFont(nubara::uiFont());
  {
    nubara::NoUserDialogs dialogs;
    auto window = startUp(dialogs);
    const auto shown = std::chrono::steady_clock::now();
    std::printf("first start-up in the process (application, fonts, window, game): %.1f ms\n",
                std::chrono::duration<double, std::milli>(shown - start).count());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
