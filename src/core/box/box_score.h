#pragma once

// The official box score of one game, worked out from its plays: who is
// charged with each run and which runs are earned (the inning rebuilt without
// its errors and passed balls), the winning and losing pitcher, the save and
// the holds, and each team's totals and line score. The rules and the
// judgments taken where they leave one are written down in docs/box-score.md.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/game_record.h"

namespace nubara::box {

// Which league's scoring rules decide the pitchers' records. Both credit the
// win, the loss and the save alike; only NPB credits holds and hold points.
enum class RuleSet { Npb, Mlb };

// One pitcher's line, for the team he pitched for.
struct PitcherLine {
  int32_t member = kNone;  // roster index in his team
  bool started = false;    // the team's first pitcher
  int32_t outs = 0;        // outs recorded: innings pitched times three
  // Whether he faced batters after his last out in an inning of his own in
  // which he retired nobody (the "+" of the innings pitched).
  bool facedBattersAfterLastOut = false;
  int32_t battersFaced = 0;
  int32_t pitches = 0;  // the pitch count the file records for him
  int32_t hits = 0;
  int32_t homeRuns = 0;
  int32_t walks = 0;
  int32_t hitBatsmen = 0;
  int32_t strikeouts = 0;
  int32_t wildPitches = 0;
  int32_t balks = 0;
  int32_t runs = 0;        // runs charged to him
  int32_t earnedRuns = 0;  // of those, earned by his own rebuilt innings
  bool win = false;
  bool loss = false;
  bool save = false;
  bool hold = false;
  int32_t holdPoints = 0;  // NPB: a hold, and a win in relief; 0 under MLB rules
};

// One plate appearance's result in two full-width characters (CP932), such
// as 左安, 遊ゴ, 三振, and the half-inning it came in.
struct PlateResult {
  int32_t halfInning = 0;
  std::string text;
};

// How a player took part: his place in the batting order and the positions
// he played, in order.
enum class EntryRole { Starter, PinchHitter, PinchRunner, Fielder };

// One batter's line, for the team he batted for.
struct BatterLine {
  int32_t member = kNone;  // roster index in his team
  int32_t order = 0;       // batting-order slot 1-9
  EntryRole role = EntryRole::Starter;
  // Fielding positions 1-9 in the order he took them; 0 stands for a turn at
  // designated hitter (and for a starter who never fielded).
  std::vector<int32_t> positions;
  int32_t plateAppearances = 0;
  int32_t atBats = 0;
  int32_t runs = 0;
  int32_t hits = 0;
  int32_t doubles = 0;
  int32_t triples = 0;
  int32_t homeRuns = 0;
  int32_t rbi = 0;
  int32_t strikeouts = 0;
  int32_t walks = 0;
  int32_t hitByPitch = 0;
  int32_t sacrificeBunts = 0;
  int32_t sacrificeFlies = 0;
  int32_t stolenBases = 0;
  int32_t caughtStealing = 0;
  int32_t errors = 0;
  std::vector<PlateResult> results;
};

// A noted event: a player (roster index) of a team and the half-inning.
struct EventNote {
  int32_t team = 0;  // 0 = teamBef, 1 = teamAft
  int32_t member = kNone;
  int32_t halfInning = 0;
};

struct HomeRunNote {
  int32_t team = 0;  // the batter's team
  int32_t batter = kNone;
  int32_t countInGame = 0;  // his first, second... home run of the game
  int32_t halfInning = 0;
  int32_t pitcher = kNone;  // roster index in the other team
  int32_t runs = 0;         // 1 solo .. 4 grand slam
};

// A pitcher who earned a decision: his team and roster index, or none.
struct Decision {
  int32_t team = kNone;
  int32_t member = kNone;
  bool operator==(const Decision&) const = default;
  bool exists() const { return team >= 0 && member >= 0; }
};

struct TeamBox {
  // Runs by inning for the innings the team batted (index 0 = the 1st).
  std::vector<int32_t> inningRuns;
  bool lastHalfNotPlayed = false;  // the home team's last half unneeded: "X"
  bool walkOff = false;            // the last half ended with the winning run: "x"
  int32_t runs = 0;
  int32_t hits = 0;
  int32_t errors = 0;
  int32_t leftOnBase = 0;
  int32_t doublePlays = 0;  // turned in the field
  int32_t triplePlays = 0;
  int32_t sacrificeBunts = 0;
  int32_t sacrificeFlies = 0;
  int32_t stolenBases = 0;
  int32_t caughtStealing = 0;
  // Earned runs of the innings rebuilt from their start, and the sum of the
  // pitchers' own, which may be more (a reliever does not get the benefit of
  // the outs missed before he came in).
  int32_t earnedRuns = 0;
  int32_t pitchersEarnedRuns = 0;
  std::vector<BatterLine> batters;    // by slot, substitutes under their slot
  std::vector<PitcherLine> pitchers;  // in order of appearance
};

struct BoxScore {
  RuleSet rules = RuleSet::Npb;
  std::array<TeamBox, 2> teams;  // 0 = teamBef, 1 = teamAft
  int32_t innings = 0;           // innings the line score shows
  Decision win;
  Decision loss;
  Decision save;
  std::vector<Decision> holds;
  std::vector<HomeRunNote> homeRuns;
  std::vector<EventNote> stolenBases;
  std::vector<EventNote> caughtStealing;
  std::vector<EventNote> errors;
  std::vector<EventNote> wildPitches;
  std::vector<EventNote> passedBalls;
  std::vector<EventNote> balks;
};

// Works out the box score of `game` under `rules`. Reads the plays, the
// rosters and the appearances; the batters' errors are the statistics
// counters of the last replay, which every refresh makes. Any play data is
// safe: a number or index that names nobody is left out of the figures.
BoxScore buildBoxScore(const GameRecord& game, RuleSet rules = RuleSet::Npb);

// The same into `box`, whatever it held, reusing the memory of its lists:
// for a batch that works out game after game.
void buildBoxScore(const GameRecord& game, RuleSet rules, BoxScore& box);

// The team (0 = teamBef, 1 = teamAft) and the line of a pitcher, or null.
const PitcherLine* findPitcher(const BoxScore& box, const Decision& who);

}  // namespace nubara::box
