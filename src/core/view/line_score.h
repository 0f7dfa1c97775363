#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/game_record.h"

namespace nubara {

inline constexpr int32_t kLineScoreCells = 18;  // half-innings 0..17 have a button

// What the line score of the main window shows. Texts are CP932 bytes.
struct LineScore {
  std::array<std::string, kLineScoreCells> captions;  // " " for a blank cell
  int32_t befTotal = 0;
  int32_t aftTotal = 0;
  std::string befName;
  std::string aftName;
  std::string gameTimeText;
};

// Builds the line score of `game`: the 18 half-inning captions up to the
// half-inning of the play before the last entry, "x" on an open last
// half-inning, "X" in the bottom cell of an open top half, and the totals
// recomputed from halfRuns, which are written back to game.befTotal and
// game.aftTotal. A game with fewer than two plays gives every cell blank and
// totals 0 (also written back).
LineScore computeLineScore(GameRecord& game);

// gameTime in local time formatted "%Y年%m月%d日(%a)%H時%M分" as CP932 bytes,
// the weekday abbreviated as the current C locale does. Empty when the time
// cannot be converted.
std::string gameTimeText(int32_t gameTime);

}  // namespace nubara
