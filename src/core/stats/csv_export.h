#pragma once

#include <cstdint>
#include <string>

#include "common/status.h"
#include "model/game_record.h"

namespace nubara {

// The bytes of the CSV export of `game` (CP932, LF line ends): game date,
// line score, both batting tables, both pitching tables. Reads the counters
// as the last replayStatistics() left them, and halfRuns, befTotal and
// aftTotal as they stand. The line score shows L / 2 innings, L the last
// play's halfInning, at most 18 and 0 when L is negative or there are no
// plays. A '"' inside a quoted name cell is written twice.
std::string csvBytes(const GameRecord& game);

// Appends csvBytes(game) to `out`, so that a batch can reuse one buffer;
// `out` is as it was when memory runs out (std::bad_alloc).
void appendCsvBytes(const GameRecord& game, std::string& out);

// Writes csvBytes(game) to `path` as writeFileAtomically() writes: on any
// failure (the folder is missing, the disk is full, the file is read-only,
// memory runs out...) the old file stays whole and the status names the
// file and the reason.
Status exportCsv(const GameRecord& game, const std::string& path);

// The ctime-style text of `gameTime` in local time, "Www Mmm DD hh:mm:ss YYYY\n"
// with English names and a two-digit day (leading zero, unlike glibc's
// ctime); empty when the C library cannot convert it.
std::string ctimeText(int32_t gameTime);

}  // namespace nubara
