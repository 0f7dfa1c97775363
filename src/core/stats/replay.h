#pragma once

#include "model/game_record.h"

namespace nubara {

// Recomputes every statistics counter of members 0..memberCount-1 of both
// teams from `game.plays`, from zero: batting, fielding (through each team's
// fielding map, which follows substitutions) and pitching, with every run
// charged to the pitcher responsible for the runner and told earned or
// unearned. Changes nothing but those counters (pitchCount stays).
//
// The fielding maps start from each member's first appearance entry and are
// moved by the appearance entries that begin at a pinch hitter's or pinch
// runner's moment (batting team) and at a pitching change's, defensive
// change's or bench swap's moment (fielding team). A runner put on by the
// pitcher at roster index 0 is kept apart from an empty base.
//
// Any play data is safe: an index the replay cannot use (a batter or scorer
// not on the roster, a pitcher outside the fielding roster, a fielder or map
// position outside 1-9, a position nobody holds) skips only the counter that
// needs it; the rest of the play is counted. Allocates nothing.
void replayStatistics(GameRecord& game);

}  // namespace nubara
