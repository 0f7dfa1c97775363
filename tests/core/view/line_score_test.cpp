/*
 * Derives the line score from a game's plays and halfRuns: 18 cell captions, two totals, the team
 * names and the game time. The play before the last entry decides how far cells and totals reach;
 * even half-innings add to befTotal and odd ones to aftTotal. computeLineScore returns the score
 * and also writes the totals into the game, lineScoreOf leaves the game as it was, and
 * updateLineScoreTotals is used for the totals alone, so one table is run through all three. The
 * time text is checked against handwritten rows and against strftime.
 */
#include "view/line_score.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "test_games.h"

namespace nubara {
namespace {

using test::at;
using test::sj;

// A game whose second-to-last entry is in `lastHalf` with `lastOuts`, the
// last entry in `finalHalf`; halfRuns[i] = i + 1 so each cell shows its own
// value, and file totals that the line score must replace.
GameRecord gameEndingAt(int32_t lastHalf, int32_t lastOuts, int32_t finalHalf) {
  GameRecord game = test::twoTeams();
  std::vector<PlayRecord> plays;
  // Half-innings 0 to lastHalf - 1 come first, so lastHalf lands in the second-to-last entry,
  // which is the one the score goes by. For lastHalf 9 that makes 9 + 2 = 11 entries.
  for (int32_t h = 0; h < lastHalf && h < 40; ++h) plays.push_back(at(h, 3));
  plays.push_back(at(lastHalf, lastOuts));
  plays.push_back(at(finalHalf, 0));
  game.plays = std::move(plays);
  std::iota(game.halfRuns.begin(), game.halfRuns.end(), 1);
  // The 36 slots hold 1 to 36, so a team's total reaches at most 324 (odd values) or 342 (even
  // values). A 999 found later therefore means that the total was not replaced.
  game.befTotal = 999;
  game.aftTotal = 999;
  return game;
}

// A step of 2 stays with one team: sumOf(0, 16, 2) is 1 + 3 + ... + 17 = 81 and sumOf(1, 15, 2) is
// 2 + 4 + ... + 16 = 72.
int32_t sumOf(int32_t from, int32_t to, int32_t step) {  // sum of (i + 1), i in [from, to]
  int32_t sum = 0;
  for (int32_t i = from; i <= to; i += step) sum += i + 1;
  return sum;
}

// The last entry's own half-inning has no effect on the cells: in the first row it is 10, yet the
// cell after "10" stays blank.
TEST(LineScore, CellsUpToThePlayBeforeTheLastEntry) {
  struct Case {
    const char* what;
    int32_t lastHalf;
    int32_t lastOuts;
    int32_t finalHalf;
    std::vector<const char*> cells;  // the 18 captions
    int32_t befTotal;
    int32_t aftTotal;
  };
  // A half-inning with fewer than three outs gets an x after its runs, and a top half as the last
  // one puts X in the bottom cell after it. With lastHalf 8 and one out the cells end in "9x",
  // "X", and the totals are 1 + 3 + 5 + 7 + 9 = 25 and 2 + 4 + 6 + 8 = 20. From half-inning 18 on
  // there is no cell left to mark, but the runs still count up to slot 35.
  const std::vector<Case> cases = {
      {"bottom of the fifth closed",
       9,
       3,
       10,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", " ", " ", " ", " ", " ", " ", " ", " "},
       1 + 3 + 5 + 7 + 9,
       2 + 4 + 6 + 8 + 10},
      {"bottom of the fifth open",
       9,
       2,
       9,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10x", " ", " ", " ", " ", " ", " ", " ", " "},
       25,
       30},
      {"top of the ninth open: x and X",
       16,
       2,
       16,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
        "17x", "X"},
       sumOf(0, 16, 2),
       sumOf(1, 15, 2)},
      {"top of the ninth closed: X only",
       16,
       3,
       17,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "X"},
       sumOf(0, 16, 2),
       sumOf(1, 15, 2)},
      {"top of the fifth: X in the bottom of the fifth",
       8,
       1,
       8,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9x", "X", " ", " ", " ", " ", " ", " ", " ", " "},
       25,
       20},
      {"first play of the game",
       0,
       0,
       0,
       {"1x", "X", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "},
       1,
       0},
      {"bottom of the ninth closed",
       17,
       3,
       18,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "18"},
       sumOf(0, 16, 2),
       sumOf(1, 17, 2)},
      {"extra innings: runs of 18..20 count, no cell, no X",
       20,
       1,
       20,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "18"},
       sumOf(0, 20, 2),
       sumOf(1, 19, 2)},
      {"bottom of the 18th: all 36 slots",
       35,
       3,
       35,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "18"},
       sumOf(0, 34, 2),
       sumOf(1, 35, 2)},
      {"past the 36 slots: all of them, nothing beyond",
       40,
       2,
       41,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
        "18"},
       sumOf(0, 34, 2),
       sumOf(1, 35, 2)},
  };
  for (const Case& c : cases) {
    GameRecord game = gameEndingAt(c.lastHalf, c.lastOuts, c.finalHalf);
    const LineScore score = computeLineScore(game);
    ASSERT_EQ(c.cells.size(), 18u) << c.what;
    for (size_t i = 0; i < 18; ++i)
      EXPECT_EQ(score.captions[i], c.cells[i]) << c.what << " cell " << i;
    EXPECT_EQ(score.befTotal, c.befTotal) << c.what;
    EXPECT_EQ(score.aftTotal, c.aftTotal) << c.what;
    EXPECT_EQ(game.befTotal, c.befTotal) << c.what << ": written back";
    EXPECT_EQ(game.aftTotal, c.aftTotal) << c.what << ": written back";

    // The totals alone, and the score alone, as the session makes them.
    GameRecord totalsOnly = gameEndingAt(c.lastHalf, c.lastOuts, c.finalHalf);
    // This needs a game of its own: computeLineScore has already overwritten the totals of the
    // first one, so the 999 that proves lineScoreOf writes nothing would be gone.
    const LineScore unwritten = lineScoreOf(totalsOnly);
    EXPECT_EQ(totalsOnly.befTotal, 999) << c.what << ": not written back";
    EXPECT_EQ(unwritten.befTotal, c.befTotal) << c.what;
    EXPECT_EQ(unwritten.aftTotal, c.aftTotal) << c.what;
    updateLineScoreTotals(totalsOnly);
    EXPECT_EQ(totalsOnly.befTotal, c.befTotal) << c.what;
    EXPECT_EQ(totalsOnly.aftTotal, c.aftTotal) << c.what;
  }
}

