/*
 * Checks replayStatistics, which walks game.plays in order and refills the counters of both
 * rosters. A test builds a record, sets its appearance entries and play list, replays it, and
 * compares the resulting counters with expected ones. Plays name batters, runners and scorers by
 * uniform number, pitchers by index in the fielding team's roster, and fielders by position 1-9.
 * teamBef bats in even half-innings and teamAft in odd ones. Outs, runners on base and the map
 * from position to member carry over from play to play, so the order of a play list is part of
 * what a case says.
 */
#include "stats/replay.h"

#include <gtest/gtest.h>

#include "test_games.h"

namespace nubara {
namespace {

using test::addAppearance;
using test::aftNumber;
using test::battingPlay;
using test::befNumber;
using test::counterDiff;
using test::runningPlay;
using test::standardGame;
using test::starterAt;
using test::substitutionPlay;
using R = PlayResult;

// The result refers into the game passed in, so it is valid only while that record lives, and it
// shows whatever the last replay left there. The index is not checked: a negative one would turn
// into a huge size_t in the cast.
const MemberCounters& befCounters(const GameRecord& game, int32_t index) {
  return game.teamBef.members[static_cast<size_t>(index)].counters;
}
const MemberCounters& aftCounters(const GameRecord& game, int32_t index) {
  return game.teamAft.members[static_cast<size_t>(index)].counters;
}

// Plays of the top of the first: teamBef bats against teamAft's starter
// (roster index 0), who fields with the starters at positions 1-9.
constexpr int32_t kTop = 0;
constexpr int32_t kStarter = 0;   // teamAft's starting pitcher
// The first index after the nine starters. The fielding tests reuse this member as the substitute
// for whatever position they change, not just for the pitcher.
constexpr int32_t kReliever = 9;  // teamAft's bench pitcher
constexpr int32_t kCloser = 10;   // teamAft's other bench member

// One play per fresh game, compared on the whole counter block of batter, pitcher and fielder.
// Counters a case does not name are zero in its initializer, so a play that bumps an extra counter
// fails as surely as one that misses a counter.
TEST(ReplayBattingPlay, CountsBatterPitcherAndFielderForEachResult) {
  struct Case {
    const char* what;
    int32_t result;
    // A fielding position, with 0 for nobody. Position 1 is the pitcher himself, whose
    // expectations are merged further down.
    int32_t fielder;
    // Passed to the play separately from the scorers, so the two need not agree: the fielder's
    // choice case has one rbi and nobody scoring, and the double play case has one rbi that must
    // not be counted.
    int32_t rbi;
    std::vector<int32_t> scored;
    MemberCounters batter;
    MemberCounters pitcher;
    MemberCounters fielder_;  // teamAft's starter at `fielder`
  };
  // Batters are looked up by uniform number, so this number, not the index 0, goes into the play
  // and into the scored list.
  const int32_t self = befNumber(0);
  // The odd results pin down the fallbacks. Zero and negative values count as a hit worth no extra
  // bases, and so does Single | Double. Other combinations, unknown flags and running results add
  // a plate appearance and an at-bat but touch neither pitcher nor fielder. INT32_MIN is listed
  // besides -5 because it has just one bit set, so a test for a single flag could take it for a
  // real one.
  const Case cases[] = {
      {"solo home run",
       R::HomeRun,
       0,
       1,
       {self},
       {.plateAppearances = 1,
        .atBats = 1,
        .hits = 1,
        .homeRuns = 1,
        .rbi = 1,
        .runs = 1,
        .timesOnBase = 1},
       {.earnedRuns = 1, .runsAllowed = 1, .hitsAllowed = 1, .homeRunsAllowed = 1},
       {}},
      {"single",
       R::Single,
       8,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1, .hits = 1, .timesOnBase = 1},
       {.hitsAllowed = 1},
       {}},
      {"double",
       R::Double,
       7,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1, .hits = 1, .doubles = 1, .timesOnBase = 1},
       {.hitsAllowed = 1},
       {}},
      {"triple",
       R::Triple,
       9,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1, .hits = 1, .triples = 1, .timesOnBase = 1},
       {.hitsAllowed = 1},
       {}},
      {"unset result counts as a hit",
       0,
       0,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1, .hits = 1, .timesOnBase = 1},
       {.hitsAllowed = 1},
       {}},
      {"negative result counts as a hit",
       -5,
       0,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1, .hits = 1, .timesOnBase = 1},
       {.hitsAllowed = 1},
       {}},
      {"walk",
       R::Walk,
       0,
       0,
       {},
       {.plateAppearances = 1, .walks = 1, .timesOnBase = 1},
       {.walksAllowed = 1},
       {}},
      {"hit by pitch",
       R::HitByPitch,
       0,
       0,
       {},
       {.plateAppearances = 1, .hitByPitch = 1, .timesOnBase = 1},
       {.hitBatsmen = 1},
       {}},
      {"strikeout",
       R::Strikeout,
       2,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1, .strikeouts = 1},
       {.outsPitched = 1, .strikeoutsPitched = 1},
       {}},
      {"out credits the fielder",
       R::Out,
       6,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1},
       {.outsPitched = 1},
       {.chances = 1}},
      {"sacrifice is no at-bat",
       R::Sacrifice,
       1,
       0,
       {},
       {.plateAppearances = 1, .sacrifices = 1},
       {.outsPitched = 1},
       {.chances = 1}},
      {"double play: no rbi, one chance",
       R::DoublePlay,
       6,
       1,
       {},
       {.plateAppearances = 1, .atBats = 1},
       {.outsPitched = 2},
       {.chances = 1}},
      {"triple play",
       R::TriplePlay,
       5,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1},
       {.outsPitched = 3},
       {.chances = 1}},
      {"reached on error: no rbi, error charged",
       R::ReachedOnError,
       6,
       2,
       {},
       {.plateAppearances = 1, .atBats = 1, .timesOnBase = 1},
       {},
       {.errors = 1}},
      {"dropped third strike: catcher's error, no strikeout",
       R::DroppedThirdStrike,
       2,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1, .timesOnBase = 1},
       {},
       {.errors = 1}},
      {"fielder's choice keeps its rbi",
       R::FieldersChoice,
       4,
       1,
       {},
       {.plateAppearances = 1, .atBats = 1, .rbi = 1, .timesOnBase = 1},
       {},
       {}},
      {"batting interference is no at-bat",
       R::BattingInterference,
       2,
       0,
       {},
       {.plateAppearances = 1, .timesOnBase = 1},
       {},
       {}},
      {"a running result on a batting play counts only the at-bat",
       R::StealSecond,
       0,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1},
       {},
       {}},
      // Results that are not one flag are none of the flags they hold.
      {"a single and a double at once count as a single",
       R::Single | R::Double,
       0,
       1,
       {},
       {.plateAppearances = 1, .atBats = 1, .hits = 1, .rbi = 1, .timesOnBase = 1},
       {.hitsAllowed = 1},
       {}},
      {"the lowest negative result counts as a hit",
       INT32_MIN,
       0,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1, .hits = 1, .timesOnBase = 1},
       {.hitsAllowed = 1},
       {}},
      {"a walk and a hit by pitch at once count only the at-bat",
       R::Walk | R::HitByPitch,
       0,
       1,
       {},
       {.plateAppearances = 1, .atBats = 1, .rbi = 1},
       {},
       {}},
      {"an out and an error at once charge no fielder",
       R::Out | R::ReachedOnError,
       6,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1},
       {},
       {}},
      {"a flag beyond the table counts only the at-bat",
       1 << 24,
       6,
       0,
       {},
       {.plateAppearances = 1, .atBats = 1},
       {},
       {}},
  };
  for (const Case& c : cases) {
    GameRecord game = standardGame();
    game.plays = {battingPlay(kTop, self, kStarter, c.result, c.fielder, c.rbi, c.scored)};
    replayStatistics(game);
    EXPECT_EQ(counterDiff(c.batter, befCounters(game, 0)), "") << c.what << ": batter";
    // When the pitcher fielded the ball, both roles count on one member.
    MemberCounters pitcher = c.pitcher;
    // Only chances and errors are copied, since a fielder's expectations hold nothing else here.
    // The sacrifice fielded at 1 thus expects outsPitched 1 and chances 1 on the same member.
    if (c.fielder == 1) {
      pitcher.chances = c.fielder_.chances;
      pitcher.errors = c.fielder_.errors;
    }
    EXPECT_EQ(counterDiff(pitcher, aftCounters(game, kStarter)), "") << c.what << ": pitcher";
    // Position 0 has no member to look up, and position 1 was compared as the pitcher just above.
    if (c.fielder >= 2) {
      EXPECT_EQ(counterDiff(c.fielder_, aftCounters(game, starterAt(c.fielder))), "")
          << c.what << ": fielder at " << c.fielder;
    }
  }
}

