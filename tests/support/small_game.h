#pragma once

// A short game with hand-checked views, shared by the session, window and
// report tests.

#include <cstdint>

#include "model/game_record.h"

namespace nubara::test {

// 2026-05-04 13:05 JST, the top of the second inning still open (see
// small_game.cpp for its plays and what the views show).
GameRecord smallGame();
inline constexpr int32_t kSmallGameTime = 1777867500;

}  // namespace nubara::test
