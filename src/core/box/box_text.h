#pragma once

// The box score as a Japanese newspaper prints it, and the same figures as
// JSON for scripts and web pages.

#include <string>

#include "box/box_score.h"
#include "model/game_record.h"

namespace nubara::box {

// Appends the box score of `game` (worked out as `box`) to `out` as CP932
// text, lines ended by LF: the date and the line score, each team's batters
// with their results inning by inning and the team line, each team's
// pitchers, and the notes. Columns are aligned for a fixed-width font, in
// which a CP932 byte is one column.
void appendBoxText(const GameRecord& game, const BoxScore& box, std::string& out);

// Appends the same figures as one JSON object (UTF-8, names converted from
// CP932), per team and per player, with the decisions and the notes. The
// players' figures have the scorers' short names (PA AB R H 2B 3B HR RBI SO
// BB HBP SH SF SB CS E; IP OUTS BF NP H HR BB HBP SO WP BK R ER W L SV HLD
// HP); each plate appearance is [inning, result].
void appendBoxJson(const GameRecord& game, const BoxScore& box, std::string& out);

// The innings pitched as Japanese scorers write them: "5 1/3", "6", "0/3"
// for a pitcher who retired nobody, and "+" after the whole innings of one
// who faced batters in an inning after his last out without retiring any.
std::string inningsText(const PitcherLine& line);

}  // namespace nubara::box