// Runs charged to teamAft's pitchers, as (runsAllowed, earnedRuns).
struct Charged {
  int32_t starter[2];
  int32_t reliever[2];
  int32_t closer[2];
};

// Looks at all three pitchers even where a case expects zeros, so a run charged to the wrong one
// shows up both where it is and where it is missing. The checks do not stop the test, and the text
// in what tells which case failed.
void expectCharged(const GameRecord& game, const Charged& expected, const char* what) {
  // Must stay in the same order as the indexes below, because the loop pairs them by position.
  const int32_t* rows[] = {expected.starter, expected.reliever, expected.closer};
  const int32_t indexes[] = {kStarter, kReliever, kCloser};
  for (int k = 0; k < 3; ++k) {
    const MemberCounters& c = aftCounters(game, indexes[k]);
    EXPECT_EQ(c.runsAllowed, rows[k][0]) << what << ": runsAllowed of roster index " << indexes[k];
    EXPECT_EQ(c.earnedRuns, rows[k][1]) << what << ": earnedRuns of roster index " << indexes[k];
  }
}

// A run is charged to the pitcher who put the lead runner on base, not to the one pitching when it
// scores. It is earned or not depending on how that runner got on and on the outs and errors of
// the half-inning so far.
TEST(ReplayRuns, ChargeTheLeadRunnersPitcherEarnedOrNot) {
  // Uniform numbers of teamBef's members 0 to 4. In the tables the letter says who bats or scores,
  // while the pitcher argument decides who answers for that runner.
  const int32_t a = befNumber(0), b = befNumber(1), c = befNumber(2), d = befNumber(3);
  const int32_t e = befNumber(4);
  struct Case {
    const char* what;
    std::vector<PlayRecord> plays;
    Charged charged;
  };
  // The scorer's number does not choose the pitcher. In both two-out cases a has already made an
  // out and is still listed as scoring, and the run goes to the starter. In the last case d hits
  // the homer off the reliever, yet a, on by an error, is the lead runner: the starter gets {1, 0}
  // and the reliever nothing. The new half-inning is kTop + 2 because kTop + 1 would send teamAft
  // to bat.
  const Case cases[] = {
      {"two-run homer with a runner left by the starter (roster index 0)",
       {battingPlay(kTop, a, kStarter, R::Walk),
        battingPlay(kTop, b, kReliever, R::HomeRun, 0, 2, {a, b})},
       {{1, 1}, {1, 1}, {0, 0}}},
      {"the homer empties the bases: the next two-run homer charges the runner's pitcher",
       {battingPlay(kTop, a, kStarter, R::Walk),
        battingPlay(kTop, b, kReliever, R::HomeRun, 0, 2, {a, b}),
        battingPlay(kTop, c, kReliever, R::Walk),
        battingPlay(kTop, d, kCloser, R::HomeRun, 0, 2, {c, d})},
       {{1, 1}, {2, 2}, {1, 1}}},
      {"an error puts an unearned runner on; the batter's own run stays earned",
       {battingPlay(kTop, a, kStarter, R::ReachedOnError, 6, 2),
        battingPlay(kTop, b, kStarter, R::HomeRun, 0, 2, {a, b})},
       {{2, 1}, {0, 0}, {0, 0}}},
      {"with two outs and an error chance, a run on a single is unearned",
       {battingPlay(kTop, a, kStarter, R::Out, 6), battingPlay(kTop, b, kStarter, R::Out, 4),
        battingPlay(kTop, c, kStarter, R::ReachedOnError, 5),
        battingPlay(kTop, d, kStarter, R::Single, 8, 1, {a})},
       {{1, 0}, {0, 0}, {0, 0}}},
      {"with two outs and no error chance, the same run is earned",
       {battingPlay(kTop, a, kStarter, R::Out, 6), battingPlay(kTop, b, kStarter, R::Out, 4),
        battingPlay(kTop, d, kStarter, R::Single, 8, 1, {a})},
       {{1, 1}, {0, 0}, {0, 0}}},
      {"runs on one play leave the bases in order: third, then second",
       {battingPlay(kTop, a, kStarter, R::Single), battingPlay(kTop, b, kReliever, R::Single),
        battingPlay(kTop, c, kCloser, R::Single),
        battingPlay(kTop, d, kCloser, R::Double, 0, 2, {a, b})},
       {{1, 1}, {1, 1}, {0, 0}}},
      {"a three-run triple then charges the closer for the three runners he put on or left",
       {battingPlay(kTop, a, kStarter, R::Single), battingPlay(kTop, b, kReliever, R::Single),
        battingPlay(kTop, c, kCloser, R::Single),
        battingPlay(kTop, d, kCloser, R::Double, 0, 2, {a, b}),
        battingPlay(kTop, e, kCloser, R::Triple, 0, 3, {c, d, e})},
       {{1, 1}, {1, 1}, {3, 3}}},
      {"a run from second moves the runner from first up to second, not to third",
       {battingPlay(kTop, a, kReliever, R::Single), battingPlay(kTop, b, kCloser, R::Single),
        battingPlay(kTop, d, kCloser, R::Single, 0, 1, {a}),
        battingPlay(kTop, e, kCloser, R::HomeRun, 0, 3, {b, d, e})},
       {{0, 0}, {1, 1}, {3, 3}}},
      {"a new half-inning clears the outs and the bases",
       {battingPlay(kTop, a, kStarter, R::ReachedOnError, 6),
        battingPlay(kTop, b, kStarter, R::Out, 6), battingPlay(kTop, c, kStarter, R::Out, 6),
        battingPlay(kTop + 2, d, kReliever, R::HomeRun, 0, 1, {d})},
       {{0, 0}, {1, 1}, {0, 0}}},
      {"without the change of half-inning the same run is unearned and the error's",
       {battingPlay(kTop, a, kStarter, R::ReachedOnError, 6),
        battingPlay(kTop, b, kStarter, R::Out, 6), battingPlay(kTop, c, kStarter, R::Out, 6),
        battingPlay(kTop, d, kReliever, R::HomeRun, 0, 1, {d})},
       {{1, 0}, {0, 0}, {0, 0}}},
  };
  // The half-inning state has to start empty for each case, so the record is rebuilt instead of
  // replaying a new list on the old one.
  for (const Case& c : cases) {
    GameRecord game = standardGame();
    game.plays = c.plays;
    replayStatistics(game);
    expectCharged(game, c.charged, c.what);
  }
}

