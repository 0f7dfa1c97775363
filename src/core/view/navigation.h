#pragma once

#include <cstdint>
#include <optional>

#include "model/game_record.h"

namespace nubara {

// The moves of the play viewer. Each gives the new current play index, or
// nullopt when the request cannot move (the view then keeps its play).
// `game` is null when no game is loaded.

// Next Play: never reaches the last entry; at the end of a bottom half it
// jumps to the first play of the next half-inning.
std::optional<int32_t> nextPlayIndex(const GameRecord* game, int32_t curPlay);

// Prev Play: one back, while 0 < curPlay < playCount.
std::optional<int32_t> prevPlayIndex(const GameRecord* game, int32_t curPlay);

// The first play, in the whole list, whose halfInning equals `halfInning`.
std::optional<int32_t> halfInningStartIndex(const GameRecord* game, int32_t halfInning);

// A current play index brought back into the list after an edit: the last
// play when it lies beyond the list, -1 when the list is empty.
int32_t clampCurrentPlay(const GameRecord& game, int32_t curPlay);

}  // namespace nubara
