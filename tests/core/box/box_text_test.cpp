// The texts of the box score: innings pitched as scorers write them and the
// two-character result of each plate appearance.

#include "box/box_text.h"

#include <gtest/gtest.h>

#include "box/plate_texts.h"
#include "model/codes.h"
#include "text/cp932.h"

namespace nubara::box {
namespace {

TEST(BoxTextTest, InningsPitched) {
  struct Case {
    int32_t outs;
    bool facedAfterLastOut;
    const char* text;
  } const cases[] = {{16, false, "5 1/3"}, {0, false, "0/3"}, {2, false, "2/3"},
                     {3, false, "1"},      {18, true, "6+"},  {27, false, "9"}};
  for (const Case& c : cases) {
    PitcherLine line;
    line.outs = c.outs;
    line.facedBattersAfterLastOut = c.facedAfterLastOut;
    EXPECT_EQ(inningsText(line), c.text) << c.outs;
  }
}

TEST(BoxTextTest, PlateResults) {
  using R = PlayResult;
  struct Case {
    int32_t result;
    int32_t fielder;
    const char* fielding;
    const char* text;
  } const cases[] = {
      {R::Single, 7, "7", "左安"},
      {R::Double, 8, "8", "中２"},
      {R::Triple, 9, "9", "右３"},
      {R::HomeRun, 0, "", "本塁"},
      {R::HomeRun, 7, "7", "左本"},
      {R::Out, 6, "63", "遊ゴ"},
      {R::Out, 8, "8", "中飛"},
      {R::Out, 3, "3", "一飛"},
      {R::Out, 8, "82", "中飛"},
      {R::Sacrifice, 9, "9", "右犠"},
      {R::Sacrifice, 1, "13", "投犠"},
      {R::Strikeout, 2, "", "三振"},
      {R::Walk, 0, "", "四球"},
      {R::HitByPitch, 0, "", "死球"},
      {R::ReachedOnError, 6, "6*", "遊失"},
      {R::DoublePlay, 6, "643", "遊併"},
      {R::FieldersChoice, 5, "5", "野選"},
      {R::DroppedThirdStrike, 2, "", "振逃"},
  };
  for (const Case& c : cases) {
    PlayRecord play;
    play.kind = PlayKind::Batting;
    play.result = c.result;
    play.fielder = c.fielder;
    play.fieldingText.assign(c.fielding);
    EXPECT_EQ(cp932ToUtf8(plateText(play)), c.text) << c.result << " " << c.fielding;
  }
}

}  // namespace
}  // namespace nubara::box

namespace nubara::box {
namespace {

// Values no game has, which a file may hold: the box is still made, inside
// the arrays and without overflow (the sanitizer build checks both).
TEST(BoxTextTest, AbsurdPlaysStillGiveABox) {
  GameRecord game;
  for (TeamRecord* team : {&game.teamBef, &game.teamAft}) {
    team->memberCount = 2;
    team->members[0].number = 1;
    team->members[0].appearanceCount = 1;
    team->members[0].appearances[0] = {0, 2, 1};
    team->members[1].number = 2;
    team->members[1].appearanceCount = 1;
    team->members[1].appearances[0] = {0, 1, -1};
    team->members[1].pitchCount = 5;
  }
  auto play = [](int32_t half, int32_t result, int32_t rbi) {
    PlayRecord p;
    p.kind = PlayKind::Batting;
    p.halfInning = half;
    p.batter = 1;
    p.pitcher = 1;
    p.result = result;
    p.rbi = rbi;
    p.fielder = 99;
    return p;
  };
  game.plays = {play(0, PlayResult::Single, 2147483647), play(0, PlayResult::Single, 2147483647),
                play(0, PlayResult::HomeRun, -2147483647 - 1), play(40, PlayResult::Out, 0),
                play(-3, PlayResult::Walk, 0)};
  game.plays[2].scored = {1, 1, 7};
  game.plays[1].pitcher = 30;
  for (const RuleSet rules : {RuleSet::Npb, RuleSet::Mlb}) {
    const BoxScore box = buildBoxScore(game, rules);
    EXPECT_EQ(box.innings, 1);
    EXPECT_EQ(box.teams[0].runs, 3);
    std::string out;
    appendBoxText(game, box, out);
    appendBoxJson(game, box, out);
    EXPECT_FALSE(out.empty());
  }
}

}  // namespace
}  // namespace nubara::box
