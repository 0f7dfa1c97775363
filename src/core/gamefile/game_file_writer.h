#pragma once

// Writes a GameRecord in the game file format.

#include <string>

#include "common/status.h"
#include "model/game_record.h"
#include "text/fixed_text.h"

namespace nubara {

// The comment line the writer puts after each team's Member line; a reader
// passes over it.
inline constexpr auto kMemberCommentLine =
    cp932Text("背番号/名前/交代回数/イニング・守備位置・打順/球数");

// The bytes of the game file for `game` (lines end in LF; texts as held).
std::string gameFileBytes(const GameRecord& game);

// Writes gameFileBytes(game) to `path` as writeFileAtomically() writes: on
// any failure (running out of memory included) the old file stays whole and
// the status names the file and the reason.
Status save(const GameRecord& game, const std::string& path);

}  // namespace nubara
