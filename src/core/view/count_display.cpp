#include "view/count_display.h"

namespace nubara {
namespace {

// Lights the three lamps of one row from `first` on: one per count above 0,
// 1 and 2, so a count of 4 or more lights three and a negative count none.
void lightRow(std::array<int32_t, 9>& lamps, size_t first, int32_t count, int32_t on) {
  for (int32_t k = 0; k < 3; ++k)
    if (count > k) lamps[first + static_cast<size_t>(k)] = on;
}

}  // namespace

CountPictures resetCountPictures() {
  CountPictures pictures;
  pictures.lamps.fill(Bitmap::LampOff);
  pictures.diamond = Bitmap::DiamondEmpty;
  return pictures;
}

CountPictures countPictures(const GameRecord& game) {
  CountPictures pictures = resetCountPictures();
  lightRow(pictures.lamps, 0, game.viewStrikes, Bitmap::StrikeOn);
  lightRow(pictures.lamps, 3, game.viewBalls, Bitmap::BallOn);
  lightRow(pictures.lamps, 6, game.viewOuts, Bitmap::OutOn);

  // Indexed by the occupied bases: bit 0 first, bit 1 second, bit 2 third.
  // A uniform number 0 is a runner; only a negative number is an empty base.
  static constexpr int32_t kDiamonds[8] = {Bitmap::DiamondEmpty,       Bitmap::DiamondFirst,
                                           Bitmap::DiamondSecond,      Bitmap::DiamondFirstSecond,
                                           Bitmap::DiamondThird,       Bitmap::DiamondFirstThird,
                                           Bitmap::DiamondSecondThird, Bitmap::DiamondLoaded};
  const size_t occupied = (game.viewRunner1 >= 0 ? 1u : 0u) | (game.viewRunner2 >= 0 ? 2u : 0u) |
                          (game.viewRunner3 >= 0 ? 4u : 0u);
  pictures.diamond = kDiamonds[occupied];
  return pictures;
}

}  // namespace nubara
