#pragma once

// The two-character result of a plate appearance as a newspaper prints it
// under the inning (左安, 遊ゴ, 三振...), and the other fixed texts of the box
// score, as CP932 bytes. Internal to src/core/box.

#include <cstdint>
#include <string>

#include "model/game_record.h"

namespace nubara::box {

// The result of batting entry `play`: the fielder's position and the kind of
// play (安 single, ２ double, ３ triple, 本 home run, ゴ ground out, 飛 fly out,
// 犠 sacrifice, 失 reached on error, 併 double play), or a kind alone where
// no fielder tells the direction (三振, 四球, 死球, 振逃, 野選, 打妨, 三重).
// The text is one of a table made once, kept for the program's life.
const std::string& plateText(const PlayRecord& play);

// The one-character name of fielding position 1-9 (投 捕 一 二 三 遊 左 中 右),
// 指 for 0 (designated hitter), empty for anything else.
const std::string& positionMark(int32_t position);

// The box's fixed texts (CP932), converted once.
const std::string& boxText(const char* utf8);

}  // namespace nubara::box
