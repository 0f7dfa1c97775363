#include "correction/play_list_edits.h"

#include <optional>
#include <utility>
#include <vector>

#include "correction/apply_choices.h"
#include "model/codes.h"

namespace nubara {
namespace {

bool isPlay(const GameRecord& game, int32_t c) { return c >= 0 && c < game.playCount(); }

bool hasRunsSlot(int32_t halfInning) { return halfInning >= 0 && halfInning < kHalfInningSlots; }

bool sameSide(int32_t halfInning, int32_t other) {
  return isTopHalf(halfInning) == isTopHalf(other);
}

// Sums wrap in 32 bits instead of overflowing, as the line score's do.
int32_t wrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The batting slot after `order`: 9 is followed by 1.
int32_t nextSlot(int32_t order) {
  const int32_t next = wrappingAdd(order, 1);
  return next == 10 ? 1 : next;
}

// What the batter shift reads of a play of the list before the insert.
struct BatterSlot {
  int32_t halfInning;
  int32_t batter;
  int32_t battingOrder;
};

// The batter shift of the play now at index j of the list after the insert
// (the old play j - 1). Only the plays of the inserted at-bat's side shift:
// the other team's batters are not changed by one more at-bat of this one.
void shiftBatter(PlayRecord& shifted, int32_t j, const std::vector<BatterSlot>& old,
                 int32_t insertedHalfInning) {
  if (!sameSide(shifted.halfInning, insertedHalfInning)) return;
  const int32_t last = static_cast<int32_t>(old.size());  // the last index after the insert
  if (j < last) {
    // Each play takes the batter of the next play of its side.
    for (int32_t k = j; k < last; ++k) {
      const BatterSlot& next = old[static_cast<size_t>(k)];
      if (!sameSide(next.halfInning, shifted.halfInning)) continue;
      shifted.batter = next.batter;
      shifted.battingOrder = next.battingOrder;
      return;
    }
    return;
  }
  shifted.battingOrder = nextSlot(shifted.battingOrder);
  for (int32_t k = j - 2; k >= 1; --k) {
    const BatterSlot& earlier = old[static_cast<size_t>(k)];
    if (earlier.battingOrder == shifted.battingOrder &&
        sameSide(earlier.halfInning, insertedHalfInning)) {
      shifted.batter = earlier.batter;
      return;
    }
  }
}

// Puts `work` at index `at` (c or c + 1) of the list, adds its runs and
// shifts the later batters when it is an at-bat.
void insertPlay(GameRecord& game, int32_t at, PlayRecord work) {
  const int32_t runs = work.scoredCount();
  if (runs > 0) {
    if (hasRunsSlot(work.halfInning))
      game.halfRuns[static_cast<size_t>(work.halfInning)] =
          wrappingAdd(game.halfRuns[static_cast<size_t>(work.halfInning)], runs);
    int32_t& total = isTopHalf(work.halfInning) ? game.befTotal : game.aftTotal;
    total = wrappingAdd(total, runs);
  }
  std::vector<BatterSlot> old;
  const bool shifts = work.kind == PlayKind::Batting;
  if (shifts) {
    old.reserve(game.plays.size());
    for (const PlayRecord& play : game.plays)
      old.push_back({play.halfInning, play.batter, play.battingOrder});
  }
  const int32_t insertedHalfInning = work.halfInning;
  game.plays.insert(game.plays.begin() + at, std::move(work));
  if (!shifts) return;
  for (int32_t j = at + 1; j < game.playCount(); ++j)
    shiftBatter(game.plays[static_cast<size_t>(j)], j, old, insertedHalfInning);
}

}  // namespace

void OnOK(GameRecord& game, int32_t c, const PlayEditChoices& choices) {
  if (!isPlay(game, c)) return;
  std::optional<PlayRecord> work = ApplyChoices(game, c, ApplyMode::Correct, choices);
  if (!work) return;
  const int32_t half = work->halfInning;
  if (work->scoredCount() != game.plays[static_cast<size_t>(c)].scoredCount() &&
      hasRunsSlot(half)) {
    int32_t runs = 0;
    for (int32_t j = 0; j < game.playCount(); ++j) {
      const PlayRecord& play = j == c ? *work : game.plays[static_cast<size_t>(j)];
      if (play.halfInning == half) runs = wrappingAdd(runs, play.scoredCount());
    }
    game.halfRuns[static_cast<size_t>(half)] = runs;
  }
  game.plays[static_cast<size_t>(c)] = std::move(*work);
}

void OnInsertBefore(GameRecord& game, int32_t c, const PlayEditChoices& choices) {
  if (!isPlay(game, c)) return;
  std::optional<PlayRecord> work = ApplyChoices(game, c, ApplyMode::Insert, choices);
  if (work) insertPlay(game, c, std::move(*work));
}

void OnInsertAfter(GameRecord& game, int32_t c, const PlayEditChoices& choices) {
  if (!isPlay(game, c)) return;
  std::optional<PlayRecord> work = ApplyChoices(game, c, ApplyMode::Insert, choices);
  if (!work) return;
  work->battingOrder = nextSlot(work->battingOrder);
  insertPlay(game, c + 1, std::move(*work));
}

bool canDeletePlay(const GameRecord& game) { return game.playCount() > kFewestPlays; }

bool OnDelete(GameRecord& game, int32_t c) {
  if (!isPlay(game, c) || !canDeletePlay(game)) return false;
  const PlayRecord& play = game.plays[static_cast<size_t>(c)];
  // The runs it scored go with it; a cell never takes off more than it holds.
  if (play.scoredCount() > 0 && hasRunsSlot(play.halfInning)) {
    int32_t& cell = game.halfRuns[static_cast<size_t>(play.halfInning)];
    if (cell > 0) cell = cell > play.scoredCount() ? cell - play.scoredCount() : 0;
  }
  game.plays.erase(game.plays.begin() + c);
  return true;
}

bool runPlayEdit(GameRecord& game, int32_t c, PlayEditCommand command,
                 const PlayEditChoices& choices) {
  switch (command) {
    case PlayEditCommand::Correct:
      OnOK(game, c, choices);
      return true;
    case PlayEditCommand::InsertBefore:
      OnInsertBefore(game, c, choices);
      return true;
    case PlayEditCommand::InsertAfter:
      OnInsertAfter(game, c, choices);
      return true;
    case PlayEditCommand::Delete:
      return OnDelete(game, c);
  }
  return true;
}

}  // namespace nubara
