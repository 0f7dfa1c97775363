// The game session on the example game: one step of the history (a change
// of the game time, and an edit of a play as a correction makes it), one
// undo, and the refresh that each of them runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "model/codes.h"
#include "session/game_session.h"

namespace {

const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";

// The example game, loaded as LOAD GAME loads it, at a play in the middle.
bool openExample(nubara::GameSession& session, benchmark::State& state) {
  if (!session.load({kExample}).ok() || session.game().playCount() < 2) {
    state.SkipWithError("the example game did not load");
    return false;
  }
  session.showPlay(session.game().playCount() / 2);
  return true;
}

// Each step is a new game time; the undo after it, not timed, keeps the
// history at one step.
void BM_StepGameTime(benchmark::State& state) {
  nubara::GameSession session;
  if (!openExample(session, state)) return;
  const int32_t loaded = session.game().gameTime;
  int32_t minutes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(session.setGameTime(loaded - 60 * ++minutes));
    state.PauseTiming();
    session.undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StepGameTime)->Unit(benchmark::kMicrosecond);

// A step that edits a play, with what the correction of a result touches.
void BM_StepPlayEdit(benchmark::State& state) {
  nubara::GameSession session;
  if (!openExample(session, state)) return;
  int32_t rbi = 0;
  for (auto _ : state) {
    rbi = (rbi + 1) % 4;
    benchmark::DoNotOptimize(session.change([rbi](nubara::GameRecord& game, int32_t& curPlay) {
      nubara::PlayRecord& play = game.plays[static_cast<size_t>(curPlay)];
      play.rbi = play.rbi == rbi ? rbi + 4 : rbi;
    }));
    state.PauseTiming();
    session.undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StepPlayEdit)->Unit(benchmark::kMicrosecond);

// Undo and redo in turn after one step: each gives back a whole game and
// runs the refresh.
void BM_UndoOrRedo(benchmark::State& state) {
  nubara::GameSession session;
  if (!openExample(session, state)) return;
  session.setGameTime(session.game().gameTime - 60);
  for (auto _ : state) {
    const bool done = session.canUndo() ? session.undo() : session.redo();
    benchmark::DoNotOptimize(done);
  }
}
BENCHMARK(BM_UndoOrRedo)->Unit(benchmark::kMicrosecond);

// The refresh alone, as a change of nothing runs it: line score, statistics
// replay, the current play shown (plus the comparison of the file bytes).
void BM_NoStepRefresh(benchmark::State& state) {
  nubara::GameSession session;
  if (!openExample(session, state)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(session.change([](nubara::GameRecord&, int32_t&) {}));
  }
}
BENCHMARK(BM_NoStepRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