// -2 and INT_MIN are even, so a test for parity alone would take them for top halves; the sign has
// to be checked as well.
TEST(LineScore, TooFewPlaysOrNoHalfInningGiveAnEmptyScore) {
  struct Case {
    const char* what;
    std::vector<PlayRecord> plays;
  };
  const Case cases[] = {
      {"no play", {}},
      {"one play", {at(4, 1)}},
      {"second-to-last entry without a half-inning", {at(-1, 0), at(0, 0)}},
      {"negative even half-inning", {at(-2, 0), at(0, 0)}},
      {"most negative half-inning", {at(INT_MIN, 0), at(0, 0)}},
  };
  for (const Case& c : cases) {
    GameRecord game = test::twoTeams();
    game.plays = c.plays;
    // Nonzero runs and old totals make the zeros below meaningful: they come from the lack of a
    // usable half-inning and not from an empty record.
    game.halfRuns.fill(4);
    game.befTotal = 7;
    game.aftTotal = 8;
    const LineScore score = computeLineScore(game);
    for (size_t i = 0; i < 18; ++i) EXPECT_EQ(score.captions[i], " ") << c.what << " cell " << i;
    EXPECT_EQ(score.befTotal, 0) << c.what;
    EXPECT_EQ(score.aftTotal, 0) << c.what;
    EXPECT_EQ(game.befTotal, 0) << c.what;
    EXPECT_EQ(game.aftTotal, 0) << c.what;
    // computeLineScore has just set both totals to 0, so without new values here
    // updateLineScoreTotals could do nothing and still pass.
    game.befTotal = game.aftTotal = 7;
    updateLineScoreTotals(game);
    EXPECT_EQ(game.befTotal, 0) << c.what;
    EXPECT_EQ(game.aftTotal, 0) << c.what;
    EXPECT_EQ(score.befName, sj("東京")) << c.what;
    // Names and time do not depend on the plays, so they are filled in even when the cells are
    // blank. The game time is 0 here, which is 09:00 in Tokyo.
    EXPECT_EQ(score.gameTimeText, sj("1970年01月01日(Thu)09時00分")) << c.what;
  }
}

TEST(LineScore, TopHalfBeyondTheNinthHasNoXCell) {
  // 17 is the last cell: the top of the tenth has no bottom cell to mark.
  GameRecord game = gameEndingAt(18, 1, 18);
  const LineScore score = computeLineScore(game);
  EXPECT_EQ(score.captions[17], "18");
  // Slot 18 has no cell but still counts: 1 + 3 + ... + 19 = 100.
  EXPECT_EQ(score.befTotal, sumOf(0, 18, 2));
}

