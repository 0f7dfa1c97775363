#pragma once

// Every place in a play that names a player, with the team the player
// belongs to. The renumbering of a lineup and the rewriting of later plays
// after a substitution walk this one list, so a field is never forgotten by
// one of them.

#include <array>
#include <cstdint>

#include "model/game_record.h"

namespace nubara {

// The team a reference names a player of, seen from the play: the team that
// bats in the play's half-inning, or the team that fields.
enum class PlaySide { Batting, Fielding };

enum class PlayerField {
  Batter,
  RunnerBefore1,
  RunnerBefore2,
  RunnerBefore3,
  RunnerAfter1,
  RunnerAfter2,
  RunnerAfter3,
  Scored,  // each entry of the scored list
  SubBatter,
  SubFielder,
  Pitcher,  // a roster index of the fielding team, not a uniform number
};

struct PlayerReference {
  PlayerField field;
  PlaySide side;
  bool rosterIndex;  // true: the value is a roster index; false: a uniform number
};

// The references in the order of the play's fields.
inline constexpr std::array<PlayerReference, 11> kPlayerReferences = {{
    {PlayerField::Batter, PlaySide::Batting, false},
    {PlayerField::RunnerBefore1, PlaySide::Batting, false},
    {PlayerField::RunnerBefore2, PlaySide::Batting, false},
    {PlayerField::RunnerBefore3, PlaySide::Batting, false},
    {PlayerField::RunnerAfter1, PlaySide::Batting, false},
    {PlayerField::RunnerAfter2, PlaySide::Batting, false},
    {PlayerField::RunnerAfter3, PlaySide::Batting, false},
    {PlayerField::Scored, PlaySide::Batting, false},
    {PlayerField::SubBatter, PlaySide::Batting, false},
    {PlayerField::SubFielder, PlaySide::Fielding, false},
    {PlayerField::Pitcher, PlaySide::Fielding, true},
}};

// The single-valued field of `play` that `field` names; null for Scored,
// which is a list (walk it with forEachPlayerReference).
int32_t* playerField(PlayRecord& play, PlayerField field);
const int32_t* playerField(const PlayRecord& play, PlayerField field);

// Calls visit(value, reference) for every player reference of `play`, in
// the order of kPlayerReferences; the Scored reference once per entry of
// the scored list. `Play` is PlayRecord or const PlayRecord, so `value` is
// an int32_t& that the visitor may change, or a const one.
template <typename Play, typename Visit>
void forEachPlayerReference(Play& play, Visit&& visit) {
  for (const PlayerReference& reference : kPlayerReferences) {
    if (reference.field == PlayerField::Scored) {
      for (auto& number : play.scored) visit(number, reference);
    } else {
      visit(*playerField(play, reference.field), reference);
    }
  }
}

// Whether the team that `side` names in a play of `halfInning` is
// `teamBef` (true) or `teamAft` (false).
inline bool sideIsTeamBef(PlaySide side, int32_t halfInning) {
  return isTopHalf(halfInning) == (side == PlaySide::Batting);
}

// The team a reference of `side` names players of, in a play of `halfInning`.
inline TeamRecord& teamOnSide(GameRecord& game, PlaySide side, int32_t halfInning) {
  return sideIsTeamBef(side, halfInning) ? game.teamBef : game.teamAft;
}
inline const TeamRecord& teamOnSide(const GameRecord& game, PlaySide side, int32_t halfInning) {
  return sideIsTeamBef(side, halfInning) ? game.teamBef : game.teamAft;
}

}  // namespace nubara
