#pragma once

// A confirmed lineup carried into the game: each row of the lineup dialog's
// working table gives the roster entry it stands for a name, a uniform number
// and a starting position; the plays are renumbered so that each keeps naming
// the same entry; the pitch count moves to a new pitcher; and the team's
// fielding plays before its first pitching change name the new pitcher.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/game_record.h"

namespace nubara {

// The working table has 30 rows: rows 0-8 stand for batting orders 1-9, the
// rows after them for the bench members in roster order.
inline constexpr int32_t kLineupRows = 30;
inline constexpr int32_t kBattingRows = 9;

// One row of the working table. An empty row holds -1, -1, "" and -1.
struct LineupRow {
  int32_t battingOrder = kNone;  // 1-9, or -1; always -1 in a bench row
  int32_t position = kNone;      // fielding position 1-9, or -1
  std::string name;              // CP932
  int32_t number = kNone;        // uniform number, 0 or more, or -1

  bool operator==(const LineupRow&) const = default;
};

using LineupRows = std::array<LineupRow, kLineupRows>;

// Which team a lineup is of: teamBef (先攻) or teamAft (後攻).
enum class TeamSide { Bef, Aft };

TeamRecord& lineupTeam(GameRecord& game, TeamSide side);
const TeamRecord& lineupTeam(const GameRecord& game, TeamSide side);

// The lookups below scan the first memberCount entries in roster order and
// read each member's first appearance entry, which exists also when the
// member's appearance count is 0.

// The first member whose first appearance has batting order `order`, or -1.
int32_t memberAtOrder(const TeamRecord& team, int32_t order);
// The n-th member (from 0) whose first appearance has a batting order
// outside 1-9, or -1 when there are not that many.
int32_t benchMember(const TeamRecord& team, int32_t n);
// The first member whose first appearance has fielding position `position`,
// or -1.
int32_t memberAtPosition(const TeamRecord& team, int32_t position);

// Per roster entry, the uniform number it had before applyLineup changed it,
// or -1 where nothing was recorded.
using PreviousNumbers = std::array<int32_t, kMaxMembers>;

// The number a play's `value` becomes: the current number of the first member
// whose previous number was `value`, when that member has a number (0 or
// more); `value` itself otherwise, and always when it is negative.
int32_t renumber(const TeamRecord& team, const PreviousNumbers& previous, int32_t value);

// Writes `teamName` (CP932) and the rows into the team of `side` and
// renumbers the plays. The team then has a name, even an empty one. A
// batting row reaches the member who holds its batting order; the k-th
// bench row (row 9 + k) stands for the k-th bench member. A row with a
// negative number, or that reaches no member, writes nothing. The caller
// runs the refresh.
void applyLineup(GameRecord& game, TeamSide side, std::string_view teamName,
                 const LineupRows& rows);

}  // namespace nubara
