#pragma once

// The code tables of the game record: play kinds, play results and fielding
// positions, each with its Japanese label as CP932 bytes.

#include <cstdint>
#include <span>
#include <string>

namespace nubara {

// PlayRecord::kind. 0 is a play that nothing has filled.
struct PlayKind {
  static constexpr int32_t Batting = 1;
  static constexpr int32_t Running = 2;
  static constexpr int32_t PinchHitter = 3;
  static constexpr int32_t PinchRunner = 4;
  static constexpr int32_t PitchingChange = 5;
  static constexpr int32_t DefensiveChange = 6;
  static constexpr int32_t BenchSwap = 7;
};

// PlayRecord::result: one flag bit. Most consumers compare for equality.
struct PlayResult {
  static constexpr int32_t Single = 0x1;
  static constexpr int32_t Double = 0x2;
  static constexpr int32_t Triple = 0x4;
  static constexpr int32_t HomeRun = 0x8;
  static constexpr int32_t Walk = 0x10;
  static constexpr int32_t HitByPitch = 0x20;
  static constexpr int32_t DroppedThirdStrike = 0x40;
  static constexpr int32_t ReachedOnError = 0x80;
  static constexpr int32_t Sacrifice = 0x100;
  static constexpr int32_t Strikeout = 0x200;
  static constexpr int32_t Out = 0x400;
  static constexpr int32_t DoublePlay = 0x800;
  static constexpr int32_t TriplePlay = 0x1000;
  static constexpr int32_t StealSecond = 0x2000;
  static constexpr int32_t StealThird = 0x4000;
  static constexpr int32_t StealHome = 0x8000;
  static constexpr int32_t RunnerOut = 0x10000;
  static constexpr int32_t AdvanceOnError = 0x20000;
  static constexpr int32_t FieldersChoice = 0x40000;
  static constexpr int32_t Balk = 0x80000;
  static constexpr int32_t BattingInterference = 0x100000;
  static constexpr int32_t WildPitch = 0x200000;
  static constexpr int32_t PassedBall = 0x400000;
  static constexpr int32_t FieldingInterference = 0x800000;
};

// One row of a code table: a code and its label (CP932 bytes). Each table
// ends with a terminating row whose code is -1 and whose label is empty.
struct CodeLabel {
  int32_t code;
  std::string label;
};

// The seven play kinds in code order, then the terminating row.
std::span<const CodeLabel> playKindTable();

// The 24 play results in ascending flag order, then the terminating row.
std::span<const CodeLabel> playResultTable();

// The name of fielding position `code` (1 "ピッチャー" .. 9 "ライト") as CP932
// bytes; the empty text for any other code.
const std::string& positionName(int32_t code);

// "控え" (bench), the label of a player without a fielding position.
const std::string& benchLabel();

}  // namespace nubara