// Runs follow the scored list, while the rbi go to the batter alone. Member 0 walks and scores for
// one run and no rbi; member 1 homers for one run of his own and both rbi.
TEST(ReplayRuns, RunnersAreCreditedWithTheirRuns) {
  GameRecord game = standardGame();
  const int32_t a = befNumber(0), b = befNumber(1);
  game.plays = {battingPlay(kTop, a, kStarter, R::Walk),
                battingPlay(kTop, b, kStarter, R::HomeRun, 0, 2, {a, b})};
  replayStatistics(game);
  EXPECT_EQ(befCounters(game, 0).runs, 1);
  EXPECT_EQ(befCounters(game, 0).rbi, 0);
  EXPECT_EQ(befCounters(game, 1).runs, 1);
  EXPECT_EQ(befCounters(game, 1).rbi, 2);
  EXPECT_EQ(befCounters(game, 1).homeRuns, 1);
}

// The out made on the running play itself counts before its run is judged. With one out before, a
// wild pitch leaves one out and the run is earned, but a runner out makes it two and the run is
// unearned. Passed balls and advances on error give unearned runs even with no out.
TEST(ReplayRunningPlay, EarnedRunsStopAtTheSecondOut) {
  const int32_t a = befNumber(0), b = befNumber(1);
  struct Case {
    const char* what;
    int32_t outsBefore;  // Out plays before the running play
    int32_t result;
    int32_t fielder;
    Charged charged;
    MemberCounters fielderCounters;  // teamAft's starter at `fielder`
    // Kept apart from the rest so that a case states just what the running play adds; the loop
    // adds the counters of the plays that set it up.
    MemberCounters pitcherExtra;     // besides runs and the outs of the Out plays
  };
  const Case cases[] = {
      {"wild pitch with no out",
       0,
       R::WildPitch,
       2,
       {{1, 1}, {0, 0}, {0, 0}},
       {},
       {.wildPitches = 1}},
      {"wild pitch after one out",
       1,
       R::WildPitch,
       2,
       {{1, 1}, {0, 0}, {0, 0}},
       {},
       {.wildPitches = 1}},
      {"balk after one out", 1, R::Balk, 0, {{1, 1}, {0, 0}, {0, 0}}, {}, {}},
      {"runner out as the second out",
       1,
       R::RunnerOut,
       4,
       {{1, 0}, {0, 0}, {0, 0}},
       {.chances = 1},
       {.outsPitched = 1}},
      {"runner out as the first out",
       0,
       R::RunnerOut,
       4,
       {{1, 1}, {0, 0}, {0, 0}},
       {.chances = 1},
       {.outsPitched = 1}},
      {"wild pitch after two outs",
       2,
       R::WildPitch,
       2,
       {{1, 0}, {0, 0}, {0, 0}},
       {},
       {.wildPitches = 1}},
      {"passed ball is the catcher's and unearned",
       0,
       R::PassedBall,
       2,
       {{1, 0}, {0, 0}, {0, 0}},
       {.passedBalls = 1},
       {}},
      {"advance on error is unearned",
       0,
       R::AdvanceOnError,
       6,
       {{1, 0}, {0, 0}, {0, 0}},
       {.errors = 1},
       {}},
  };
  for (const Case& c : cases) {
    GameRecord game = standardGame();
    // The single puts a on first with the starter answering for him. Without a runner on base the
    // later run would be charged to nobody.
    std::vector<PlayRecord> plays = {battingPlay(kTop, a, kStarter, R::Single)};
    for (int32_t k = 0; k < c.outsBefore; ++k)
      plays.push_back(battingPlay(kTop, b, kStarter, R::Out, 3));
    // The running play comes last, so the outs before it are already counted when its run is
    // judged.
    plays.push_back(runningPlay(kTop, kStarter, c.result, c.fielder, {a}));
    game.plays = plays;
    replayStatistics(game);
    expectCharged(game, c.charged, c.what);
    EXPECT_EQ(befCounters(game, 0).runs, 1) << c.what;
    if (c.fielder >= 2) {
      MemberCounters fielder = c.fielderCounters;
      // The preparing Out plays go to position 3, so a case whose own fielder stands there has to
      // expect their chances as well.
      if (c.fielder == 3) fielder.chances += c.outsBefore;
      EXPECT_EQ(counterDiff(fielder, aftCounters(game, starterAt(c.fielder))), "") << c.what;
    }
    // Builds the starter's full block from its parts. For the runner out as the second out:
    // outsPitched is 1 from the play plus 1 from outsBefore, hitsAllowed is 1 from the opening
    // single, runsAllowed is 1 and earnedRuns 0.
    MemberCounters pitcher = c.pitcherExtra;
    pitcher.hitsAllowed = 1;
    pitcher.outsPitched += c.outsBefore;
    pitcher.runsAllowed = c.charged.starter[0];
    pitcher.earnedRuns = c.charged.starter[1];
    EXPECT_EQ(counterDiff(pitcher, aftCounters(game, kStarter)), "") << c.what;
  }
}

