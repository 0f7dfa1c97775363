#pragma once

// Turning the dialog's choices into the working play, and recording a
// substitution at once: in the appearance lists of the roster concerned and
// in the player references of the plays that follow. Every function works on
// the game's play list as it stands (before the play is stored) and on play
// `c`, the play the dialog was opened on; each requires 0 <= c < playCount
// and does nothing otherwise. `team` is one of `game`'s two teams.

#include <cstdint>
#include <optional>

#include "correction/play_edit_choices.h"
#include "model/game_record.h"
#include "model/player_references.h"

namespace nubara {

// 修正 rewrites later plays from play c + 1 on; the inserts from play c
// itself, which then follows the new play.
enum class ApplyMode { Correct, Insert };

// Composes the working play from `choices` and play c, and records the
// substitution of its kind. Gives the working play, or nullopt when the
// kind is none of the seven (then nothing is recorded). A fielding text
// that would give another fielder on reading is made to give the play's
// (see matchFieldingTextToFielder).
std::optional<PlayRecord> ApplyChoices(GameRecord& game, int32_t c, ApplyMode mode,
                                       const PlayEditChoices& choices);

// In every play from `from` to the last: where the member's team bats, the
// batter, the runners before and after the play and the runners who scored
// numbered `outgoing` become `incoming`; where it fields, a pitcher at the
// outgoing member's roster index becomes the incoming one's. The member's
// team is the one on `side` in play c; nothing changes unless both numbers
// are in its roster.
void ReplaceInLaterPlays(GameRecord& game, int32_t c, int32_t from, int32_t outgoing,
                         int32_t incoming, PlaySide side);

// In every play from `from` to the last in which play c's fielding team
// fields: a pitcher at the roster index of `outgoing` (-1 when he is in no
// roster entry) becomes the roster index of `incoming`. Nothing changes
// when `incoming` is in no roster entry.
void ReplacePitcherInLaterPlays(GameRecord& game, int32_t c, int32_t from, int32_t incoming,
                                int32_t outgoing);

// Appends an appearance entry at the start key of play c to member `r` and
// gives its index, its position and order left for the caller. Gives -1
// and adds nothing when the member has no appearances, has ten, or has a
// latest appearance that starts after the key, or when the team has no key
// encoding.
int32_t OpenAppearance(GameRecord& game, int32_t c, TeamRecord& team, int32_t r);

// From the start key of play c the incoming member takes the outgoing
// member's latest position and batting slot, and the outgoing member the
// incoming one's. Nothing changes unless both numbers are in the roster,
// differ, and both members can open an appearance. Gives whether it did.
bool SwapRoles(GameRecord& game, int32_t c, TeamRecord& team, int32_t outgoing, int32_t incoming);

// From the start key of play c the member numbered `number` plays
// `position`, keeping his batting slot: a new entry right after the one in
// force. Nothing changes when he is in no roster entry, no entry is in
// force, he has ten entries, or the team has no key encoding. Gives whether
// it did.
bool PlaceAtPosition(GameRecord& game, int32_t c, TeamRecord& team, int32_t number,
                     int32_t position);

}  // namespace nubara
