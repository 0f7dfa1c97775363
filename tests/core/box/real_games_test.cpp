// The box score of 25 real major-league games against their official
// record: decisions, every pitcher's runs, earned runs, outs, batters, hits,
// walks and strikeouts, and every batter's line.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "box/box_score.h"
#include "gamefile/game_file_reader.h"
#include "io/file_io.h"
#include "json_reader.h"
#include "text/cp932.h"

namespace nubara::box {
namespace {

using nubara::testing::JsonValue;
using nubara::testing::parseJson;

// The build supplies this folder. Below it, "expected" holds one JSON record per game and "games"
// the game files those records name.
const std::filesystem::path kRealGames = NUBARA_REALGAMES_DIR;

// One game with both sides of the comparison: `expected` is the official record, `box` is computed
// from `game`. Box lines refer to players by their index in the teams of `game`, so the two belong
// together.
struct RealGame {
  std::string id;
  JsonValue expected;
  GameRecord game;
  BoxScore box;
};

std::vector<std::string> gameIds() {
  std::vector<std::string> ids;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(kRealGames / "expected", error))
    if (entry.path().extension() == ".json") ids.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the order of failure messages the same from run
  // to run.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The record is read first because its "file" field names the game file. On false, `real` may be
// partly filled and must not be used.
bool loadRealGame(const std::string& id, RealGame& real) {
  std::string text;
  if (!readFile((kRealGames / "expected" / (id + ".json")).string(), text).ok()) return false;
  real.id = id;
  real.expected = parseJson(text);
  if (real.expected.isNull()) return false;
  if (!load((kRealGames / "games" / real.expected["file"].text).string(), real.game).ok())
    return false;
  real.box = buildBoxScore(real.game);
  return true;
}

// The official figure with the game's deviations for that player added.
int adjusted(const JsonValue& expected, const std::string& side, int number,
             const std::string& table, const std::string& stat, int official) {
  // A deviation counts only if team, number, table and stat all match; the table matters because
  // "H", "HR", "SO" and "R" occur for batters and pitchers alike. Matching deltas add up: an
  // official 5 with a delta of -1 gives 4, and with no match it stays 5.
  for (const JsonValue& d : expected["deviations"].items)
    if (d["team"].text == side && d["number"].asInt() == number && d["table"].text == table &&
        d["stat"].text == stat)
      official += d["delta"].asInt();
  return official;
}

// Team 0 is "bef" and team 1 is "aft" throughout these tests, in the game, the box and the record.
const TeamRecord& teamOf(const GameRecord& game, int t) {
  return t == 0 ? game.teamBef : game.teamAft;
}

// The record knows players by number, the box by member index, so the number is translated first.
// The result points into `real.box` and lasts only as long as it does.
const PitcherLine* pitcherByNumber(const RealGame& real, int t, int number) {
  const int32_t member = indexOfNumber(teamOf(real.game, t), number);
  return findPitcher(real.box, {t, member});
}

// Gives null when the player has no batting line, which the caller has to tell apart from an
// error.
const BatterLine* batterByNumber(const RealGame& real, int t, int number) {
  const int32_t member = indexOfNumber(teamOf(real.game, t), number);
  for (const BatterLine& line : real.box.teams[static_cast<size_t>(t)].batters)
    if (line.member == member) return &line;
  return nullptr;
}

// A null entry, such as the save of a game without one, becomes a default Decision, so the box
// must then hold the default as well.
Decision decisionOf(const RealGame& real, const JsonValue& who) {
  if (who.isNull()) return {};
  const int t = who["team"].text == "bef" ? 0 : 1;
  return {t, indexOfNumber(teamOf(real.game, t), who["number"].asInt())};
}

class RealGamesTest : public ::testing::Test {
 protected:
  // Runs before each test, so every test loads all the games afresh. Without the data folder the
  // tests are skipped; a game that fails to load is a failure.
  void SetUp() override {
    if (!std::filesystem::is_directory(kRealGames / "expected"))
      GTEST_SKIP() << "no real games at " << kRealGames;
    for (const std::string& id : gameIds()) {
      // The entry is added first and filled in place, which spares copying a whole game. If
      // loading fails, the assertion ends SetUp and the test body does not run on the half-filled
      // entry.
      games_.emplace_back();
      ASSERT_TRUE(loadRealGame(id, games_.back())) << id;
    }
    // The tests loop over this list, so without the count an empty folder would let them pass with
    // nothing compared.
    ASSERT_EQ(games_.size(), 25u);
  }
  std::vector<RealGame> games_;
};

TEST_F(RealGamesTest, DecisionsAreTheOfficialOnes) {
  for (const RealGame& real : games_) {
    const JsonValue& decisions = real.expected["decisions"];
    EXPECT_EQ(real.box.win, decisionOf(real, decisions["wp"])) << real.id << " win";
    EXPECT_EQ(real.box.loss, decisionOf(real, decisions["lp"])) << real.id << " loss";
    EXPECT_EQ(real.box.save, decisionOf(real, decisions["save"])) << real.id << " save";
  }
}

TEST_F(RealGamesTest, FinalScoreAndPitcherOrder) {
  for (const RealGame& real : games_) {
    for (int t = 0; t < 2; ++t) {
      const std::string side = t == 0 ? "bef" : "aft";
      EXPECT_EQ(real.box.teams[static_cast<size_t>(t)].runs,
                real.expected["final_score"][side].asInt())
          << real.id << " " << side;
      for (const JsonValue& player : real.expected["teams"][side]["players"].items) {
        if (player["pitching"].isNull()) continue;
        const PitcherLine* line = pitcherByNumber(real, t, player["number"].asInt());
        ASSERT_NE(line, nullptr) << real.id << " " << player["name"].text;
        const auto& pitchers = real.box.teams[static_cast<size_t>(t)].pitchers;
        // The distance from the start of the vector is the pitcher's place from 0, and the record
        // counts from 1: the third pitcher is at index 2 and has order 3. This works because
        // findPitcher returns a pointer into this same vector.
        EXPECT_EQ(line - pitchers.data() + 1, player["pitching"]["order"].asInt())
            << real.id << " " << player["name"].text;
        EXPECT_EQ(line->started, player["pitching"]["started"].boolean) << real.id;
      }
    }
  }
}

TEST_F(RealGamesTest, PitchingLinesAreTheRecord) {
  for (const RealGame& real : games_) {
    for (int t = 0; t < 2; ++t) {
      const std::string side = t == 0 ? "bef" : "aft";
      int battersFaced = 0;
      int plateAppearances = 0;
      // Pitchers of one side face the batters of the other, so the plate appearances are summed
      // over the opposing team: for t = 0, 1 - t is 1 and "aft" is taken.
      for (const JsonValue& player :
           real.expected["teams"][1 - t == 0 ? "bef" : "aft"]["players"].items)
        plateAppearances += player["batting"]["PA"].asInt();
      for (const JsonValue& player : real.expected["teams"][side]["players"].items) {
        const JsonValue& pitching = player["pitching"];
        if (pitching.isNull()) continue;
        const int number = player["number"].asInt();
        const PitcherLine* line = pitcherByNumber(real, t, number);
        ASSERT_NE(line, nullptr);
        const std::string who = real.id + " " + player["name"].text;
        auto official = [&](const char* stat) {
          return adjusted(real.expected, side, number, "pitching", stat, pitching[stat].asInt());
        };
        // The box counts the outs the record counts, not the statistics
        // engine's: a sacrifice on which nobody is out (the engine's
        // deviation of ANA202206270) is no out in it.
        EXPECT_EQ(line->outs, pitching["OUTS"].asInt()) << who;
        EXPECT_EQ(line->hits, official("H")) << who;
        EXPECT_EQ(line->homeRuns, official("HR")) << who;
        EXPECT_EQ(line->walks, official("BB")) << who;
        EXPECT_EQ(line->hitBatsmen, official("HBP")) << who;
        EXPECT_EQ(line->strikeouts, official("SO")) << who;
        EXPECT_EQ(line->wildPitches, official("WP")) << who;
        EXPECT_EQ(line->pitches, official("PITCHES")) << who;
        EXPECT_EQ(line->runs, official("R")) << who;
        battersFaced += line->battersFaced;
      }
      // Batters faced are compared only as a team total, so a batter counted for the wrong pitcher
      // of the same side would not show here.
      EXPECT_EQ(battersFaced, plateAppearances) << real.id << " " << side;
    }
  }
}

TEST_F(RealGamesTest, EarnedRunsAgreeInAllButOneGame) {
  int gamesAgreeing = 0;
  for (const RealGame& real : games_) {
    // One differing pitcher on either side marks the whole game as disagreeing.
    bool agrees = true;
    for (int t = 0; t < 2; ++t) {
      const std::string side = t == 0 ? "bef" : "aft";
      for (const JsonValue& player : real.expected["teams"][side]["players"].items) {
        const JsonValue& pitching = player["pitching"];
        if (pitching.isNull()) continue;
        const PitcherLine* line = pitcherByNumber(real, t, player["number"].asInt());
        ASSERT_NE(line, nullptr);
        // The official figure is used as it stands, without deviations. A difference is printed
        // rather than failed, so that the test can go on to count games.
        if (line->earnedRuns != pitching["ER"].asInt()) {
          agrees = false;
          std::printf("%s %s: earned runs %d, official %d\n", real.id.c_str(),
                      player["name"].text.c_str(), line->earnedRuns, pitching["ER"].asInt());
        }
      }
    }
    gamesAgreeing += agrees;
  }
  // Of the 25 games SetUp demands, at most one may differ.
  EXPECT_GE(gamesAgreeing, 24);
}

TEST_F(RealGamesTest, BattingLinesAreTheRecord) {
  for (const RealGame& real : games_) {
    for (int t = 0; t < 2; ++t) {
      const std::string side = t == 0 ? "bef" : "aft";
      for (const JsonValue& player : real.expected["teams"][side]["players"].items) {
        const JsonValue& batting = player["batting"];
        const int number = player["number"].asInt();
        const BatterLine* line = batterByNumber(real, t, number);
        // A player who never came to bat may lack a line, but if he has one it is still compared.
        // A missing line for anyone with a plate appearance stops the test below.
        if (batting["PA"].asInt() == 0 && !line) continue;
        ASSERT_NE(line, nullptr) << real.id << " " << player["name"].text;
        const std::string who = real.id + " " + player["name"].text;
        auto official = [&](const char* stat) {
          return adjusted(real.expected, side, number, "batting", stat, batting[stat].asInt());
        };
        EXPECT_EQ(line->plateAppearances, official("PA")) << who;
        EXPECT_EQ(line->atBats, official("AB")) << who;
        EXPECT_EQ(line->hits, official("H")) << who;
        EXPECT_EQ(line->homeRuns, official("HR")) << who;
        EXPECT_EQ(line->rbi, official("RBI")) << who;
        EXPECT_EQ(line->strikeouts, official("SO")) << who;
        // The record gives walks and hit batsmen as one figure: three walks and one hit by pitch
        // must make 4. The two sacrifices are summed in the same way, so a mix-up within either
        // pair goes unnoticed here.
        EXPECT_EQ(line->walks + line->hitByPitch, official("BBHBP")) << who;
        EXPECT_EQ(line->stolenBases, official("SB")) << who;
        EXPECT_EQ(line->sacrificeBunts + line->sacrificeFlies, official("SHSF")) << who;
        EXPECT_EQ(line->runs, official("R")) << who;
      }
    }
  }
}

}  // namespace
}  // namespace nubara::box