// Differs from batting plays, where runs leave the bases one after another: a two-run double there
// charges two pitchers with one run each, while here the lead runner is picked once for the whole
// play.
TEST(ReplayRunningPlay, EveryRunOfThePlayGoesToTheSameLeadRunner) {
  // The starter (roster index 0) walks a, the reliever walks b: a leads from
  // second. Both runs of the wild pitch go to a's pitcher.
  GameRecord game = standardGame();
  const int32_t a = befNumber(0), b = befNumber(1);
  game.plays = {battingPlay(kTop, a, kStarter, R::Walk), battingPlay(kTop, b, kReliever, R::Walk),
                runningPlay(kTop, kReliever, R::WildPitch, 2, {a, b})};
  replayStatistics(game);
  expectCharged(game, {{2, 2}, {0, 0}, {0, 0}}, "double wild pitch");
  // The wild pitch itself still belongs to the pitcher named in the play, even though neither of
  // its runs is charged to him.
  EXPECT_EQ(aftCounters(game, kReliever).wildPitches, 1);
}

// Crediting a run needs only the scorer's number, but charging it needs a runner on base who
// remembers his pitcher. With nobody on, the first still happens and the second does not.
TEST(ReplayRunningPlay, RunsWithEmptyBasesAreChargedToNobody) {
  GameRecord game = standardGame();
  game.plays = {runningPlay(kTop, kStarter, R::Balk, 0, {befNumber(0)})};
  replayStatistics(game);
  expectCharged(game, {{0, 0}, {0, 0}, {0, 0}}, "balk with nobody on");
  EXPECT_EQ(befCounters(game, 0).runs, 1);
}

