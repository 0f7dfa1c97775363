#include "small_game.h"

#include <vector>

#include "model/codes.h"
#include "test_games.h"
#include "text/cp932.h"

namespace nubara::test {
namespace {

// A batting play against pitcher 0 by the `order`th batter, with `outs` after it.
PlayRecord batting(int32_t halfInning, int32_t order, int32_t batter, int32_t result,
                   int32_t outs) {
  PlayRecord play = battingPlay(halfInning, batter, 0, result);
  play.battingOrder = order;
  play.outs = outs;
  return play;
}

}  // namespace

// Top 1st: 佐藤 singles to left (count 1-2), 鈴木 strikes out, 山田 grounds
// out 6-3. Bottom 1st: 田中 homers (1 RBI), 高橋 strikes out to end it.
// Top 2nd: 佐藤 walks, one out; then the pending next at-bat. Line score:
// 0, 1, "0x" and "X" in the bottom of the 2nd; totals 0 and 1.
GameRecord smallGame() {
  GameRecord game;
  game.gameTime = kSmallGameTime;
  game.gameset = 0;
  game.teamBef.name = utf8ToCp932("ﾌｪﾆｯｸｽ");
  game.teamBef.hasName = true;
  addMember(game.teamBef, 18, sj("山田"), {{0, 1, 3}}, 25);
  addMember(game.teamBef, 2, sj("佐藤"), {{0, 8, 1}}, 0);
  addMember(game.teamBef, 3, sj("鈴木"), {{0, 6, 2}}, 0);
  game.teamAft.name = utf8ToCp932("白鷺");
  game.teamAft.hasName = true;
  addMember(game.teamAft, 11, sj("田中"), {{0, 1, 1}}, 30);
  addMember(game.teamAft, 12, sj("高橋"), {{0, 2, 2}}, 0);

  std::vector<PlayRecord> plays;
  PlayRecord single = batting(0, 1, 2, PlayResult::Single, 0);
  single.balls = 1;
  single.strikes = 2;
  single.pitches = 4;
  single.fielder = 7;
  single.runnerAfter1 = 2;
  single.pitchSequence = "SBSF";
  single.fieldingText = "7";
  plays.push_back(single);
  PlayRecord strikeout = batting(0, 2, 3, PlayResult::Strikeout, 1);
  strikeout.strikes = 3;
  strikeout.pitches = 7;
  strikeout.fielder = 2;
  strikeout.runnerBefore1 = 2;
  strikeout.runnerAfter1 = 2;
  strikeout.pitchSequence = "SSS";
  plays.push_back(strikeout);
  PlayRecord groundOut = batting(0, 3, 18, PlayResult::Out, 3);
  groundOut.pitches = 8;
  groundOut.fielder = 6;
  groundOut.runnerBefore1 = 2;
  groundOut.fieldingText = "6-3";
  groundOut.pitchSequence = "B";
  plays.push_back(groundOut);
  PlayRecord homeRun = batting(1, 1, 11, PlayResult::HomeRun, 0);
  homeRun.pitches = 2;
  homeRun.fielder = 8;
  homeRun.rbi = 1;
  homeRun.scored = {11};
  homeRun.pitchSequence = "BS";
  homeRun.fieldingText = "8";
  plays.push_back(homeRun);
  PlayRecord strikeout2 = batting(1, 2, 12, PlayResult::Strikeout, 3);
  strikeout2.strikes = 3;
  strikeout2.pitches = 5;
  strikeout2.fielder = 2;
  strikeout2.pitchSequence = "SFS";
  plays.push_back(strikeout2);
  PlayRecord walk = batting(2, 1, 2, PlayResult::Walk, 1);
  walk.balls = 3;
  walk.pitches = 12;
  walk.runnerAfter1 = 2;
  walk.runnerAfter3 = 3;
  walk.pitchSequence = "BBBB";
  plays.push_back(walk);
  PlayRecord pending;
  pending.halfInning = 2;
  plays.push_back(pending);
  game.plays = std::move(plays);
  game.halfRuns[1] = 1;
  game.befTotal = 0;
  game.aftTotal = 1;
  return game;
}

}  // namespace nubara::test
