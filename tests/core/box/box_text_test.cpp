// The texts of the box score: innings pitched as scorers write them, the
// two-character result of each plate appearance, and the JSON's names.

#include "box/box_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "box/plate_texts.h"
#include "json_reader.h"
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

// A game of two players a side, the first batting, the second pitching.
GameRecord twoPlayerGame(const std::array<std::string, 4>& names) {
  GameRecord game;
  size_t n = 0;
  for (TeamRecord* team : {&game.teamBef, &game.teamAft}) {
    team->memberCount = 2;
    for (int32_t m = 0; m < 2; ++m) {
      MemberRecord& member = team->members[static_cast<size_t>(m)];
      member.number = m + 1;
      member.name = names[n++];
      member.appearanceCount = 1;
      member.appearances[0] = m == 0 ? Appearance{0, 2, 1} : Appearance{0, 1, kNone};
    }
  }
  for (int32_t half = 0; half < 2; ++half) {
    PlayRecord play;
    play.kind = PlayKind::Batting;
    play.halfInning = half;
    play.battingOrder = 1;
    play.batter = 1;
    play.pitcher = 1;
    play.result = PlayResult::Single;
    play.fielder = 7;
    game.plays.push_back(play);
  }
  return game;
}

// The JSON names every player by his own name, escaped, whatever the games
// before named in his place, and a name longer than the writer's first room
// comes whole; the JSON goes after what the output held.
TEST(BoxTextTest, JsonNamesEachPlayerOfEachGame) {
  const std::string quoted = "a\"b\\c";
  const std::string longName(40000, 'x');
  const std::string kanji = utf8ToCp932("山田");
  std::array<std::string, 4> names = {quoted, longName, kanji, "Ito"};
  for (int round = 0; round < 2; ++round) {
    const GameRecord game = twoPlayerGame(names);
    std::string out = "before";
    appendBoxJson(game, buildBoxScore(game), out);
    ASSERT_EQ(out.substr(0, 6), "before");
    const testing::JsonValue json = testing::parseJson(std::string_view(out).substr(6));
    ASSERT_FALSE(json.isNull()) << round;
    EXPECT_EQ(json["bef"]["batters"].items.at(0)["name"].text, cp932ToUtf8(names[0])) << round;
    EXPECT_EQ(json["bef"]["pitchers"].items.at(0)["name"].text, cp932ToUtf8(names[1])) << round;
    EXPECT_EQ(json["aft"]["batters"].items.at(0)["name"].text, cp932ToUtf8(names[2])) << round;
    EXPECT_EQ(json["aft"]["pitchers"].items.at(0)["name"].text, cp932ToUtf8(names[3])) << round;
    EXPECT_EQ(out.back(), '\n');
    // The next game has the same players in other places.
    std::swap(names[0], names[3]);
    std::swap(names[1], names[2]);
  }
}

}  // namespace
}  // namespace nubara::box