TEST(ReplayRunningPlay, StealsAreBitsNamingTheirRunners) {
  struct Case {
    int32_t result;
    // Uniform numbers of the runners on first, second and third before the play, with -1 for an
    // empty base.
    int32_t before[3];
    int32_t expected[4];  // stolenBases of teamBef's members 0..3
  };
  const int32_t n0 = befNumber(0), n1 = befNumber(1), n2 = befNumber(2), n3 = befNumber(3);
  // Each steal bit credits the runner one base behind its name: StealSecond the man on first,
  // StealThird the man on second, StealHome the man on third. With {n3, n1, -1} and the first two
  // bits set, members 3 and 1 get one each.
  const Case cases[] = {
      {R::StealSecond, {n0, n1, n2}, {1, 0, 0, 0}},
      {R::StealThird, {n0, n1, n2}, {0, 1, 0, 0}},
      {R::StealHome, {n0, n1, n2}, {0, 0, 1, 0}},
      {R::StealSecond | R::StealThird, {n3, n1, -1}, {0, 1, 0, 1}},
      {R::StealSecond | R::StealThird | R::StealHome, {n0, n1, n2}, {1, 1, 1, 0}},
      {R::StealSecond, {999, n1, n2}, {0, 0, 0, 0}},  // a number not on the roster
      {R::RunnerOut, {n0, n1, n2}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    GameRecord game = standardGame();
    PlayRecord play = runningPlay(kTop, kStarter, c.result, 6);
    // No earlier play has put anyone on base, so the stolen bases can come only from these fields
    // of the play, not from runners carried over.
    play.runnerBefore1 = c.before[0];
    play.runnerBefore2 = c.before[1];
    play.runnerBefore3 = c.before[2];
    game.plays = {play};
    replayStatistics(game);
    for (int32_t i = 0; i < 4; ++i)
      EXPECT_EQ(befCounters(game, i).stolenBases, c.expected[i])
          << "result " << c.result << ", member " << i;
  }
}

// A substitution recorded at key 7 (half-inning 2, one out): teamAft's
// bench member 9 takes position `position` from its starter.
void recordFieldingSubstitution(TeamRecord& team, int32_t position, int32_t key) {
  // Writes roster entries and nothing more. The map moves when the replay meets a substitution
  // play whose moment matches the key, and callers may pass a key that is not meant to match. The
  // position has to be one that a starter holds.
  addAppearance(team, starterAt(position), {key, kNone, kNone});
  addAppearance(team, kReliever, {key, position, position});
}

// The same position makes an error before and after the substitution. If the map moved, starter
// and substitute have one error each; if it did not, the starter has both.
TEST(ReplayFieldingMap, SubstitutionsMoveTheMapForTheTeamTheyBelongTo) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t position;
    int32_t errorsOfStarter;
    int32_t errorsOfSubstitute;
  };
  const Case cases[] = {
      {"pitching change", PlayKind::PitchingChange, 1, 1, 1},
      {"defensive change", PlayKind::DefensiveChange, 6, 1, 1},
      {"bench swap", PlayKind::BenchSwap, 6, 1, 1},
      // Pinch plays move the batting team's map, not the fielding team's.
      {"pinch hitter of the other team", PlayKind::PinchHitter, 6, 2, 0},
      {"pinch runner of the other team", PlayKind::PinchRunner, 6, 2, 0},
      {"unknown kind", 0, 6, 2, 0},
  };
  const int32_t batter = befNumber(0);
  for (const Case& c : cases) {
    GameRecord game = standardGame();
    recordFieldingSubstitution(game.teamAft, c.position, 7);
    // The last play names the reliever as pitcher in every case, even when he came in at shortstop
    // or not at all. The error must still follow the map, which is why the pinch cases expect 0
    // for him.
    game.plays = {battingPlay(2, batter, kStarter, R::ReachedOnError, c.position),
                  substitutionPlay(c.kind, 2, 1),
                  battingPlay(2, batter, kReliever, R::ReachedOnError, c.position)};
    replayStatistics(game);
    EXPECT_EQ(aftCounters(game, starterAt(c.position)).errors, c.errorsOfStarter) << c.what;
    EXPECT_EQ(aftCounters(game, kReliever).errors, c.errorsOfSubstitute) << c.what;
  }
}

