#include "lineup/apply_lineup.h"

#include "model/codes.h"
#include "model/player_references.h"

namespace nubara {
namespace {

MemberRecord& memberAt(TeamRecord& team, int32_t index) {
  return team.members[static_cast<size_t>(index)];
}

const Appearance& firstAppearance(const TeamRecord& team, int32_t index) {
  return team.members[static_cast<size_t>(index)].appearances[0];
}

}  // namespace

TeamRecord& lineupTeam(GameRecord& game, TeamSide side) {
  return side == TeamSide::Bef ? game.teamBef : game.teamAft;
}

const TeamRecord& lineupTeam(const GameRecord& game, TeamSide side) {
  return side == TeamSide::Bef ? game.teamBef : game.teamAft;
}

int32_t memberAtOrder(const TeamRecord& team, int32_t order) {
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i)
    if (firstAppearance(team, i).order == order) return i;
  return kNone;
}

int32_t benchMember(const TeamRecord& team, int32_t n) {
  if (n < 0) return kNone;
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t order = firstAppearance(team, i).order;
    if (order >= 1 && order <= 9) continue;
    if (n-- == 0) return i;
  }
  return kNone;
}

int32_t memberAtPosition(const TeamRecord& team, int32_t position) {
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i)
    if (firstAppearance(team, i).position == position) return i;
  return kNone;
}

int32_t renumber(const TeamRecord& team, const PreviousNumbers& previous, int32_t value) {
  if (value < 0) return value;
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i) {
    if (previous[static_cast<size_t>(i)] != value) continue;
    const int32_t number = team.members[static_cast<size_t>(i)].number;
    return number >= 0 ? number : value;
  }
  return value;
}

void applyLineup(GameRecord& game, TeamSide side, std::string_view teamName,
                 const LineupRows& rows) {
  TeamRecord& team = lineupTeam(game, side);
  PreviousNumbers previous;
  previous.fill(kNone);
  team.name.assign(teamName);
  team.hasName = true;  // from now on, an empty name too
  const int32_t previousPitcher = memberAtPosition(team, 1);

  // Batting orders are never changed here, so memberAtOrder and benchMember
  // give the same member for a row whatever the rows before it wrote.
  int32_t benchRows = 0;
  for (int32_t r = 0; r < kLineupRows; ++r) {
    const LineupRow& row = rows[static_cast<size_t>(r)];
    const bool batting = row.battingOrder > 0;
    int32_t index = kNone;
    if (batting) {
      index = memberAtOrder(team, row.battingOrder);
    } else if (r >= kBattingRows) {
      // Every bench row stands for the bench member in its place, also one
      // whose number is -1: otherwise the rows after it would write their
      // players into the wrong roster entries.
      index = benchMember(team, benchRows++);
    }
    if (index < 0 || row.number < 0) continue;
    MemberRecord& member = memberAt(team, index);
    const size_t slot = static_cast<size_t>(index);
    if (batting) {
      Appearance& first = member.appearances[0];
      if (row.position != first.position || row.number != member.number) {
        previous[slot] = member.number;
        first.position = row.position;
        member.number = row.number;
        if (row.position == 1 && previousPitcher >= 0 && previousPitcher != index) {
          MemberRecord& pitcher = memberAt(team, previousPitcher);
          member.pitchCount = pitcher.pitchCount;
          pitcher.pitchCount = 0;
        }
      }
    } else {
      previous[slot] = member.number;
      member.number = row.number;
    }
    member.name = row.name;
  }

  // Each reference is mapped once, so two players who exchange numbers
  // exchange them in every play. The team's fielding references are left as
  // they are from its first pitching change on.
  const int32_t newPitcher = memberAtPosition(team, 1);
  const bool bef = side == TeamSide::Bef;
  int32_t pitchingChanges = 0;
  for (PlayRecord& play : game.plays) {
    const int32_t halfInning = play.halfInning;
    if (play.kind == PlayKind::PitchingChange &&
        sideIsTeamBef(PlaySide::Fielding, halfInning) == bef)
      ++pitchingChanges;
    forEachPlayerReference(play, [&](int32_t& value, const PlayerReference& reference) {
      if (sideIsTeamBef(reference.side, halfInning) != bef) return;
      if (reference.side == PlaySide::Fielding && pitchingChanges > 0) return;
      value = reference.rosterIndex ? newPitcher : renumber(team, previous, value);
    });
  }
}

}  // namespace nubara
