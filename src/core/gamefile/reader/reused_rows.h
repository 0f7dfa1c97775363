#pragma once

// parse() into the play rows of an earlier reading, for a reader of game
// after game (GameReader). Internal to the core and its tests.

#include <string_view>
#include <vector>

#include "common/diagnostics.h"
#include "model/game_record.h"

namespace nubara::reader {

// Reads `bytes` into `game` as parse() does; `game` must be freshly created
// or reset (resetGameRecord). `rows` are play rows of an earlier reading,
// whatever they hold: the plays are read into them, and the vector is left
// empty then.
bool parseIntoRows(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics,
                   std::vector<PlayRecord>& rows);

}  // namespace nubara::reader
