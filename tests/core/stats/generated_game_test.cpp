// The benchmarks' game generator must give games a scorer could have
// recorded, or the figures measure nonsense; and the replay of such games
// must keep the books balanced between the two teams.

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "game_generator.h"
#include "stats/csv_export.h"
#include "stats/replay.h"

namespace nubara {
namespace {

// The fielder a reading of the game file takes from a fielding text.
int32_t fielderOfText(std::string_view text) {
  // The digit just before the first '*' names the fielder, or the first character if there is no
  // star: "643" gives 6, "64*3" gives 4. The text must not be empty, nor start with the star.
  const size_t star = text.find('*');
  return (star == std::string_view::npos ? text[0] : text[star - 1]) - '0';
}

// Empty text passes, so a caller that needs some text checks for it separately.
bool isPlainItem(std::string_view text) {
  return text.find(' ') == std::string_view::npos && text.find(',') == std::string_view::npos;
}

// Checks one game's play list and rosters; `pendingLast` when the last entry
// is the open at-bat of kind 0.
void expectConsistent(const GameRecord& game, bool pendingLast, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(static_cast<size_t>(game.playCount()), game.plays.size());
  const int32_t real = game.playCount() - (pendingLast ? 1 : 0);
  std::array<int32_t, kHalfInningSlots> runs{};
  for (const TeamRecord* team : {&game.teamBef, &game.teamAft}) {
    EXPECT_FALSE(team->name.empty());
    EXPECT_EQ(team->members[0].appearances[0].start, 0);  // out-based keys
    // Plays name batters and runners by number, so a number used twice would leave open who is
    // meant.
    std::set<int32_t> numbers;
    for (int32_t i = 0; i < team->memberCount; ++i) {
      const MemberRecord& m = team->members[static_cast<size_t>(i)];
      EXPECT_TRUE(numbers.insert(m.number).second) << "number " << m.number << " twice";
      EXPECT_TRUE(isPlainItem(m.name));
      ASSERT_LE(m.appearanceCount, kMaxAppearances);
      for (int32_t e = 1; e < m.appearanceCount; ++e)
        EXPECT_LT(m.appearances[static_cast<size_t>(e - 1)].start,
                  m.appearances[static_cast<size_t>(e)].start);
    }
  }
  for (int32_t i = 0; i < real; ++i) {
    const PlayRecord& p = game.plays[static_cast<size_t>(i)];
    SCOPED_TRACE("play " + std::to_string(i));
    // These checks are fatal because halfInning later indexes runs, and pitcher below indexes the
    // fielding team's members; unlike batter, it is a position in that list, not a number.
    ASSERT_GE(p.halfInning, 0);
    ASSERT_LT(p.halfInning, kHalfInningSlots);
    ASSERT_GE(p.kind, PlayKind::Batting);
    ASSERT_LE(p.kind, PlayKind::BenchSwap);
    const TeamRecord& batting = battingTeam(game, p.halfInning);
    const TeamRecord& fielding = fieldingTeam(game, p.halfInning);
    EXPECT_GE(indexOfNumber(batting, p.batter), 0);
    ASSERT_GE(p.pitcher, 0);
    ASSERT_LT(p.pitcher, fielding.memberCount);
    EXPECT_GT(fielding.members[static_cast<size_t>(p.pitcher)].pitchCount, 0);
    EXPECT_EQ(static_cast<size_t>(p.scoredCount()), p.scored.size());
    for (int32_t n : p.scored) EXPECT_GE(indexOfNumber(batting, n), 0) << n;
    runs[static_cast<size_t>(p.halfInning)] += p.scoredCount();
    for (int32_t n : {p.runnerBefore1, p.runnerBefore2, p.runnerBefore3, p.runnerAfter1,
                      p.runnerAfter2, p.runnerAfter3})
      if (n != kNone) {
        EXPECT_GE(indexOfNumber(batting, n), 0) << n;
      }
    EXPECT_TRUE(isPlainItem(p.pitchSequence));
    EXPECT_TRUE(isPlainItem(p.fieldingText));
    if (!p.fieldingText.empty()) {
      EXPECT_EQ(fielderOfText(p.fieldingText), p.fielder);
    }
    if (p.kind == PlayKind::Batting) {
      EXPECT_FALSE(p.pitchSequence.empty());
    }
    ASSERT_GE(p.outs, 0);
    ASSERT_LE(p.outs, 3);
    // Each play has to start where the one before it ended: within a half-inning the runners carry
    // over and the outs never fall, and a new one begins only after three outs. It must be the
    // next slot, with 35 followed by 0. The last real play has no successor here, so a game may
    // end with fewer than three outs.
    if (i + 1 < real) {
      const PlayRecord& next = game.plays[static_cast<size_t>(i + 1)];
      if (next.halfInning == p.halfInning) {
        EXPECT_LT(p.outs, 3);
        EXPECT_LE(p.outs, next.outs);
        EXPECT_EQ(next.runnerBefore1, p.runnerAfter1);
        EXPECT_EQ(next.runnerBefore2, p.runnerAfter2);
        EXPECT_EQ(next.runnerBefore3, p.runnerAfter3);
      } else {
        EXPECT_EQ(p.outs, 3) << "a half-inning ends with its third out";
        EXPECT_EQ(next.halfInning, (p.halfInning + 1) % kHalfInningSlots);
      }
    }
  }
  // Games longer than 36 half-innings reuse the slots, so a slot holds the sum of all the
  // half-innings that fell into it, both here and in halfRuns.
  for (int32_t h = 0; h < kHalfInningSlots; ++h)
    EXPECT_EQ(game.halfRuns[static_cast<size_t>(h)], runs[static_cast<size_t>(h)]) << h;
  int32_t bef = 0, aft = 0;
  // Even half-innings belong to teamBef and odd ones to teamAft.
  for (int32_t h = 0; h < kHalfInningSlots; ++h)
    (h % 2 == 0 ? bef : aft) += runs[static_cast<size_t>(h)];
  EXPECT_EQ(game.befTotal, bef);
  EXPECT_EQ(game.aftTotal, aft);
}

// What the replay of a consistent game must balance: every hit, walk,
// strikeout and run of one team is one allowed by the other's pitchers.
void expectBalancedBooks(GameRecord& game) {
  // The sums read the members' counters, so the replay has to fill them first; this changes the
  // caller's game, hence the non-const reference.
  replayStatistics(game);
  struct Sums {
    int64_t hits = 0, homeRuns = 0, walks = 0, hitByPitch = 0, strikeouts = 0, runs = 0;
    int64_t hitsAllowed = 0, homeRunsAllowed = 0, walksAllowed = 0, hitBatsmen = 0;
    int64_t strikeoutsPitched = 0, runsAllowed = 0, earnedRuns = 0;
  };
  auto sum = [](const TeamRecord& team) {
    Sums s;
    for (int32_t i = 0; i < team.memberCount; ++i) {
      const MemberCounters& c = team.members[static_cast<size_t>(i)].counters;
      s.hits += c.hits, s.homeRuns += c.homeRuns, s.walks += c.walks, s.hitByPitch += c.hitByPitch;
      s.strikeouts += c.strikeouts, s.runs += c.runs, s.hitsAllowed += c.hitsAllowed;
      s.homeRunsAllowed += c.homeRunsAllowed, s.walksAllowed += c.walksAllowed;
      s.hitBatsmen += c.hitBatsmen, s.strikeoutsPitched += c.strikeoutsPitched;
      s.runsAllowed += c.runsAllowed, s.earnedRuns += c.earnedRuns;
    }
    return s;
  };
  const Sums bef = sum(game.teamBef), aft = sum(game.teamAft);
  // The pairs run both ways, because each team's batting is set against the other team's pitching.
  for (const auto& [batting, pitching] : {std::pair{bef, aft}, std::pair{aft, bef}}) {
    EXPECT_EQ(batting.hits, pitching.hitsAllowed);
    EXPECT_EQ(batting.homeRuns, pitching.homeRunsAllowed);
    EXPECT_EQ(batting.walks, pitching.walksAllowed);
    EXPECT_EQ(batting.hitByPitch, pitching.hitBatsmen);
    EXPECT_EQ(batting.strikeouts, pitching.strikeoutsPitched);
    EXPECT_EQ(batting.runs, pitching.runsAllowed);
    EXPECT_LE(pitching.earnedRuns, pitching.runsAllowed);
  }
  EXPECT_EQ(bef.runs, game.befTotal);
  EXPECT_EQ(aft.runs, game.aftTotal);
}

TEST(GeneratedGames, TypicalGamesAreConsistentNineInningGames) {
  std::set<int32_t> kinds, results;
  int64_t plays = 0;
  const int32_t games = 200;
  for (uint64_t seed = 1; seed <= games; ++seed) {
    GameRecord game = bench::typicalGame(seed);
    expectConsistent(game, true, "seed " + std::to_string(seed));
    const PlayRecord& pending = game.plays.back();
    EXPECT_EQ(pending.kind, 0);
    // back() is the open at-bat, so the last play made is the one before it. Half-inning 16 is the
    // first half of the ninth inning, 16 / 2 + 1 = 9, and a game may end there without its second
    // half.
    const PlayRecord& last = game.plays[game.plays.size() - 2];
    EXPECT_GE(last.halfInning, 16);
    EXPECT_EQ(pending.halfInning, last.halfInning + 1);
    EXPECT_NE(game.befTotal, game.aftTotal) << "seed " << seed << " ended tied";
    expectBalancedBooks(game);
    plays += game.playCount();
    for (const PlayRecord& p : game.plays) {
      kinds.insert(p.kind);
      results.insert(p.result);
    }
  }
  const double average = static_cast<double>(plays) / games;
  EXPECT_GT(average, 75.0);
  EXPECT_LT(average, 105.0);
  for (int32_t kind = 0; kind <= 7; ++kind) EXPECT_TRUE(kinds.count(kind)) << "kind " << kind;
  for (const CodeLabel& row : playResultTable()) {
    // Each code in the table but these two has to turn up at least once in the 200 games together.
    if (row.code == -1 || row.code == PlayResult::FieldingInterference) continue;
    EXPECT_TRUE(results.count(row.code)) << "result " << row.code;
  }
  // Results are collected as whole values, so this asks for a single play that carries both steals
  // at once.
  EXPECT_TRUE(results.count(PlayResult::StealSecond | PlayResult::StealThird));
}

TEST(GeneratedGames, SameSeedSameGame) {
  GameRecord a = bench::typicalGame(7), b = bench::typicalGame(7), c = bench::typicalGame(8);
  replayStatistics(a);
  replayStatistics(b);
  replayStatistics(c);
  // The games are compared through their CSV, after the replay has filled the counters. A
  // generator that ignored its seed would pass this check and fail the next one.
  EXPECT_EQ(csvBytes(a), csvBytes(b));
  EXPECT_NE(csvBytes(a), csvBytes(c));
}

TEST(GeneratedGames, LongGamesHaveExactlyTheirPlaysAndCycleTheHalfInnings) {
  for (int32_t count : {0, 1, 500, 100000}) {
    GameRecord game = bench::generatedGame(count, 3);
    ASSERT_EQ(game.playCount(), count);
    if (count == 0) continue;
    // These games carry no pending entry, so the last play is checked like the others.
    expectConsistent(game, false, "plays " + std::to_string(count));
    expectBalancedBooks(game);
  }
  const GameRecord game = bench::generatedGame(100000, 3);
  std::set<int32_t> halves;
  for (const PlayRecord& p : game.plays) halves.insert(p.halfInning);
  // The same game passed expectConsistent above, so its half-innings lie within the array; 36
  // distinct values then mean that each slot is used.
  EXPECT_EQ(halves.size(), 36u);
}

}  // namespace
}  // namespace nubara
