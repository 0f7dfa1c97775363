#include "stats/stats_lines.h"

#include <gtest/gtest.h>

#include <array>

#include "test_games.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::addMember;

// The window lines as UTF-8, for readable comparisons.
std::vector<std::string> utf8Lines(const TeamRecord& team) {
  std::vector<std::string> lines;
  for (const std::string& line : statisticsLines(team)) lines.push_back(cp932ToUtf8(line));
  return lines;
}

const char* const kBattingHeader =
    "名前\t打順\t守備位置\t打数\t安打数\t本塁打\t三塁打\t二塁打\t四死球\t盗塁\t打点\t三振\tエラー";
const char* const kPitchingHeader =
    "名前\t投球回数\t投球数\t自責点\t失点\t被安打\t被本塁打\t四死球\t奪三振\t暴投";

TEST(InningsPitchedText, WholeInningsAndThirds) {
  struct Case {
    int32_t outs;
    const char* text;
  };
  const Case cases[] = {{0, "0"},  {1, "0 1/3"},    {2, "0 2/3"},
                        {6, "2"},  {7, "2 1/3"},    {8, "2 2/3"},
                        {27, "9"}, {100, "33 1/3"}, {2147483647, "715827882 1/3"}};
  for (const Case& c : cases) EXPECT_EQ(inningsPitchedText(c.outs), c.text) << c.outs;
}

TEST(StatisticsLines, LaysOutATeamAsTheWindowShowsIt) {
  TeamRecord team;
  team.name = utf8ToCp932("ﾌｪﾆｯｸｽ東京");
  // Starts at order 3 as shortstop, later moves to second base.
  const int32_t a = addMember(team, 6, utf8ToCp932("山田太郎"), {{0, 6, 3}, {12, 4, 3}});
  // Pitcher who bats ninth, then leaves for the bench.
  const int32_t p = addMember(team, 18, utf8ToCp932("佐藤"), {{0, 1, 9}, {15, -1, -1}}, 97);
  // Never played: no appearances at all.
  addMember(team, 30, utf8ToCp932("控選手"), {});
  // Relief pitcher who recorded no out; order 0 is written as a number.
  const int32_t r = addMember(team, 41, "R", {{0, -1, -1}, {15, 1, 0}}, 12);
  // Pitching counters without pitches: left out of the pitching table.
  const int32_t x = addMember(team, 50, "X", {{0, -1, -1}});

  MemberCounters& ca = team.members[static_cast<size_t>(a)].counters;
  ca.atBats = 4;
  ca.hits = 2;
  ca.doubles = 1;
  ca.walks = 1;
  ca.rbi = 1;
  MemberCounters& cp = team.members[static_cast<size_t>(p)].counters;
  cp = {.atBats = 3,
        .hits = 1,
        .triples = 1,
        .stolenBases = 1,
        .hitByPitch = 1,
        .strikeouts = 2,
        .errors = 1,
        .earnedRuns = 2,
        .runsAllowed = 3,
        .hitsAllowed = 6,
        .walksAllowed = 2,
        .hitBatsmen = 1,
        .homeRunsAllowed = 1,
        .outsPitched = 16,
        .wildPitches = 1,
        .strikeoutsPitched = 5};
  team.members[static_cast<size_t>(r)].counters = {.hitsAllowed = 2, .walksAllowed = 1};
  team.members[static_cast<size_t>(x)].counters = {.homeRuns = 1, .outsPitched = 3};

  const std::vector<std::string> expected = {
      "ﾌｪﾆｯｸｽ東京",
      "打撃成績",
      kBattingHeader,
      "山田太郎\t3,3,\t6,4,\t4\t2\t0\t0\t1\t1\t0\t1\t0\t0",
      "佐藤\t9,b,\t1,b,\t3\t1\t0\t1\t0\t1\t1\t0\t2\t1",
      "控選手\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
      "R\tb,0,\tb,1,\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
      "X\tb,\tb,\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0",
      "合計\t\t\t7\t3\t1\t1\t1\t2\t1\t1\t2\t1",
      "",
      "投手成績",
      kPitchingHeader,
      "佐藤\t5 1/3\t97\t2\t3\t6\t1\t3\t5\t1",
      "R\t0\t12\t0\t0\t2\t0\t1\t0\t0",
  };
  EXPECT_EQ(utf8Lines(team), expected);
  // The texts are CP932 bytes: 打 is 0x91 0xC5.
  EXPECT_EQ(statisticsLines(team)[1].substr(0, 2), "\x91\xc5");
}

