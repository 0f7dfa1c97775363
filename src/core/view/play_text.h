#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/game_record.h"

namespace nubara {

// The four texts of the play viewer for one play, CP932 bytes.
struct PlayTexts {
  std::string inningLine;  // static 1039
  std::string playLine;    // caption of button 1066
  // static 1041; nullopt when the play keeps the text the line had
  std::optional<std::string> pitchLine;
  std::string pitchSequenceLine;  // static 1100
  // HalfInning whose button takes the focus, or -1 when it has no button.
  int32_t focusHalfInning = kNone;
};

// The texts of plays[index]. An index outside the list gives empty texts, a
// pitch line that keeps its text and no focus.
PlayTexts playTexts(const GameRecord& game, int32_t index);

// Copies outs, strikes, balls and the runners after plays[index] into the
// game's view fields. An index outside the list changes nothing.
void setViewFields(GameRecord& game, int32_t index);

// The resource captions the four texts show before any play sets them, CP932.
const std::string& initialInningLine();
const std::string& initialPlayLine();
const std::string& initialPitchLine();
const std::string& initialPitchSequenceLine();

}  // namespace nubara