TEST(ReplayFieldingMap, PitchingChangeInTheBottomHalfMovesTheHomeTeamsFieldersOfTheVisitors) {
  // Half-inning 3 with one out is key 10; teamBef fields in the bottom half.
  GameRecord game = standardGame();
  // Key 10 is half-inning 3 times three outs plus one out. Member 0 gives up position 1 at that
  // moment and bench member 9 takes it.
  addAppearance(game.teamBef, 0, {10, kNone, kNone});
  addAppearance(game.teamBef, 9, {10, 1, 1});
  const int32_t batter = aftNumber(0);
  // Pitcher index 9 and position 1 lead to the same teamBef member by two routes. The sacrifice
  // therefore gives him both the out pitched and the chance, while the error gives him just an
  // error.
  game.plays = {substitutionPlay(PlayKind::PitchingChange, 3, 1),
                battingPlay(3, batter, 9, R::ReachedOnError, 1),
                battingPlay(3, batter, 9, R::Sacrifice, 1)};
  replayStatistics(game);
  EXPECT_EQ(befCounters(game, 9).errors, 1);
  EXPECT_EQ(befCounters(game, 9).chances, 1);
  EXPECT_EQ(befCounters(game, 9).outsPitched, 1);
  EXPECT_EQ(befCounters(game, 0).errors, 0);
}

TEST(ReplayFieldingMap, PinchHitterWhoStaysInFieldsHisNewPositionLater) {
  // In the top of the 1st with no out (key 0 is taken by the starters, so
  // the pinch hitter comes in at key 1: one out), bench member 10 of teamBef
  // bats for the shortstop and takes position 6.
  GameRecord game = standardGame();
  addAppearance(game.teamBef, starterAt(6), {1, kNone, kNone});
  addAppearance(game.teamBef, 10, {1, 6, 6});
  // The change is made while teamBef bats in half-inning 0 and must still hold in half-inning 1,
  // when it fields. Both balls go to position 6, so the error and the chance land on member 10 and
  // the replaced shortstop keeps none.
  game.plays = {substitutionPlay(PlayKind::PinchHitter, 0, 1),
                battingPlay(1, aftNumber(0), 0, R::ReachedOnError, 6),
                battingPlay(1, aftNumber(1), 0, R::Out, 6)};
  replayStatistics(game);
  EXPECT_EQ(befCounters(game, 10).errors, 1);
  EXPECT_EQ(befCounters(game, 10).chances, 1);
  EXPECT_EQ(befCounters(game, starterAt(6)).errors, 0);
}

TEST(ReplayFieldingMap, ASubstitutionTakesTheEntriesOfItsMomentOnlyTheLastOfThemWinning) {
  // Keys 6 (half-inning 2, no out) and 38 (half-inning 12, two outs) differ
  // by 32. At 6 the reliever and then the closer take the shortstop's place:
  // the closer, later in the roster, has it; at 38 the reliever takes it back.
  GameRecord game = standardGame();
  // Since 38 is 32 + 6, a lookup that kept just the low five bits of a key would mix the two
  // moments.
  addAppearance(game.teamAft, starterAt(6), {6, kNone, kNone});
  addAppearance(game.teamAft, kReliever, {6, 6, 6});
  addAppearance(game.teamAft, kReliever, {38, 6, 6});
  addAppearance(game.teamAft, kCloser, {6, 6, 6});
  // At key 38 the closer comes after the reliever in roster order, and his empty entry must not
  // clear the place the reliever has just taken.
  addAppearance(game.teamAft, kCloser, {38, kNone, kNone});
  // The first error finds the closer at 6. After the second substitution the error and the out
  // both find the reliever. The starter, gone since key 6, gets nothing.
  game.plays = {substitutionPlay(PlayKind::DefensiveChange, 2, 0),
                battingPlay(2, befNumber(0), kStarter, R::ReachedOnError, 6),
                substitutionPlay(PlayKind::DefensiveChange, 12, 2),
                battingPlay(12, befNumber(1), kStarter, R::ReachedOnError, 6),
                battingPlay(12, befNumber(2), kStarter, R::Out, 6)};
  replayStatistics(game);
  EXPECT_EQ(aftCounters(game, starterAt(6)).errors, 0);
  EXPECT_EQ(aftCounters(game, kCloser).errors, 1);
  EXPECT_EQ(aftCounters(game, kReliever).errors, 1);
  EXPECT_EQ(aftCounters(game, kReliever).chances, 1);
}

// Appearance keys come in two forms: three times the half-inning plus outs, or kPlayKeyBase plus
// the index in the play list. The starters' first entries tell which form a team uses, and keys of
// the other form match nothing.
TEST(ReplayFieldingMap, KeysMatchTheTeamsEncoding) {
  struct Case {
    const char* what;
    int32_t firstKey;      // of every starter's first entry
    int32_t substitution;  // key of the substitute's entries
    bool moves;
  };
  // The pitching change is play 1, in half-inning 2 with one out (key 7).
  const Case cases[] = {
      {"out-based key at the moment", 0, 7, true},
      {"out-based key of another moment", 0, 8, false},
      {"play-based key of the play", kPlayKeyBase, kPlayKeyBase + 1, true},
      {"play-based key of another play", kPlayKeyBase, kPlayKeyBase + 2, false},
      {"play-based team does not match out-based keys", kPlayKeyBase, 7, false},
      {"team without an encoding matches nothing", 5, 7, false},
  };
  for (const Case& c : cases) {
    GameRecord game = standardGame();
    // Rewrites the first entry of the whole counted roster, so that the starters agree on one
    // form.
    for (int32_t i = 0; i < game.teamAft.memberCount; ++i)
      game.teamAft.members[static_cast<size_t>(i)].appearances[0].start = c.firstKey;
    recordFieldingSubstitution(game.teamAft, 1, c.substitution);
    // The opening single makes the pitching change play 1 instead of play 0. At index 0 its
    // play-based key would equal the starters' own first key and the case would prove nothing.
    game.plays = {battingPlay(2, befNumber(0), kStarter, R::Single),
                  substitutionPlay(PlayKind::PitchingChange, 2, 1),
                  battingPlay(2, befNumber(1), kReliever, R::ReachedOnError, 1)};
    replayStatistics(game);
    EXPECT_EQ(aftCounters(game, kReliever).errors, c.moves ? 1 : 0) << c.what;
    EXPECT_EQ(aftCounters(game, kStarter).errors, c.moves ? 0 : 1) << c.what;
  }
}

