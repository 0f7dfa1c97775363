// The scoring rules' own examples, each a small game of its own: who is
// charged with a run, which runs are earned, who wins, saves and holds.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "box/box_score.h"
#include "model/codes.h"

namespace nubara::box {
namespace {

using R = PlayResult;

// Both teams bat 1-9 (uniform numbers 1-9, designated hitters); the
// fielding team's pitchers are roster members 9, 10 and 11.
constexpr int32_t kStarter = 9;
// Plays name pitchers by roster index, counted from 0, but batters and incoming players by uniform
// number, which is one higher. The reliever is thus 10 in a batting play and 11 in a pitching
// change.
constexpr int32_t kReliever = 10;
constexpr int32_t kCloser = 11;

GameRecord smallGame() {
  GameRecord game;
  for (TeamRecord* team : {&game.teamBef, &game.teamAft}) {
    team->memberCount = 12;
    for (int32_t i = 0; i < 12; ++i) {
      MemberRecord& m = team->members[static_cast<size_t>(i)];
      m.number = i + 1;
      m.name = "p" + std::to_string(i + 1);
      m.appearanceCount = 1;
      // The last value is the slot in the order: members 0 to 8 take 1 to 9, and the pitchers get
      // -1 as they do not bat. In the middle, member 0 gets 0 for the designated hitter, because 1
      // is kept for the three pitchers.
      m.appearances[0] = {0, i < 9 ? (i == 0 ? 0 : i + 1) : 1, i < 9 ? i + 1 : -1};
      if (i >= 9) m.pitchCount = 10;
    }
  }
  return game;
}

// Runners go by uniform number, and braces fill from first base on: {1} is batter 1 on first,
// {kNone, 2} is batter 2 on second.
struct Bases {
  int32_t first = kNone, second = kNone, third = kNone;
};

// `outs` is the count once the play is over, so the first out of a half carries 1 and a single
// after it still 1. `before` repeats the bases that the last play left. A batter who scores on his
// own hit is listed in `scored` too: {2, 4} is batter 4's home run with 2 on base.
PlayRecord batting(int32_t half, int32_t outs, int32_t batter, int32_t result, int32_t pitcher,
                   Bases before = {}, Bases after = {}, std::vector<int32_t> scored = {},
                   int32_t rbi = 0, int32_t fielder = 6) {
  PlayRecord p;
  p.kind = PlayKind::Batting;
  p.halfInning = half;
  p.outs = outs;
  p.batter = batter;
  p.battingOrder = batter;
  p.result = result;
  p.pitcher = pitcher;
  p.fielder = fielder;
  p.runnerBefore1 = before.first;
  p.runnerBefore2 = before.second;
  p.runnerBefore3 = before.third;
  p.runnerAfter1 = after.first;
  p.runnerAfter2 = after.second;
  p.runnerAfter3 = after.third;
  p.scored = std::move(scored);
  p.rbi = rbi;
  return p;
}

// Carries the outs and the count at the moment of the change, but no bases. The defaults suit a
// change between batters; the walk case passes 3 balls, 1 strike and batter 2 to make the change
// during his turn at bat.
PlayRecord change(int32_t half, int32_t outs, int32_t incomingNumber, int32_t balls = 0,
                  int32_t strikes = 0, int32_t batter = 0) {
  PlayRecord p;
  p.kind = PlayKind::PitchingChange;
  p.halfInning = half;
  p.outs = outs;
  p.subFielder = incomingNumber;
  p.balls = balls;
  p.strikes = strikes;
  p.batter = batter;
  return p;
}

// The error entry that follows a hit: no movement of its own, the bases
// as the hit left them.
PlayRecord throwingError(int32_t half, int32_t outs, int32_t batter, Bases bases) {
  PlayRecord p = batting(half, outs, batter, R::AdvanceOnError, kStarter, bases, bases);
  p.kind = PlayKind::Running;
  return p;
}

// Three quick outs for the half, by `pitcher`, from batter `first` on.
void threeOuts(std::vector<PlayRecord>& plays, int32_t half, int32_t pitcher, int32_t first = 1) {
  // The outs rise 1, 2, 3 and the batters wrap after the ninth: from `first` 8 they are 8, 9 and
  // 1.
  for (int32_t k = 0; k < 3; ++k)
    plays.push_back(batting(half, k + 1, (first + k - 1) % 9 + 1, R::Out, pitcher));
}

// A missing line fails the expectation once, and the caller then reads an empty static line
// instead of going through a null pointer.
const PitcherLine& line(const BoxScore& box, int32_t team, int32_t member) {
  const PitcherLine* found = findPitcher(box, {team, member});
  EXPECT_NE(found, nullptr) << "no line for member " << member;
  static const PitcherLine kNoLine;
  return found ? *found : kNoLine;
}

// Runs and earned runs of the home team's pitchers when the visitors bat
// the plays of one half-inning.
struct ChargeCase {
  const char* name;
  std::vector<PlayRecord> plays;
  std::array<int32_t, 3> runs;    // starter, reliever, closer
  std::array<int32_t, 3> earned;  // by each one's own rebuilt inning
  int32_t teamEarned;
};

// In the first case the starter leaves one runner. Batter 2 replaces him on a force and scores on
// batter 4's home run, so 2's run is the starter's and 4's the reliever's. In the missed-out case
// the error should have ended the inning, so the team has no earned run, yet the reliever came in
// after it and the home run is earned against him.
TEST(RuleExamplesTest, RunsChargedAndEarned) {
  // In the last case half-inning 18 is the top of the tenth, and runner 9 is on second before the
  // first play, with no play that put him there. His run is charged to the starter but is earned
  // neither for him nor for the team.
  const std::vector<ChargeCase> cases = {
      {"a fielder's choice keeps the number of runners the starter left",
       {batting(0, 0, 1, R::Walk, kStarter, {}, {1}), change(0, 0, kReliever + 1),
        // The batter forces the starter's runner at second: he is the
        // starter's now.
        batting(0, 1, 2, R::Out, kReliever, {1}, {2}),
        batting(0, 2, 3, R::Out, kReliever, {2}, {kNone, 2}),
        batting(0, 2, 4, R::HomeRun, kReliever, {kNone, 2}, {}, {2, 4}, 2),
        batting(0, 3, 5, R::Strikeout, kReliever)},
       {1, 1, 0},
       {1, 1, 0},
       2},
      {"a runner put out stealing takes one off the count",
       {batting(0, 0, 1, R::Walk, kStarter, {}, {1}), change(0, 0, kReliever + 1),
        [] {
          // Runner 1 is put out while batter 2 is still up, so 2's single follows with the count
          // of outs still at one. The starter has no runner left to answer for, and both later
          // runs go to the reliever.
          PlayRecord p = batting(0, 1, 2, R::RunnerOut, kReliever, {1}, {});
          p.kind = PlayKind::Running;
          return p;
        }(),
        batting(0, 1, 2, R::Single, kReliever, {}, {2}),
        batting(0, 1, 3, R::HomeRun, kReliever, {2}, {}, {2, 3}, 2),
        batting(0, 2, 4, R::Out, kReliever), batting(0, 3, 5, R::Out, kReliever)},
       {0, 2, 0},
       {0, 2, 0},
       2},
      {"a walk on a count the starter left is his",
       {batting(0, 1, 1, R::Out, kStarter), change(0, 1, kReliever + 1, 3, 1, 2),
        batting(0, 1, 2, R::Walk, kReliever, {}, {2}),
        batting(0, 1, 3, R::HomeRun, kReliever, {2}, {}, {2, 3}, 2),
        batting(0, 2, 4, R::Out, kReliever), batting(0, 3, 5, R::Out, kReliever)},
       {1, 1, 0},
       {1, 1, 0},
       2},
      {"a reliever does not get the benefit of the out missed before him",
       {batting(0, 1, 1, R::Out, kStarter), batting(0, 2, 2, R::Out, kStarter),
        // The third out, missed: the inning is over for the starter.
        batting(0, 2, 3, R::ReachedOnError, kStarter, {}, {3}), change(0, 2, kReliever + 1),
        batting(0, 2, 4, R::HomeRun, kReliever, {3}, {}, {3, 4}, 1),
        batting(0, 3, 5, R::Out, kReliever)},
       {1, 1, 0},
       {0, 1, 0},
       0},
      {"a runner's advance on a passed ball is not his",
       {batting(0, 0, 1, R::Double, kStarter, {}, {kNone, 1}),
        [] {
          // Batter 2 stays up, and his sacrifice comes next. Take the passed ball away and runner
          // 1 is still on second when the fly is caught, so the starter is charged with a run that
          // is not earned.
          PlayRecord p = batting(0, 0, 2, R::PassedBall, kStarter, {kNone, 1}, {kNone, kNone, 1});
          p.kind = PlayKind::Running;
          p.fielder = 2;
          return p;
        }(),
        // A fly that scores him from third, but not from second.
        batting(0, 1, 2, R::Sacrifice, kStarter, {kNone, kNone, 1}, {}, {1}, 1, 8),
        batting(0, 2, 3, R::Out, kStarter), batting(0, 3, 4, R::Out, kStarter)},
       {1, 0, 0},
       {0, 0, 0},
       0},
      {"the base taken on an error costs the run the next double brings",
       {batting(0, 0, 1, R::Single, kStarter, {}, {kNone, 1}), throwingError(0, 0, 1, {kNone, 1}),
        // From second he scores; from first, where the rebuilt inning has
        // him, the double takes him to third only.
        batting(0, 0, 2, R::Double, kStarter, {kNone, 1}, {kNone, 2}, {1}, 1),
        batting(0, 1, 3, R::Out, kStarter, {kNone, 2}, {kNone, 2}),
        batting(0, 2, 4, R::Out, kStarter, {kNone, 2}, {kNone, 2}),
        batting(0, 3, 5, R::Out, kStarter, {kNone, 2}, {kNone, 2})},
       {1, 0, 0},
       {0, 0, 0},
       0},
      {"a home run after the error brings him in all the same",
       {batting(0, 0, 1, R::Single, kStarter, {}, {kNone, 1}), throwingError(0, 0, 1, {kNone, 1}),
        batting(0, 1, 2, R::Out, kStarter, {kNone, 1}, {kNone, 1}),
        batting(0, 1, 3, R::HomeRun, kStarter, {kNone, 1}, {}, {1, 3}, 2),
        batting(0, 2, 4, R::Out, kStarter), batting(0, 3, 5, R::Out, kStarter)},
       {2, 0, 0},
       {2, 0, 0},
       2},
      {"the runner an extra inning starts with is unearned",
       {batting(18, 0, 1, R::Single, kStarter, {kNone, 9}, {1, kNone, 9}),
        batting(18, 0, 2, R::Single, kStarter, {1, kNone, 9}, {2, 1}, {9}, 1),
        batting(18, 1, 3, R::Out, kStarter, {2, 1}, {2, 1}),
        batting(18, 2, 4, R::Out, kStarter, {2, 1}, {2, 1}),
        batting(18, 3, 5, R::Out, kStarter, {2, 1}, {2, 1})},
       {1, 0, 0},
       {0, 0, 0},
       0},
  };
  for (const ChargeCase& c : cases) {
    GameRecord game = smallGame();
    game.plays = c.plays;
    const BoxScore box = buildBoxScore(game);
    const int32_t members[3] = {kStarter, kReliever, kCloser};
    for (size_t k = 0; k < 3; ++k) {
      // All these halves are tops, so the home side, team 1, is in the field. A pitcher who did
      // not come in, such as the closer here, may have no line and then counts as zero; line()
      // would report him as a failure.
      const PitcherLine* p = findPitcher(box, {1, members[k]});
      EXPECT_EQ(p ? p->runs : 0, c.runs[k]) << c.name << ": runs of pitcher " << k;
      EXPECT_EQ(p ? p->earnedRuns : 0, c.earned[k]) << c.name << ": earned runs of pitcher " << k;
    }
    EXPECT_EQ(box.teams[1].earnedRuns, c.teamEarned) << c.name;
    int32_t sum = 0;
    // The pitchers' total is checked apart from the team's because the two can differ: in the
    // missed-out case it is 1 against 0.
    for (const PitcherLine& p : box.teams[1].pitchers) sum += p.earnedRuns;
    EXPECT_EQ(box.teams[1].pitchersEarnedRuns, sum) << c.name;
  }
}

// A nine-inning game in which the home team scores `homeRuns[i]` in the
// bottom of inning i+1 (one home run after another by its batter 1) and the
// visitors `visitorRuns[i]` in the top, with each half's pitchers given by
// inning: pitchers of the home team (fielding in the top halves) and of the
// visitors (fielding in the bottom halves).
struct Script {
  std::array<int32_t, 9> visitorRuns{};
  std::array<int32_t, 9> homeRuns{};
  // Roster indices, to be filled for all nine innings: a 0 left here names member 0, a batter,
  // while a 0 in the run arrays just means no runs.
  std::array<int32_t, 9> homePitchers{};
  std::array<int32_t, 9> visitorPitchers{};
};

// Each half is written as a pitching change if one is due, then the runs, then three outs. The
// outs follow whatever the score, so a walk-off cannot be scripted; the line score test builds its
// own by hand.
GameRecord scriptedGame(const Script& s) {
  GameRecord game = smallGame();
  // The last pitcher of each fielding side, the home team's first. Starting from none keeps the
  // starting pitcher from being written as a change.
  std::array<int32_t, 2> last{kNone, kNone};
  for (int32_t inning = 0; inning < 9; ++inning) {
    for (int32_t t = 0; t < 2; ++t) {
      const int32_t half = inning * 2 + t;
      const int32_t runs = t == 0 ? s.visitorRuns[static_cast<size_t>(inning)]
                                  : s.homeRuns[static_cast<size_t>(inning)];
      const int32_t pitcher = t == 0 ? s.homePitchers[static_cast<size_t>(inning)]
                                     : s.visitorPitchers[static_cast<size_t>(inning)];
      if (t == 1 && inning == 8 && game.plays.size() > 0) {
        // The bottom of the ninth is played only when the home team trails
        // or is tied.
        int32_t bef = 0, aft = 0;
        // The home total leaves out the ninth, which is still to come when this is decided. A 1-0
        // home lead stops the game after 17 halves, while 1-1 goes on to the bottom half.
        for (int32_t k = 0; k < 9; ++k) bef += s.visitorRuns[static_cast<size_t>(k)];
        for (int32_t k = 0; k < 8; ++k) aft += s.homeRuns[static_cast<size_t>(k)];
        if (aft > bef) break;
      }
      if (pitcher != last[static_cast<size_t>(t)] && last[static_cast<size_t>(t)] != kNone)
        game.plays.push_back(change(half, 0, pitcher + 1));
      last[static_cast<size_t>(t)] = pitcher;
      // The bases are empty each time, so every play brings exactly one run and leaves no runner
      // for a later pitcher to inherit.
      for (int32_t r = 0; r < runs; ++r)
        game.plays.push_back(batting(half, 0, 1, R::HomeRun, pitcher, {}, {}, {1}, 1));
      threeOuts(game.plays, half, pitcher, 2);
    }
  }
  return game;
}

struct DecisionCase {
  const char* name;
  Script script;
  Decision win, loss, save;
  std::vector<Decision> holds;  // NPB
};

// In the first case the starter has only four innings of a 1-0 game, so the win passes to the
// reliever, who pitched three, and the closer gets the save. The winner is given no hold besides.
// In the last case the visitors lead 2-0 until their reliever allows three runs in the eighth,
// which makes the loss his.
TEST(RuleExamplesTest, Decisions) {
  auto all = [](int32_t p) {
    std::array<int32_t, 9> a{};
    a.fill(p);
    return a;
  };
  // In the tied case the reliever keeps the score at 1-1 through the seventh. The closer pitches
  // the top of the eighth, the home team scores in the bottom, and he is the winner as pitcher of
  // record, so there is no save for him.
  const std::vector<DecisionCase> cases = {
      {"a starter short of five innings gives the win to the best reliever",
       {.visitorRuns = {},
        .homeRuns = {1, 0, 0, 0, 0, 0, 0, 0, 0},
        .homePitchers = {kStarter, kStarter, kStarter, kStarter, kReliever, kReliever, kReliever,
                         kCloser, kCloser},
        .visitorPitchers = all(kStarter)},
       {1, kReliever},
       {0, kStarter},
       {1, kCloser},
       {}},
      {"a save by three innings with a lead of six",
       {.visitorRuns = {},
        .homeRuns = {6, 0, 0, 0, 0, 0, 0, 0, 0},
        .homePitchers = {kStarter, kStarter, kStarter, kStarter, kStarter, kStarter, kCloser,
                         kCloser, kCloser},
        .visitorPitchers = all(kStarter)},
       {1, kStarter},
       {0, kStarter},
       {1, kCloser},
       {}},
      {"no save for one inning with a lead of four",
       {.visitorRuns = {},
        .homeRuns = {4, 0, 0, 0, 0, 0, 0, 0, 0},
        .homePitchers = {kStarter, kStarter, kStarter, kStarter, kStarter, kStarter, kStarter,
                         kStarter, kCloser},
        .visitorPitchers = all(kStarter)},
       {1, kStarter},
       {0, kStarter},
       {},
       {}},
      {"a hold kept in a tied game, the win to the pitcher of record",
       {.visitorRuns = {1, 0, 0, 0, 0, 0, 0, 0, 0},
        .homeRuns = {1, 0, 0, 0, 0, 0, 0, 1, 0},
        .homePitchers = {kStarter, kStarter, kStarter, kStarter, kStarter, kStarter, kReliever,
                         kCloser, kCloser},
        .visitorPitchers = all(kStarter)},
       {1, kCloser},
       {0, kStarter},
       {},
       {{1, kReliever}}},
      {"a hold, then the save, for a one-run lead",
       {.visitorRuns = {},
        .homeRuns = {1, 0, 0, 0, 0, 0, 0, 0, 0},
        .homePitchers = {kStarter, kStarter, kStarter, kStarter, kStarter, kStarter, kStarter,
                         kReliever, kCloser},
        .visitorPitchers = all(kStarter)},
       {1, kStarter},
       {0, kStarter},
       {1, kCloser},
       {{1, kReliever}}},
      {"a tied lead lost by the visitors' reliever: his the loss",
       {.visitorRuns = {2, 0, 0, 0, 0, 0, 0, 0, 0},
        .homeRuns = {0, 0, 0, 0, 0, 0, 0, 3, 0},
        .homePitchers = all(kStarter),
        .visitorPitchers = {kStarter, kStarter, kStarter, kStarter, kStarter, kStarter, kStarter,
                            kReliever, kReliever}},
       {1, kStarter},
       {0, kReliever},
       {},
       {}},
  };
  // Each script is scored under both rule sets. Win and save must agree, whereas holds and their
  // points belong to NPB alone: the same reliever has one hold point there and none under MLB.
  for (const DecisionCase& c : cases) {
    const GameRecord game = scriptedGame(c.script);
    const BoxScore npb = buildBoxScore(game, RuleSet::Npb);
    EXPECT_EQ(npb.win, c.win) << c.name << ": win " << npb.win.team << "/" << npb.win.member;
    EXPECT_EQ(npb.loss, c.loss) << c.name << ": loss " << npb.loss.member;
    EXPECT_EQ(npb.save, c.save) << c.name << ": save " << npb.save.member;
    EXPECT_EQ(npb.holds, c.holds) << c.name;
    const BoxScore mlb = buildBoxScore(game, RuleSet::Mlb);
    EXPECT_EQ(mlb.win, c.win) << c.name;
    EXPECT_EQ(mlb.save, c.save) << c.name;
    EXPECT_TRUE(mlb.holds.empty()) << c.name;
    for (const Decision& hold : c.holds) {
      EXPECT_EQ(line(npb, hold.team, hold.member).holdPoints, 1) << c.name;
      EXPECT_EQ(line(mlb, hold.team, hold.member).holdPoints, 0) << c.name;
    }
  }
}

// One run each in the first inning leaves it 1-1 to the end, so the bottom of the ninth is played
// and three relief innings earn no save.
TEST(RuleExamplesTest, TiedGameHasNoDecisions) {
  Script s{.visitorRuns = {1},
           .homeRuns = {1},
           .homePitchers = {kStarter, kStarter, kStarter, kStarter, kStarter, kStarter, kReliever,
                            kReliever, kReliever},
           .visitorPitchers = {kStarter, kStarter, kStarter, kStarter, kStarter, kStarter, kStarter,
                               kStarter, kStarter}};
  const BoxScore box = buildBoxScore(scriptedGame(s));
  EXPECT_FALSE(box.win.exists());
  EXPECT_FALSE(box.loss.exists());
  EXPECT_FALSE(box.save.exists());
}

// With a 2-0 home lead the script stops after the top of the ninth: still nine innings, but eight
// entries for the home team against nine for the visitors.
TEST(RuleExamplesTest, LineScoreMarksTheHalfNotPlayedAndTheWalkOff) {
  Script home{.visitorRuns = {}, .homeRuns = {2}, .homePitchers = {}, .visitorPitchers = {}};
  home.homePitchers.fill(kStarter);
  home.visitorPitchers.fill(kStarter);
  const BoxScore notPlayed = buildBoxScore(scriptedGame(home));
  EXPECT_EQ(notPlayed.innings, 9);
  EXPECT_TRUE(notPlayed.teams[1].lastHalfNotPlayed);
  EXPECT_EQ(notPlayed.teams[1].inningRuns.size(), 8u);
  EXPECT_EQ(notPlayed.teams[0].inningRuns.size(), 9u);

  // A walk-off single in the bottom of the ninth, one out.
  GameRecord game = smallGame();
  // Halves 0 to 16 run through the top of the ninth without a run; half 17, built below, is its
  // bottom.
  for (int32_t half = 0; half < 17; ++half) threeOuts(game.plays, half, kStarter);
  game.plays.push_back(batting(17, 0, 1, R::Double, kStarter, {}, {kNone, 1}));
  game.plays.push_back(batting(17, 1, 2, R::Out, kStarter, {kNone, 1}, {kNone, 1}));
  game.plays.push_back(batting(17, 1, 3, R::Single, kStarter, {kNone, 1}, {3}, {1}, 1));
  const BoxScore walkOff = buildBoxScore(game);
  EXPECT_TRUE(walkOff.teams[1].walkOff);
  EXPECT_FALSE(walkOff.teams[1].lastHalfNotPlayed);
  EXPECT_EQ(walkOff.teams[1].inningRuns.back(), 1);
  // Batter 3 is on first when the winning run scores, and he counts as left on base although the
  // half stops at one out.
  EXPECT_EQ(walkOff.teams[1].leftOnBase, 1);
  EXPECT_EQ(walkOff.teams[0].doublePlays, 0);
}

}  // namespace
}  // namespace nubara::box

