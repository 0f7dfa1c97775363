#pragma once

#include "model/game_record.h"

namespace nubara {

// Recomputes every statistics counter of every member of both teams from
// `game.plays`, from zero: batting, fielding (through each team's fielding
// map, which follows substitutions) and pitching, with every run charged to
// the pitcher responsible for the runner and told earned or unearned.
// Changes nothing but the counters. An index a play gives that the replay
// cannot use (a batter not on the roster, a pitcher outside the fielding
// roster, a fielder outside 1-9, a position nobody holds) skips only the
// counter that needs it.
void replayStatistics(GameRecord& game);

}  // namespace nubara
