#pragma once

// The moments of a play at which the correction dialog and the recording of
// a substitution read a team's lineup: the start key (the lineup the batter
// faced) and the end key (the lineup after the play, a substitution recorded
// at the play already in effect), and the roster lookups at the start key.

#include <cstdint>
#include <optional>

#include "model/game_record.h"

namespace nubara {

// The start key of play `p` in `encoding`: out-based, 3 x its halfInning plus
// the outs of play p-1 when that play is of the same halfInning; play-based,
// 10000 + p. Requires 0 <= p < playCount and an encoding other than None.
int32_t playStartKey(const GameRecord& game, KeyEncoding encoding, int32_t p);

// The end key of play `p`: out-based, 3 x its halfInning + its own outs;
// play-based, 10000 + p. Same requirements.
int32_t playEndKey(const GameRecord& game, KeyEncoding encoding, int32_t p);

// The start key and the end key of play `p` in `team`'s encoding; nullopt
// when the team's encoding is None (no moment matches) or p is not a play.
std::optional<int32_t> playStartKey(const GameRecord& game, const TeamRecord& team, int32_t p);
std::optional<int32_t> playEndKey(const GameRecord& game, const TeamRecord& team, int32_t p);

// The appearance of `member` in force at `key`; position and order -1 when
// all ten entries are used and none is in force.
Appearance appearanceAtKey(const MemberRecord& member, int32_t key);

// The first member in roster order whose appearance in force at the start
// key of play `p` bats in slot `order`, or -1 (also for a team without an
// encoding and for p outside the list). `team` is one of `game`'s teams.
int32_t FindByBattingOrder(const GameRecord& game, const TeamRecord& team, int32_t order,
                           int32_t p);

// The same for the fielding position `position`.
int32_t FindByPosition(const GameRecord& game, const TeamRecord& team, int32_t position, int32_t p);

}  // namespace nubara
