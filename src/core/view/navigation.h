#pragma once

#include <cstdint>
#include <optional>

#include "model/game_record.h"

namespace nubara {

// The moves of the play viewer. Each gives the new current play index, or
// nullopt when the request cannot move (the view then keeps its play).
// `game` is null when no game is loaded.

// Next Play: moves only while curPlay < playCount - 2, so the last entry is
// not reached by stepping; when the play at curPlay is in a bottom half
// (halfInning % 2 == 1) and the next entry is in another half-inning, it goes to
// halfInningStartIndex(halfInning + 1), and nowhere if that has no play.
std::optional<int32_t> nextPlayIndex(const GameRecord* game, int32_t curPlay);

// Prev Play: one back, while 0 < curPlay < playCount.
std::optional<int32_t> prevPlayIndex(const GameRecord* game, int32_t curPlay);

// The first play, in the whole list, whose halfInning equals `halfInning`.
std::optional<int32_t> halfInningStartIndex(const GameRecord* game, int32_t halfInning);

// A current play index brought back into the list after an edit: the last
// entry (playCount - 1) when it lies beyond the list, 0 when it is negative,
// -1 when the list is empty; an index inside the list is kept.
int32_t clampCurrentPlay(const GameRecord& game, int32_t curPlay);

}  // namespace nubara