TEST(ReplayFieldingMap, InitialMapTakesTheLowestIndexOfEachFirstPosition) {
  GameRecord game = standardGame();
  // Bench member 10 also lists position 6 first: the starter (index 5) keeps it.
  game.teamAft.members[10].appearances[0].position = 6;
  // Nobody starts at 9: an error there is charged to nobody.
  game.teamAft.members[starterAt(9)].appearances[0].position = -1;
  // The first error has two candidates for position 6 and the second has none for position 9.
  game.plays = {battingPlay(kTop, befNumber(0), kStarter, R::ReachedOnError, 6),
                battingPlay(kTop, befNumber(1), kStarter, R::ReachedOnError, 9)};
  replayStatistics(game);
  EXPECT_EQ(aftCounters(game, starterAt(6)).errors, 1);
  EXPECT_EQ(aftCounters(game, 10).errors, 0);
  // Covers the unmanned position too: the error at 9 must not fall to any other member of the
  // team.
  for (int32_t i = 0; i < game.teamAft.memberCount; ++i)
    if (i != starterAt(6)) {
      EXPECT_EQ(aftCounters(game, i).errors, 0) << i;
    }
  // The batter's counters do not depend on finding a fielder, so he still reaches base.
  EXPECT_EQ(befCounters(game, 1).timesOnBase, 1);
}

TEST(ReplayNumbers, AnyUniformNumberFindsTheLowestMemberWearingIt) {
  // Small numbers, large ones, negative ones, and numbers two members share.
  const int32_t numbers[] = {0, 1023, 1024, 5000, -1, -1, 77, 77, 2147483647};
  // Built from nothing because the uniform numbers are the point here. teamBef's members have no
  // fielding position, and teamAft needs just a pitcher at index 0 to take the walks.
  GameRecord game;
  for (int32_t i = 0; i < 9; ++i) test::addMember(game.teamBef, numbers[i], "M", {{0, -1, -1}});
  test::addMember(game.teamAft, 1, "P", {{0, 1, 1}}, 10);
  std::vector<PlayRecord> plays;
  // One walk for each entry of the list, so a shared number comes up twice and both walks go to
  // the lower member.
  for (int32_t n : numbers) plays.push_back(battingPlay(kTop, n, 0, R::Walk));
  plays.push_back(battingPlay(kTop, 12345, 0, R::Walk));  // nobody
  game.plays = plays;
  replayStatistics(game);
  // Members 4 and 5 share -1, giving 2 and 0, and members 6 and 7 share 77 in the same way. These
  // add up to 9 walks; the pitcher has 10 because the walk of the unknown batter still counts for
  // him.
  const int32_t expected[] = {1, 1, 1, 1, 2, 0, 2, 0, 1};
  for (int32_t i = 0; i < 9; ++i)
    EXPECT_EQ(befCounters(game, i).walks, expected[i])
        << "member " << i << " number " << numbers[i];
  EXPECT_EQ(aftCounters(game, 0).walksAllowed, 10);
}

// Batter, pitcher and fielder are looked up separately. Each case spoils one lookup and expects
// the other counters to be filled as usual.
TEST(ReplayBounds, AnUnusableIndexSkipsOnlyTheCounterThatNeedsIt) {
  struct Case {
    const char* what;
    PlayRecord play;
    int32_t batterPlateAppearances;  // of teamBef's member 0
    int32_t pitcherOuts;             // teamAft's starter
    int32_t fielderChances;          // teamAft's shortstop
  };
  const int32_t self = befNumber(0);
  // Index 11 is the first one past the counted members but still inside the 24 entries, so the
  // limit has to be memberCount and not the size of the roster. Position -6 would reach the
  // shortstop if its sign were dropped. The running play has no batter, hence its 0 plate
  // appearances.
  const Case cases[] = {
      {"batter not on the roster", battingPlay(kTop, 999, kStarter, R::Out, 6), 0, 1, 1},
      {"pitcher -1", battingPlay(kTop, self, -1, R::Out, 6), 1, 0, 1},
      {"pitcher at memberCount", battingPlay(kTop, self, 11, R::Out, 6), 1, 0, 1},
      {"pitcher beyond the roster", battingPlay(kTop, self, 24, R::Out, 6), 1, 0, 1},
      {"pitcher far away", battingPlay(kTop, self, 1 << 30, R::Out, 6), 1, 0, 1},
      {"fielder 0", battingPlay(kTop, self, kStarter, R::Out, 0), 1, 1, 0},
      {"fielder 10", battingPlay(kTop, self, kStarter, R::Out, 10), 1, 1, 0},
      {"fielder -6", battingPlay(kTop, self, kStarter, R::Out, -6), 1, 1, 0},
      {"running play with fielder 99", runningPlay(kTop, kStarter, R::RunnerOut, 99), 0, 1, 0},
  };
  for (const Case& c : cases) {
    GameRecord game = standardGame();
    game.plays = {c.play};
    replayStatistics(game);
    EXPECT_EQ(befCounters(game, 0).plateAppearances, c.batterPlateAppearances) << c.what;
    EXPECT_EQ(aftCounters(game, kStarter).outsPitched, c.pitcherOuts) << c.what;
    EXPECT_EQ(aftCounters(game, starterAt(6)).chances, c.fielderChances) << c.what;
  }
}

