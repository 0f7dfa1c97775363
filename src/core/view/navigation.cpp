#include "view/navigation.h"

#include <algorithm>
#include <limits>

namespace nubara {
namespace {

int32_t halfInningOf(const GameRecord& game, int32_t index) {
  return game.plays[static_cast<size_t>(index)].halfInning;
}

}  // namespace

std::optional<int32_t> nextPlayIndex(const GameRecord* game, int32_t curPlay) {
  if (game == nullptr) return std::nullopt;
  const int32_t count = game->playCount();
  // The last entry closes the list and is never shown by stepping forward.
  if (curPlay < 0 || curPlay >= count - 2) return std::nullopt;
  const int32_t h = halfInningOf(*game, curPlay);
  if (h % 2 == 1 && halfInningOf(*game, curPlay + 1) != h) {
    // After a bottom half the view goes to the start of the next inning.
    if (h == std::numeric_limits<int32_t>::max()) return std::nullopt;
    return halfInningStartIndex(game, h + 1);
  }
  return curPlay + 1;
}

std::optional<int32_t> prevPlayIndex(const GameRecord* game, int32_t curPlay) {
  if (game == nullptr) return std::nullopt;
  if (curPlay <= 0 || curPlay >= game->playCount()) return std::nullopt;
  return curPlay - 1;
}

std::optional<int32_t> halfInningStartIndex(const GameRecord* game, int32_t halfInning) {
  if (game == nullptr) return std::nullopt;
  const int32_t count = game->playCount();
  for (int32_t i = 0; i < count; ++i)
    if (halfInningOf(*game, i) == halfInning) return i;
  return std::nullopt;
}

int32_t clampCurrentPlay(const GameRecord& game, int32_t curPlay) {
  const int32_t count = game.playCount();
  if (count == 0) return kNone;
  return std::clamp(curPlay, 0, count - 1);
}

}  // namespace nubara
