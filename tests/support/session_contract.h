#pragma once

// The game session's contract for one kind of change, checked on any game
// and any edit, so that every kind of change (the game time, a corrected
// play, a confirmed lineup...) is held to the same rules by one table line.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "model/game_record.h"
#include "session/game_session.h"

namespace nubara::test {

// A change as the windows carry it out on the session (one of its commands,
// or any edit through GameSessionTestAccess), giving what the session gave.
using SessionChange = std::function<bool(GameSession& session)>;

// On a session that opened `game` and shows play `curPlay`, `change` must be
// one step: modified, undoable, nothing to redo. Undo gives back the file
// bytes, counters, view fields, curPlay and the pitch line as they were
// before it, redo as they were after it, each with the line score and play
// viewer a fresh load of that game at that play shows; a new step drops what could be redone;
// the modified state follows undo and redo around a save. `change` is
// carried out twice, each time on the game as it was before it. The failure names
// the first rule broken.
::testing::AssertionResult isOneStep(const GameRecord& game, int32_t curPlay,
                                     const SessionChange& change);

// `change` on the same terms changes nothing a save would write: it is no
// step, the game stays unmodified, and a step that could be redone stays.
::testing::AssertionResult isNoStep(const GameRecord& game, int32_t curPlay,
                                    const SessionChange& change);

}  // namespace nubara::test
