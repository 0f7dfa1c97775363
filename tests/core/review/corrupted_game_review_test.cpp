// Copies of the example game with one fault each (or the two fields one
// fault takes): each must give exactly its finding, where the fault is.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamefile/game_file_reader.h"
#include "model/codes.h"
#include "review/game_review.h"

namespace nubara {
namespace {

// The file is loaded once and shared by the tests, so each test changes a copy. EXPECT is used
// inside the lambda because a fatal ASSERT cannot stand in a function that returns a value.
const GameRecord& exampleGame() {
  static const GameRecord game = [] {
    GameRecord g;
    EXPECT_TRUE(load(NUBARA_EXAMPLES_DIR "/game.txt", g).ok());
    return g;
  }();
  return game;
}

// A finding as the table names it: the rule and where it stands.
struct Expected {
  Rule rule;
  // The table fills these by position: {Rule::PitchCount, kNone, kAft, 8} is a finding with no
  // play, about member 8 of the second team.
  int32_t play = kNone;
  int32_t team = kNone;
  int32_t member = kNone;
  int32_t halfInning = kNone;  // checked for findings without a play
};

// Used only for the failure message; the comparison itself goes by the fields.
std::string describe(const GameRecord& game, const Finding& f) {
  return std::string(ruleInfo(f.rule).code) + " at " + findingPlace(game, f) + ": " +
         findingText(f);
}

struct Case {
  const char* what;
  std::function<void(GameRecord&)> corrupt;
  // Listed in the order in which reviewGame returns them, since the test compares entry by entry.
  std::vector<Expected> findings;  // all of them, warnings too
};

PlayRecord& play(GameRecord& g, size_t index) { return g.plays[index]; }

// The team index follows the batting: team 0 bats in the top halves, which have the even
// half-inning numbers.
constexpr int32_t kBef = 0;
constexpr int32_t kAft = 1;

const std::vector<Case>& cases() {
  // Many faults would upset a second rule as well, so a case also adjusts the fields that have to
  // agree with the faulty one. Where two findings are listed, one fault breaks two rules: with the
  // third out lowered to 2, the result's out is missing and the half-inning never closes. Pitcher
  // 0 is a fielder on the roster, so his pitch count is checked too, while pitcher 30 has no
  // member to check.
  static const std::vector<Case> table = {
      {"a run added to a cell (and to the total, as the line score sums it)",
       [](GameRecord& g) {
         // The total moves with the cell. Raised alone, the cell would also disagree with aftTotal
         // and give a TeamTotal finding.
         g.halfRuns[1] += 1;
         g.aftTotal += 1;
       },
       {{Rule::HalfRuns, 10}}},
      {"a run added to a team's total only",
       [](GameRecord& g) { g.befTotal += 1; },
       {{Rule::TeamTotal, kNone, kBef}}},
      {"runs in a half-inning without plays",
       [](GameRecord& g) {
         // Half-inning 30 is even and so belongs to the team batting first, whose total goes up
         // with it.
         g.halfRuns[30] = 1;
         g.befTotal += 1;
       },
       {{Rule::RunsWithoutPlay, kNone, kNone, kNone, 30}}},
      {"a runner removed after a single",
       [](GameRecord& g) { play(g, 1).runnerAfter1 = kNone; },
       {{Rule::RunnerDropped, 1}}},
      {"a runner added before an out",
       [](GameRecord& g) { play(g, 9).runnerBefore1 = 24; },
       {{Rule::RunnerInserted, 9}}},
      {"a half-inning that starts with a runner",
       [](GameRecord& g) { play(g, 6).runnerBefore2 = 24; },
       {{Rule::StartWithRunners, 6}}},
      {"a runner kept out of the runners of two plays, as if he had never been there",
       [](GameRecord& g) {
         // Both sides of the gap between the plays are cleared. With only the after side changed,
         // the fault would be a runner dropped between two plays, as in the case with play 1.
         play(g, 38).runnerAfter3 = kNone;
         play(g, 39).runnerBefore3 = kNone;
       },
       {{Rule::RunnerVanished, 38}}},
      {"a run scored by a man neither on base nor at bat (runs agreeing)",
       [](GameRecord& g) {
         // The extra scorer is member 5. The line score and total rise with him so that only his
         // absence from the bases is left to find.
         play(g, 8).scored.push_back(5);
         g.halfRuns[1] += 1;
         g.aftTotal += 1;
       },
       {{Rule::ScorerNotOnBase, 8}}},
      {"a runner who goes back a base (the next play agreeing)",
       [](GameRecord& g) {
         // Runner 6 is moved from third to first after play 4, and play 5 has to start from the
         // same bases.
         play(g, 4).runnerAfter3 = kNone;
         play(g, 4).runnerAfter1 = 6;
         play(g, 5).runnerBefore3 = kNone;
         play(g, 5).runnerBefore1 = 6;
       },
       {{Rule::RunnerBack, 4}}},
      {"the batter passes the runner ahead of him (the next play agreeing)",
       [](GameRecord& g) {
         // Members 3 and 33 change places on the bases from here on, so each later play up to 39
         // must carry the new order, or the review would find runners changing between plays.
         play(g, 35).runnerAfter1 = 3;
         play(g, 35).runnerAfter2 = 33;
         play(g, 36).runnerBefore1 = 3;
         play(g, 36).runnerBefore2 = 33;
         play(g, 36).runnerAfter2 = 3;
         play(g, 36).runnerAfter3 = 33;
         play(g, 37).runnerBefore2 = 3;
         play(g, 37).runnerBefore3 = 33;
         play(g, 37).runnerAfter3 = 3;
         // Being ahead, 33 is now the one who scores, and 3 stays on third for the plays that
         // follow.
         play(g, 37).scored = {33};
         for (size_t i : {38, 39}) play(g, i).runnerBefore3 = 3;
         play(g, 38).runnerAfter3 = 3;
       },
       {{Rule::RunnerPasses, 35}}},
      {"a pinch runner who replaces nobody",
       [](GameRecord& g) { play(g, 73).runnerAfter2 = 31; },
       {{Rule::PinchRunnerBases, 73}}},
      {"a pinch hitter whose play takes a runner off",
       [](GameRecord& g) { play(g, 51).runnerAfter1 = kNone; },
       {{Rule::SubstitutionMoves, 51}}},
      {"two batters exchanged",
       [](GameRecord& g) { std::swap(play(g, 12).batter, play(g, 13).batter); },
       {{Rule::BatterNotInSlot, 12}, {Rule::BatterNotInSlot, 13}}},
      {"two batters who bat in each other's turn",
       [](GameRecord& g) {
         std::swap(play(g, 12).batter, play(g, 13).batter);
         // With the slots exchanged too, each batter agrees with his own slot, and what remains is
         // the wrong turn, reported once at the first of the two plays. The case before this one
         // leaves the slots alone and gets a finding for each batter.
         std::swap(play(g, 12).battingOrder, play(g, 13).battingOrder);
       },
       {{Rule::OutOfTurn, 12}}},
      {"a batter's slot changed",
       [](GameRecord& g) { play(g, 1).battingOrder = 3; },
       {{Rule::BatterNotInSlot, 1}}},
      {"an out count lowered",
       [](GameRecord& g) { play(g, 37).outs = 0; },
       {{Rule::OutsShort, 37}}},
      {"an out count that falls",
       [](GameRecord& g) { play(g, 9).outs = 0; },
       {{Rule::OutsFall, 9}}},
      {"an out count out of range",
       [](GameRecord& g) { play(g, 0).outs = 5; },
       {{Rule::OutsRange, 0}}},
      {"the third out lowered: the result's out and the close are missing",
       [](GameRecord& g) { play(g, 5).outs = 2; },
       {{Rule::OutsShort, 5}, {Rule::HalfNotClosed, 5}}},
      {"a pitcher index of a fielder",
       [](GameRecord& g) { play(g, 0).pitcher = 0; },
       {{Rule::PitcherNotPitching, 0}, {Rule::PitchCount, kNone, kAft, 0}}},
      {"a pitcher index outside the roster",
       [](GameRecord& g) { play(g, 0).pitcher = 30; },
       {{Rule::PitcherUnknown, 0}}},
      {"a batter not on the roster",
       [](GameRecord& g) { play(g, 0).batter = 99; },
       {{Rule::BatterUnknown, 0}}},
      {"a new pitcher not on the roster",
       [](GameRecord& g) { play(g, 56).subFielder = 99; },
       {{Rule::SubstituteUnknown, 56}}},
      {"four balls in the count",
       [](GameRecord& g) { play(g, 6).balls = 4; },
       {{Rule::CountRange, 6}}},
      {"more runs batted in than runs",
       [](GameRecord& g) { play(g, 8).rbi = 2; },
       {{Rule::RbiAboveRuns, 8}}},
      {"a pitch count that is not the pitcher's last",
       [](GameRecord& g) { g.teamAft.members[8].pitchCount += 1; },
       {{Rule::PitchCount, kNone, kAft, 8}}},
      {"appearance keys that go down (the entry in force unchanged)",
       [](GameRecord& g) { g.teamBef.members[12].appearances[0].start = 40; },
       {{Rule::KeysDescend, kNone, kBef, 12}}},
      {"a bench player put at first base",
       [](GameRecord& g) { g.teamBef.members[10].appearances[0].position = 3; },
       {{Rule::PositionTwice, kNone, kBef, 10}}},
      {"a bench player put in the fourth slot",
       [](GameRecord& g) { g.teamBef.members[10].appearances[0].order = 4; },
       {{Rule::SlotTwice, kNone, kBef, 10}}},
  };
  return table;
}

TEST(CorruptedGameReview, EachFaultGivesExactlyItsFinding) {
  // The cases address plays by index and count on these three being substitutions. If the example
  // file changes, this fails first and says why.
  ASSERT_EQ(exampleGame().plays[56].kind, PlayKind::PitchingChange);
  ASSERT_EQ(exampleGame().plays[51].kind, PlayKind::PinchHitter);
  ASSERT_EQ(exampleGame().plays[73].kind, PlayKind::PinchRunner);
  // The example must have no findings of its own, or those in the table would not be the whole
  // list.
  ASSERT_TRUE(reviewGame(exampleGame()).empty());
  for (const Case& c : cases()) {
    GameRecord game = exampleGame();
    c.corrupt(game);
    const Findings found = reviewGame(game);
    std::string got;
    for (const Finding& f : found) got += "\n  " + describe(game, f);
    // The sizes are compared first, so the loop below never indexes past the expected findings.
    bool same = found.size() == c.findings.size();
    for (size_t k = 0; same && k < found.size(); ++k) {
      const Finding& f = found[k];
      const Expected& e = c.findings[k];
      same = f.rule == e.rule && f.play == e.play && f.team == e.team && f.member == e.member &&
             (e.play >= 0 || f.halfInning == e.halfInning || e.halfInning == kNone);
    }
    EXPECT_TRUE(same) << c.what << ": found" << got;
  }
}

// The example game with play-based keys: every entry from the play of its
// substitution on (the first from play 0). It holds together as it did.
TEST(CorruptedGameReview, PlayBasedKeysAreReviewedAsOutBasedOnes) {
  GameRecord game = exampleGame();
  // Finds the first play at which the team makes a substitution under the given out-based key, or
  // -1. It reads only the plays, so rewriting the appearance keys below does not disturb later
  // lookups.
  const auto playOfKey = [&](int32_t team, int32_t key) {
    int32_t outsBefore = 0;
    for (int32_t i = 0; i < game.playCount(); ++i) {
      const PlayRecord& p = game.plays[static_cast<size_t>(i)];
      // The key counts the outs before the play, which are those recorded by the previous play of
      // the same half-inning. The first play of a half-inning starts from 0.
      if (i > 0 && game.plays[static_cast<size_t>(i - 1)].halfInning == p.halfInning)
        outsBefore = game.plays[static_cast<size_t>(i - 1)].outs;
      else
        outsBefore = 0;
      const bool batting = (isTopHalf(p.halfInning) ? 0 : 1) == team;
      // A batting team changes by pinch hitter or pinch runner, a fielding team by a kind from
      // PitchingChange on, so the order of the PlayKind values matters here.
      const bool changes = batting
                               ? p.kind == PlayKind::PinchHitter || p.kind == PlayKind::PinchRunner
                               : p.kind >= PlayKind::PitchingChange;
      // Several changes may share one key, as nobody is out between them; the first play stands
      // for them all.
      if (changes && outBasedKey(p.halfInning, outsBefore) == key) return i;
    }
    return -1;
  };
  for (int32_t team = 0; team < 2; ++team) {
    TeamRecord& t = team == 0 ? game.teamBef : game.teamAft;
    for (int32_t m = 0; m < t.memberCount; ++m) {
      MemberRecord& member = t.members[static_cast<size_t>(m)];
      for (int32_t j = 0; j < member.appearanceCount; ++j) {
        Appearance& entry = member.appearances[static_cast<size_t>(j)];
        const int32_t play = entry.start == 0 ? 0 : playOfKey(team, entry.start);
        // A key that matches no substitution gives -1 and ends the test here, before it could be
        // written as a play key.
        ASSERT_GE(play, 0) << "key " << entry.start;
        entry.start = kPlayKeyBase + play;
      }
    }
  }
  ASSERT_EQ(keyEncoding(game.teamBef), KeyEncoding::PlayBased);
  EXPECT_TRUE(reviewGame(game).empty());
  // And a fault shows as it does with out-based keys.
  std::swap(game.plays[12].batter, game.plays[13].batter);
  // The same exchange as in the table, expected to give the same two findings at plays 12 and 13.
  const Findings found = reviewGame(game);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].rule, Rule::BatterNotInSlot);
  EXPECT_EQ(found[1].play, 13);
}

