// The game session on the example game: one step of the history (a change
// of the game time, and an edit of a play as a correction makes it), one
// undo, and the refresh that each of them runs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game_generator.h"
#include "model/codes.h"
#include "session/game_session.h"
#include "session_edits.h"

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
    benchmark::DoNotOptimize(
        nubara::test::changeGame(session, [rbi](nubara::GameRecord& game, int32_t& curPlay) {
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
    benchmark::DoNotOptimize(
        nubara::test::changeGame(session, [](nubara::GameRecord&, int32_t&) {}));
  }
}
BENCHMARK(BM_NoStepRefresh)->Unit(benchmark::kMicrosecond);

// The memory one step of the history holds, as the history counts it
// against its limit, over `steps` steps of one kind (no limit applied): a
// new game time (one field), or a play inserted before the current one (the
// game grows by a play a step). Counters: bytes_per_step, and the steps the
// default limit keeps at that size. Not a timing: the one iteration counts.
void historyBytesPerStep(benchmark::State& state, const nubara::GameRecord& game, bool inserts,
                         int32_t steps) {
  size_t bytes = 0;
  for (auto _ : state) {
    nubara::GameSession session;
    session.setHistoryLimit(SIZE_MAX);
    session.open(game);
    session.showPlay(game.playCount() / 2);
    for (int32_t k = 1; k <= steps; ++k) {
      nubara::test::changeGame(session, [&](nubara::GameRecord& g, int32_t& curPlay) {
        if (inserts)
          g.plays.insert(g.plays.begin() + curPlay, g.plays[static_cast<size_t>(curPlay)]);
        else
          g.gameTime -= 60;
      });
    }
    bytes = session.historyBytes();
    benchmark::DoNotOptimize(bytes);
  }
  const double perStep = static_cast<double>(bytes) / steps;
  state.counters["bytes_per_step"] = perStep;
  state.counters["steps_kept"] = static_cast<double>(nubara::kDefaultHistoryBytes) / perStep;
}

nubara::GameRecord exampleGame() {
  nubara::GameSession session;
  if (!session.load({kExample}).ok()) return nubara::GameRecord{};
  return session.game();
}

void BM_HistoryBytesPerGameTimeStep(benchmark::State& state) {
  historyBytesPerStep(state, exampleGame(), false, 200);
}
BENCHMARK(BM_HistoryBytesPerGameTimeStep)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HistoryBytesPerInsertStep(benchmark::State& state) {
  historyBytesPerStep(state, exampleGame(), true, 200);
}
BENCHMARK(BM_HistoryBytesPerInsertStep)->Iterations(1)->Unit(benchmark::kMillisecond);

// A game of 100,000 plays: a step costs about a whole game, so the default
// limit keeps few of them (never fewer than one).
void BM_HistoryBytesPerStepOfALargeGame(benchmark::State& state) {
  historyBytesPerStep(state, nubara::bench::generatedGame(100000), false, 5);
}
BENCHMARK(BM_HistoryBytesPerStepOfALargeGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
