/*
 * Turns a field's name into its address within a play, so that one walk over the reference list
 * can read or rewrite them.
 */
#include "model/player_references.h"

namespace nubara {

const int32_t* playerField(const PlayRecord& play, PlayerField field) {
  switch (field) {
    case PlayerField::Batter:
      return &play.batter;
    case PlayerField::RunnerBefore1:
      return &play.runnerBefore1;
    case PlayerField::RunnerBefore2:
      return &play.runnerBefore2;
    case PlayerField::RunnerBefore3:
      return &play.runnerBefore3;
    case PlayerField::RunnerAfter1:
      return &play.runnerAfter1;
    case PlayerField::RunnerAfter2:
      return &play.runnerAfter2;
    case PlayerField::RunnerAfter3:
      return &play.runnerAfter3;
    case PlayerField::Scored:
      // A list has no single address, so callers must handle Scored before dereferencing.
      return nullptr;
    case PlayerField::SubBatter:
      return &play.subBatter;
    case PlayerField::SubFielder:
      return &play.subFielder;
    case PlayerField::Pitcher:
      return &play.pitcher;
  }
  return nullptr;
}

int32_t* playerField(PlayRecord& play, PlayerField field) {
  // The cast to const selects the other overload; without it this function would call itself
  // forever. Removing const again is sound because `play` arrived non-const.
  return const_cast<int32_t*>(playerField(static_cast<const PlayRecord&>(play), field));
}

}  // namespace nubara
