#pragma once

#include <array>
#include <cstdint>

#include "model/game_record.h"

namespace nubara {

// Bitmap resource ids of the count and runner display.
struct Bitmap {
  static constexpr int32_t LabelS = 157;
  static constexpr int32_t LabelB = 159;
  static constexpr int32_t LabelO = 160;
  static constexpr int32_t StrikeOn = 168;
  static constexpr int32_t OutOn = 169;
  static constexpr int32_t BallOn = 170;
  static constexpr int32_t LampOff = 171;
  static constexpr int32_t DiamondEmpty = 158;
  static constexpr int32_t DiamondThird = 161;
  static constexpr int32_t DiamondFirstSecond = 162;
  static constexpr int32_t DiamondLoaded = 163;
  static constexpr int32_t DiamondFirstThird = 164;
  static constexpr int32_t DiamondSecond = 165;
  static constexpr int32_t DiamondSecondThird = 166;
  static constexpr int32_t DiamondFirst = 167;
};

// Control ids of the nine lamps, in order: strikes 1042-1044, balls
// 1045-1047, outs 1048-1050. The diamond is control 1054.
inline constexpr std::array<int32_t, 9> kLampControls = {1042, 1043, 1044, 1045, 1046,
                                                         1047, 1048, 1049, 1050};

// The picture of each lamp (in kLampControls order) and of the diamond.
struct CountPictures {
  std::array<int32_t, 9> lamps;
  int32_t diamond;
};

// Every lamp off, empty diamond.
CountPictures resetCountPictures();

// The pictures for the game's view fields.
CountPictures countPictures(const GameRecord& game);

}  // namespace nubara
