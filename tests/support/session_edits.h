#pragma once

// Edits of a session's game that no command of the program makes (a play
// list cleared, a counter set by hand), for tests and benchmarks that hold
// the session's history and refresh to their rules on any change.

#include <cstdint>
#include <functional>

#include "session/game_session.h"

namespace nubara {

class GameSessionTestAccess {
 public:
  using Edit = std::function<void(GameRecord& game, int32_t& curPlay)>;

  // GameSession::change: one step labelled `kind` when the edit changed what
  // a save writes.
  static bool change(GameSession& session, const Edit& edit, StepKind kind = StepKind::Correct) {
    return session.change(edit, kind);
  }
};

namespace test {

// `edit` carried out on `session` as one change (see GameSessionTestAccess).
inline bool changeGame(GameSession& session, const GameSessionTestAccess::Edit& edit,
                       StepKind kind = StepKind::Correct) {
  return GameSessionTestAccess::change(session, edit, kind);
}

}  // namespace test
}  // namespace nubara
