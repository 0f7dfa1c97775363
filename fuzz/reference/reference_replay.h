#pragma once

// The reference replay of the differential fuzz target (see reference_replay.cpp).

#include "model/game_record.h"

namespace nubara::reference {

// What nubara::replayStatistics() did before its rewrite, for the same game.
void replayStatistics(GameRecord& game);

}  // namespace nubara::reference