TEST(LineScore, RunsAreShownAsStoredAndTotalsWrapLikeThirtyTwoBitSums) {
  GameRecord game = gameEndingAt(3, 2, 3);
  game.halfRuns[0] = INT_MAX;
  game.halfRuns[1] = -2;
  game.halfRuns[2] = 2;
  game.halfRuns[3] = 12;
  game.halfRuns[4] = 100;  // after the last half-inning: neither shown nor counted
  const LineScore score = computeLineScore(game);
  EXPECT_EQ(score.captions[0], "2147483647");
  EXPECT_EQ(score.captions[1], "-2");
  EXPECT_EQ(score.captions[2], "2");
  EXPECT_EQ(score.captions[3], "12x");
  EXPECT_EQ(score.captions[4], " ");
  // INT_MAX + 2 wraps to INT_MIN + 1. Signed overflow is undefined in C++, so code that adds these
  // runs must not rely on a plain int32_t sum for this result.
  EXPECT_EQ(score.befTotal, INT_MIN + 1);
  // The odd slots up to the last half-inning give -2 + 12 = 10; a negative entry is added like the
  // others.
  EXPECT_EQ(score.aftTotal, 10);
}

TEST(LineScore, NamesAndGameTime) {
  GameRecord game = gameEndingAt(1, 3, 2);
  game.gameTime = 1209873900;  // 2008-05-04 13:05 in Tokyo, a Sunday
  const LineScore score = computeLineScore(game);
  EXPECT_EQ(score.befName, sj("東京"));
  EXPECT_EQ(score.aftName, sj("大阪"));
  EXPECT_EQ(score.gameTimeText, sj("2008年05月04日(Sun)13時05分"));
}

// The texts hold for a local zone nine hours ahead of UTC and English weekday names. Seconds are
// dropped, not rounded: -1 is 08:59:59 and shows 08時59分.
TEST(GameTimeText, LocalTimeWithTheLocalesWeekday) {
  struct Case {
    int32_t gameTime;
    const char* expected;
  };
  const Case cases[] = {
      {0, "1970年01月01日(Thu)09時00分"},
      {-1, "1970年01月01日(Thu)08時59分"},
      {1209873900, "2008年05月04日(Sun)13時05分"},
      {1209873900 + 11 * 3600, "2008年05月05日(Mon)00時05分"},  // the date turns in local time
      {INT_MAX, "2038年01月19日(Tue)12時14分"},
  };
  for (const Case& c : cases) EXPECT_EQ(gameTimeText(c.gameTime), sj(c.expected)) << c.gameTime;
}

// The numbers of the text are written by hand; they must be what strftime
// writes, over the whole range of a 32-bit time.
TEST(GameTimeText, AgreesWithStrftime) {
  // The step is 37 days and 481 seconds, so weekday and time of day shift from sample to sample,
  // and the range takes about 1,340 samples. The counter has 64 bits because the last step goes
  // past INT_MAX, which an int32_t could not hold.
  for (int64_t t = INT_MIN; t <= INT_MAX; t += 86413LL * 37) {
    const std::time_t seconds = static_cast<std::time_t>(t);
    std::tm fields{};
    ASSERT_NE(localtime_r(&seconds, &fields), nullptr);
    char expected[64];
    std::strftime(expected, sizeof expected, "%Y|%m|%d(%a)%H|%M|", &fields);
    // The fixed pieces between the numbers, replaced by plain ASCII marks.
    std::string plain = gameTimeText(static_cast<int32_t>(t));
    // Each pass replaces one piece: "1970年01月01日(Thu)09時00分" ends as "1970|01|01(Thu)09|00|", the
    // shape of the strftime format above. The bracket belongs to the 日 piece because %d is
    // followed directly by it.
    for (const auto& [from, to] : {std::pair{sj("年"), "|"},
                                   {sj("月"), "|"},
                                   {sj("日("), "("},
                                   {sj("時"), "|"},
                                   {sj("分"), "|"}}) {
      const size_t at = plain.find(from);
      // A missing piece has to stop the test here, since replace at npos would throw
      // std::out_of_range.
      ASSERT_NE(at, std::string::npos) << t;
      plain.replace(at, from.size(), to);
    }
    ASSERT_EQ(plain, expected) << t;
  }
}

}  // namespace
}  // namespace nubara
