#pragma once

// The pitchers' decisions of a game: the win and the loss, the save and the
// holds, from the course of the score and each pitcher's stint. Internal to
// src/core/box; buildBoxScore() fills the course and reads the answer.

#include <array>
#include <cstdint>
#include <vector>

#include "box/box_score.h"

namespace nubara::box {

// One pitcher's time on the mound, in play indexes.
struct Stint {
  int32_t team = 0;
  int32_t member = kNone;
  int32_t line = 0;         // index in the team's pitcher lines
  int32_t firstPlay = 0;    // his first batter faced
  int32_t lastPlay = 0;     // the last play he pitched
  int32_t leadAtEntry = 0;  // his team's runs less the other's before his first batter
  int32_t runnersAtEntry = 0;
  int32_t lastHalf = kNone;    // the latest half-inning in which he faced a batter
  int32_t outsInLastHalf = 0;  // the outs he recorded in it
};

// One run as it counted on the scoreboard.
struct ScoredRun {
  int32_t playIndex = 0;
  int32_t team = 0;                 // the team that scored
  std::array<int32_t, 2> score{};   // runs of both teams after it
  int32_t chargedPitcher = kNone;   // roster index in the fielding team
  int32_t pitcherOfRecord = kNone;  // the scoring team's last pitcher so far
};

struct GameCourse {
  std::vector<Stint> stints;  // in order of appearance, both teams
  std::vector<ScoredRun> runs;
  std::array<int32_t, 2> finalScore{};
  // Outs each team recorded in the field: under 18 it fielded fewer than
  // six innings, and its starter then needs four innings for the win.
  std::array<int32_t, 2> fieldingOuts{};
};

// Fills the win, loss, save and holds of `box` (and the pitcher lines'
// marks and hold points) from `course`. The pitcher lines must be complete.
void decidePitchers(const GameCourse& course, BoxScore& box);

}  // namespace nubara::box