namespace nubara::box {
namespace {

// The two passes differ only in the strikes at the moment of the substitution. With two, strikeout
// and at-bat go to number 3; with one, to the pinch hitter. `game` is reused, which works because
// each pass sets the same roster entries and replaces the plays whole.
TEST(RuleExamplesTest, PinchHitterStruckOutOnTwoStrikesLeftToTheBatterBefore) {
  GameRecord game = smallGame();
  // Visitors' member 12 (number 13) bats for number 3, who left on two
  // strikes; a pinch hitter sent up on one strike keeps his own.
  for (int32_t twoStrikes : {2, 1}) {
    game.teamBef.memberCount = 13;
    MemberRecord& hitter = game.teamBef.members[12];
    hitter.number = 13;
    hitter.appearanceCount = 1;
    // The pinch hitter takes slot 3 in the order, and the entry added to member 2 below has -1
    // there, since he no longer bats.
    hitter.appearances[0] = {1, 0, 3};
    game.teamBef.members[2].appearanceCount = 2;
    game.teamBef.members[2].appearances[1] = {1, -1, -1};
    PlayRecord ph;
    ph.kind = PlayKind::PinchHitter;
    ph.halfInning = 0;
    ph.outs = 1;
    ph.batter = 3;
    ph.subBatter = 13;
    ph.strikes = twoStrikes;
    game.plays = {batting(0, 1, 1, R::Out, kStarter), ph, batting(0, 2, 13, R::Strikeout, kStarter),
                  batting(0, 3, 4, R::Out, kStarter)};
    const BoxScore box = buildBoxScore(game);
    const BatterLine* replaced = nullptr;
    const BatterLine* pinch = nullptr;
    for (const BatterLine& line : box.teams[0].batters) {
      // Lines are matched by roster index, one below the uniform number: 2 is number 3 and 12 is
      // number 13.
      if (line.member == 2) replaced = &line;
      if (line.member == 12) pinch = &line;
    }
    ASSERT_NE(replaced, nullptr);
    ASSERT_NE(pinch, nullptr);
    EXPECT_EQ(pinch->role, EntryRole::PinchHitter);
    EXPECT_EQ(replaced->strikeouts, twoStrikes == 2 ? 1 : 0) << twoStrikes;
    EXPECT_EQ(replaced->atBats, twoStrikes == 2 ? 1 : 0) << twoStrikes;
    EXPECT_EQ(pinch->strikeouts, twoStrikes == 2 ? 0 : 1) << twoStrikes;
    // The pitcher's strikeout is his either way.
    EXPECT_EQ(line(box, 1, kStarter).strikeouts, 1);
  }
}

}  // namespace
}  // namespace nubara::box