TEST(StatisticsLines, EmptyRosterAndMissingNameGiveOnlyTheFrame) {
  TeamRecord team;  // no name was read: the first line is empty
  team.memberCount = 0;
  const std::vector<std::string> expected = {
      "", "打撃成績", kBattingHeader,  "合計\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
      "", "投手成績", kPitchingHeader,
  };
  EXPECT_EQ(utf8Lines(team), expected);
}

TEST(StatisticsLines, StaysInsideTheRosterAndTheAppearances) {
  TeamRecord team;
  team.name = "T";
  addMember(team, 1, "M", {{0, 2, 1}});
  team.members[0].appearanceCount = 50;  // outside the model: ten entries at most
  team.memberCount = 99;                 // outside the model: 24 members at most
  const std::vector<std::string> lines = statisticsLines(team);
  ASSERT_EQ(lines.size(), 3u + 24u + 4u);
  EXPECT_EQ(lines[3],
            "M\t1,b,b,b,b,b,b,b,b,b,\t2,b,b,b,b,b,b,b,b,b,\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
}

// Every number lands in its column, in the lines and in the totals, on the
// road for numbers from 0 to 9 and on the road for any other. The counters
// that no column shows hold 99, so that one picked by mistake shows.
TEST(StatisticsLines, NumbersGoToTheirColumns) {
  struct Case {
    const char* name;
    std::array<int32_t, 10> batting;  // in the order of the columns
  };
  const Case cases[] = {
      {"0 to 9", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {"all different", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"one below 0", {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
      {"the walks' sum above 9", {1, 2, 3, 4, 5, 10, 7, 8, 9, 0}},
  };
  auto joined = [](const std::array<int32_t, 10>& values, int32_t times) {
    std::string text;
    for (int32_t v : values) text += "\t" + std::to_string(v * times);
    return text;
  };
  for (const Case& k : cases) {
    TeamRecord team;
    team.name = "T";
    for (int32_t number : {5, 6}) {
      const int32_t index = addMember(team, number, "N", {{0, 1, 1}});
      const auto& b = k.batting;
      team.members[static_cast<size_t>(index)].counters =
          MemberCounters{.plateAppearances = 99,
                         .atBats = b[0],
                         .hits = b[1],
                         .doubles = b[4],
                         .triples = b[3],
                         .homeRuns = b[2],
                         .stolenBases = b[6],
                         .walks = b[5] - 1,
                         .hitByPitch = 1,  // one column with the walks
                         .rbi = b[7],
                         .runs = 99,
                         .timesOnBase = 99,
                         .strikeouts = b[8],
                         .sacrifices = 99,
                         .chances = 99,
                         .errors = b[9]};
    }
    const std::vector<std::string> lines = utf8Lines(team);
    ASSERT_EQ(lines.size(), 3u + 2u + 4u) << k.name;
    EXPECT_EQ(lines[3], "N\t1,\t1," + joined(k.batting, 1)) << k.name;
    EXPECT_EQ(lines[4], "N\t1,\t1," + joined(k.batting, 1)) << k.name;
    EXPECT_EQ(lines[5], "合計\t\t" + joined(k.batting, 2)) << k.name;
  }
}

// A pitching line's innings, pitch count and counters each land in their
// column, on the road for counters from 0 to 9 and on the road for any
// other; the innings as inningsPitchedText() gives them for any outs.
TEST(StatisticsLines, PitchingNumbersGoToTheirColumns) {
  struct Case {
    int32_t outs;
    int32_t pitches;
    std::array<int32_t, 7> counters;  // in the order of the columns after the pitches
  };
  const Case cases[] = {
      {0, 1, {1, 2, 3, 4, 5, 6, 7}},
      {16, 97, {9, 8, 7, 6, 5, 4, 3}},
      {29, 100, {0, 0, 0, 0, 9, 0, 0}},
      {30, 999, {10, 11, 12, 13, 14, 15, 16}},
      {-4, 1000, {1, 2, 3, 4, 5, 6, -1}},
      {100, 2147483647, {1, 2, 3, 4, 10, 6, 7}},
      {2, 9, {-2147483647 - 1, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    TeamRecord team;
    addMember(team, 5, "P", {{0, 1, 1}}, k.pitches);
    const auto& n = k.counters;
    team.members[0].counters = MemberCounters{.passedBalls = 99,
                                              .earnedRuns = n[0],
                                              .runsAllowed = n[1],
                                              .hitsAllowed = n[2],
                                              .walksAllowed = n[4] - 1,
                                              .hitBatsmen = 1,  // one column with the walks
                                              .homeRunsAllowed = n[3],
                                              .outsPitched = k.outs,
                                              .wildPitches = n[6],
                                              .strikeoutsPitched = n[5]};
    std::string expected = "P\t" + inningsPitchedText(k.outs) + "\t" + std::to_string(k.pitches);
    for (int32_t v : n) expected += "\t" + std::to_string(v);
    const std::vector<std::string> lines = statisticsLines(team);
    ASSERT_EQ(lines.size(), 3u + 1u + 4u + 1u) << k.outs;
    EXPECT_EQ(lines.back(), expected) << k.outs;
  }
  for (int32_t outs = -40; outs <= 100; ++outs) {
    TeamRecord team;
    addMember(team, 5, "P", {}, 10);
    team.members[0].counters.outsPitched = outs;
    EXPECT_EQ(statisticsLines(team).back(),
              "P\t" + inningsPitchedText(outs) + "\t10\t0\t0\t0\t0\t0\t0\t0")
        << outs;
  }
}

// The history cells of one to four entries with values from -1 to 9 take a
// short road; other values and longer histories the long one.
TEST(StatisticsLines, HistoryCellsShowEveryEntry) {
  struct Case {
    std::vector<Appearance> appearances;
    const char* cells;  // orders, positions
  };
  const Case cases[] = {
      {{{0, 9, 1}}, "1,\t9,"},
      {{{0, 0, -1}}, "b,\t0,"},
      {{{0, 6, 3}, {12, 4, 3}}, "3,3,\t6,4,"},
      {{{0, 1, 2}, {1, 3, 4}, {2, 5, 6}}, "2,4,6,\t1,3,5,"},
      {{{0, 1, 9}, {2, 0, 8}, {4, 3, 0}, {6, -1, 7}}, "9,8,0,7,\t1,0,3,b,"},
      {{{0, 1, 2}, {1, 3, 4}, {2, 5, 6}, {3, 10, 7}}, "2,4,6,7,\t1,3,5,10,"},
      {{{0, 1, 2}, {1, -5, 3}}, "2,3,\t1,b,"},
      {{{0, 1, 2}, {1, 3, 4}, {2, 5, 6}, {3, 7, 8}, {4, 9, 1}}, "2,4,6,8,1,\t1,3,5,7,9,"},
  };
  for (const Case& c : cases) {
    TeamRecord team;
    addMember(team, 5, "N", {});
    for (const Appearance& a : c.appearances)
      team.members[0].appearances[static_cast<size_t>(team.members[0].appearanceCount++)] = a;
    EXPECT_EQ(utf8Lines(team)[3], std::string("N\t") + c.cells + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0")
        << c.cells;
  }
}

// Names of every length up to 17 bytes, in a batting and a pitching line.
TEST(StatisticsLines, NamesKeepEveryByte) {
  for (size_t size = 0; size <= 17; ++size) {
    std::string name;
    for (size_t k = 0; k < size; ++k) name += static_cast<char>('a' + k);
    TeamRecord team;
    addMember(team, 5, name, {}, 10);
    const std::vector<std::string> lines = statisticsLines(team);
    ASSERT_EQ(lines.size(), 3u + 1u + 4u + 1u) << size;
    EXPECT_EQ(lines[3], name + "\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0") << size;
    EXPECT_EQ(lines[8], name + "\t0\t10\t0\t0\t0\t0\t0\t0\t0") << size;
  }
}

// The report tool writes the same lines into one buffer, each ended by a
// line feed; the window's lines are cut where each line ended, so a name
// holding a line feed of its own stays in its line.
TEST(StatisticsText, IsTheWindowsLinesEachFollowedByALineFeed) {
  TeamRecord team;
  team.name = "Two\nlines";
  addMember(team, 6, utf8ToCp932("山田太郎"), {{0, 6, 3}, {12, 4, 3}});
  addMember(team, 7, "Pitcher\r", {{0, 1, 9}});
  team.members[1].pitchCount = 95;
  team.members[1].counters.outsPitched = 25;
  const std::vector<std::string> lines = statisticsLines(team);
  ASSERT_EQ(lines.size(), 3u + 2u + 4u + 1u);
  EXPECT_EQ(lines[0], "Two\nlines");
  std::string joined = "before";
  for (const std::string& line : lines) joined += line + "\n";
  std::string text = "before";
  appendStatisticsText(team, text);
  EXPECT_EQ(text, joined);
}

}  // namespace
}  // namespace nubara
