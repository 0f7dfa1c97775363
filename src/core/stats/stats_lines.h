#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/game_record.h"

namespace nubara {

// The lines of one team's statistics window, in order: the team name (empty
// when the team has none), the batting heading, header, one line per roster
// member 0..memberCount-1, the totals line, an empty line, the pitching
// heading, header and one line per member with a pitch count above 0. CP932
// bytes with tabs, without line ends. Reads the counters as the last
// replayStatistics() left them.
std::vector<std::string> statisticsLines(const TeamRecord& team);

// Appends the lines of statisticsLines(team) to `out`, each followed by a
// line feed, so that a batch can write them into one reused buffer.
void appendStatisticsText(const TeamRecord& team, std::string& out);

// Innings pitched as the statistics window shows them: "2" for 6 outs,
// "2 1/3" for 7, "0 2/3" for 2 (C integer division and remainder).
std::string inningsPitchedText(int32_t outsPitched);

}  // namespace nubara
