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

// Builds the line score of `game` from the play before the last entry (L):
// cells 0..L.halfInning get their halfRuns, the cell of L's half-inning with
// a trailing "x" when L has fewer than 3 outs, and when L is in a top half the
// bottom cell of that inning gets "X". Later cells stay " ". The totals are
// the sums of the even and the odd halfRuns up to L's half-inning (slots
// 18..35 count though they have no cell; a half-inning past 35 counts all 36
// slots), wrapping as 32-bit sums; they are written back to game.befTotal and
// game.aftTotal. A game with fewer than two plays gives every cell blank and
// totals 0 (also written back); names and the game time text are always set.
LineScore computeLineScore(GameRecord& game);

// The line score computeLineScore() gives, without writing its totals back.
LineScore lineScoreOf(const GameRecord& game);

// Writes back the totals computeLineScore() writes back, without making the
// texts.
void updateLineScoreTotals(GameRecord& game);

// gameTime in local time formatted "%Y年%m月%d日(%a)%H時%M分" as CP932 bytes,
// the weekday abbreviated as the current C locale does. Empty when the time
// cannot be converted.
std::string gameTimeText(int32_t gameTime);

}  // namespace nubara
