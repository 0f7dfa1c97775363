#pragma once

#include <cstdint>
#include <string>

#include "common/status.h"
#include "model/game_record.h"

namespace nubara {

// The bytes of the CSV export of `game` (CP932, LF line ends): game date,
// line score, both batting tables, both pitching tables. Reads the counters
// as the last replayStatistics() left them.
std::string csvBytes(const GameRecord& game);

// Writes csvBytes(game) to `path` atomically; on failure the old file stays
// whole and the status names the file and the reason.
Status exportCsv(const GameRecord& game, const std::string& path);

// The ctime-style text of `gameTime` in local time, "Www Mmm DD hh:mm:ss YYYY\n"
// with a two-digit day (leading zero); empty when it cannot be converted.
std::string ctimeText(int32_t gameTime);

}  // namespace nubara
