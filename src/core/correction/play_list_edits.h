#pragma once

// The four commands of the play correction dialog on the game's play list:
// 修正 replaces play c by the play composed from the choices, 前に挿入 and
// 後に挿入 put it before or after play c, 削除 removes play c; the runs per
// half-inning follow. Each is one change of the game: the session's
// commands of the same names run it as one undo step. Each requires
// 0 <= c < playCount and does nothing otherwise; none moves the current play.

#include <cstdint>

#include "correction/play_edit_choices.h"
#include "model/game_record.h"

namespace nubara {

enum class PlayEditCommand { Correct, InsertBefore, InsertAfter, Delete };

// 修正: the substitution is recorded from play c + 1 on, then play c is
// overwritten; when its runs scored changed, the runs of its half-inning
// are counted again over the plays. Stores nothing when the kind is none
// of the seven.
void OnOK(GameRecord& game, int32_t c, const PlayEditChoices& choices);

// 前に挿入: the new play goes to index c; its runs are added to its
// half-inning; when it is an at-bat, the later at-bats of its side shift
// to the next batter. Stores nothing when the kind is none of the seven.
void OnInsertBefore(GameRecord& game, int32_t c, const PlayEditChoices& choices);

// 後に挿入: as 前に挿入 at index c + 1, with the batting slot one after play
// c's (9 is followed by 1).
void OnInsertAfter(GameRecord& game, int32_t c, const PlayEditChoices& choices);

// The fewest plays a game keeps: the line score needs two, the last of which
// closes the game.
inline constexpr int32_t kFewestPlays = 3;

// Whether 削除 may remove a play of `game`: it keeps at least kFewestPlays.
bool canDeletePlay(const GameRecord& game);

// 削除: removes play c and takes its runs off its half-inning (never below
// 0). Gives false and changes nothing when canDeletePlay is false.
bool OnDelete(GameRecord& game, int32_t c);

// Runs `command` on play c; false when a 削除 removed nothing.
bool runPlayEdit(GameRecord& game, int32_t c, PlayEditCommand command,
                 const PlayEditChoices& choices);

}  // namespace nubara