TEST(CorruptedGameReview, ComingBackIsAFaultUnlessTheLeagueAllowsIt) {
  GameRecord game = exampleGame();
  // The starting pitcher of the team batting first leaves at key 34; give
  // him a last entry back on the mound at the end of the 9th's top.
  MemberRecord& starter = game.teamBef.members[8];
  ASSERT_EQ(starter.appearanceCount, 2);
  // An entry is start, position, order. The third one takes part only once appearanceCount is 3,
  // and with neither position nor order it does not bring him back.
  starter.appearances[2] = {53, -1, -1};
  starter.appearanceCount = 3;
  starter.appearances[1].start = 34;
  EXPECT_TRUE(reviewGame(game).empty());
  starter.appearances[2] = {53, 0, -1};  // bench again: still out of the game
  EXPECT_TRUE(reviewGame(game).empty());
  // Order 9 alone, without a position, is enough to count as coming back.
  starter.appearances[2] = {53, -1, 9};
  // Member 9 has to give up the slot at the same key; otherwise two players would hold slot 9 and
  // the count of findings would not be 1.
  game.teamBef.members[9].appearances[2] = {53, -1, -1};  // hands slot 9 back
  game.teamBef.members[9].appearanceCount = 3;
  const Findings found = reviewGame(game);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rule, Rule::ComesBack);
  EXPECT_EQ(found[0].member, 8);
  // The same record passes once re-entry is allowed, so the finding depends on that setting alone.
  EXPECT_TRUE(reviewGame(game, ReviewSettings{.reentryAllowed = true}).empty());
}

}  // namespace
}  // namespace nubara