// The walk puts a on base with no usable pitcher behind him. The first run of the homer is his and
// is charged to nobody, the second is the batter's own, so the starter ends with {1, 1} and not
// {2, 2}.
TEST(ReplayBounds, RunnersOfAnInvalidPitcherStayOnBaseAndChargeNobody) {
  GameRecord game = standardGame();
  const int32_t a = befNumber(0), b = befNumber(1), x = 999;
  game.plays = {battingPlay(kTop, a, -1, R::Walk),
                // a scorer not on the roster still scores a run, charged to a's (no) pitcher
                battingPlay(kTop, b, kStarter, R::HomeRun, 0, 2, {x, b})};
  replayStatistics(game);
  expectCharged(game, {{1, 1}, {0, 0}, {0, 0}}, "walk by an unknown pitcher");
  EXPECT_EQ(befCounters(game, 1).runs, 1);
  EXPECT_EQ(befCounters(game, 0).runs, 0);
}

TEST(ReplayBounds, OddDataStaysInsideTheRecord) {
  // Half-innings outside 0..35, rosters counted beyond their 24 entries,
  // appearance counts beyond ten, substitutions with any position and a
  // scored count that disagrees with its list: nothing may be read or
  // written outside the record (the sanitizer build checks).
  GameRecord game = standardGame();
  game.teamAft.memberCount = 400;
  game.teamBef.members[3].appearanceCount = 99;
  game.teamBef.members[4].appearances[0] = {1, 99, 1};
  game.teamBef.members[5].appearances[0] = {1, -99, 1};
  // Keys 7 and 8 are half-inning 2 with one and with two outs, so the two substitution plays below
  // do match these entries and have to cope with positions 12 and 0.
  addAppearance(game.teamAft, 10, {7, 12, 1});  // a position no map holds
  addAppearance(game.teamAft, 10, {8, 0, 1});
  std::vector<PlayRecord> plays = {substitutionPlay(PlayKind::PitchingChange, 2, 1),
                                   substitutionPlay(PlayKind::DefensiveChange, 2, 2),
                                   battingPlay(2, befNumber(1), kStarter, R::ReachedOnError, 1)};
  for (int32_t half : {-7, -1, 0, 35, 36, 1 << 30}) {
    // Pitcher 23 is the last of the 24 entries and lies within the inflated memberCount.
    plays.push_back(battingPlay(half, befNumber(0), 23, R::ReachedOnError, 12, 1 << 30, {1, 2, 3}));
    plays.push_back(battingPlay(half, befNumber(0), 23, R::HomeRun, 9, 1 << 30, {}));
    plays.push_back(runningPlay(half, -9, -1, -1, {aftNumber(0), befNumber(0)}));
    for (int32_t kind = 3; kind <= 7; ++kind)
      plays.push_back(substitutionPlay(kind, half, 1 << 30));
  }
  game.plays = plays;
  replayStatistics(game);
  // Half-innings 0, 36 and 1 << 30 are even and bring two batting plays each, which makes 6. In
  // the odd ones, negative ones included, teamAft bats and teamBef's member 0 is left alone.
  EXPECT_EQ(befCounters(game, 0).plateAppearances, 6);  // the three even half-innings
  EXPECT_EQ(aftCounters(game, kStarter).errors, 1);     // the map kept its pitcher
}

TEST(ReplayClearing, EveryRunStartsFromZeroAndLeavesPitchCountsAlone) {
  GameRecord game = standardGame();
  game.plays = {battingPlay(kTop, befNumber(0), kStarter, R::HomeRun, 0, 1, {befNumber(0)})};
  replayStatistics(game);
  // Replaying the same record must give the same totals, so the counters are cleared first instead
  // of added to: one home run, not two.
  replayStatistics(game);
  EXPECT_EQ(befCounters(game, 0).homeRuns, 1);
  EXPECT_EQ(aftCounters(game, kStarter).earnedRuns, 1);

  // With no plays left, nothing but the clearing itself can account for the counters being zero
  // afterwards.
  game.plays = {};
  // Clearing stops at memberCount, so this entry must keep its value through the replay.
  game.teamBef.members[20].counters.hits = 5;  // beyond memberCount: not the replay's
  replayStatistics(game);
  for (const TeamRecord* team : {&game.teamBef, &game.teamAft})
    for (int32_t i = 0; i < team->memberCount; ++i)
      EXPECT_EQ(counterDiff({}, team->members[static_cast<size_t>(i)].counters), "") << i;
  // The pitch count sits beside the counters and not among them, so three replays have left it as
  // it was.
  EXPECT_EQ(game.teamAft.members[kStarter].pitchCount, 90);
  EXPECT_EQ(game.teamBef.members[20].counters.hits, 5);
}

}  // namespace
}  // namespace nubara
