/*
 * Pins how the player numbers in a play record are walked, classified and rewritten, and which
 * team a side means in a given half-inning. A helper fills a play with 1 to 12 in visiting order,
 * so a skipped, repeated or swapped field shows in the collected list.
 */
#include "model/player_references.h"

#include <gtest/gtest.h>

#include <set>

namespace nubara {
namespace {

// A play whose every player field holds a value of its own.
PlayRecord playWithDistinctReferences() {
  PlayRecord play;
  play.batter = 1;
  play.runnerBefore1 = 2;
  play.runnerBefore2 = 3;
  play.runnerBefore3 = 4;
  play.runnerAfter1 = 5;
  play.runnerAfter2 = 6;
  play.runnerAfter3 = 7;
  play.scored = {8, 9};
  play.subBatter = 10;
  play.subFielder = 11;
  play.pitcher = 12;
  return play;
}

TEST(PlayerReferences, VisitEveryPlayerFieldOnceAndEachScoredEntry) {
  const PlayRecord play = playWithDistinctReferences();
  std::vector<int32_t> seen;
  std::set<PlayerField> fields;
  forEachPlayerReference(play, [&](const int32_t& value, const PlayerReference& reference) {
    seen.push_back(value);
    fields.insert(reference.field);
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Both entries of scored, 8 and 9, fall into one field, so the 12 values come from 11 distinct
  // fields.
  EXPECT_EQ(fields.size(), kPlayerReferences.size());
}

TEST(PlayerReferences, SidesAndKindsOfValue) {
  for (const PlayerReference& reference : kPlayerReferences) {
    const bool fielding =
        reference.field == PlayerField::SubFielder || reference.field == PlayerField::Pitcher;
    EXPECT_EQ(reference.side == PlaySide::Fielding, fielding) << static_cast<int>(reference.field);
    EXPECT_EQ(reference.rosterIndex, reference.field == PlayerField::Pitcher);
  }
}

TEST(PlayerReferences, AVisitorCanRewriteTheValues) {
  PlayRecord play = playWithDistinctReferences();
  forEachPlayerReference(play, [](int32_t& value, const PlayerReference&) { value += 100; });
  EXPECT_EQ(play.batter, 101);
  EXPECT_EQ(play.scored, (std::vector<int32_t>{108, 109}));
  EXPECT_EQ(play.pitcher, 112);
  // A list has no single value to point at, so the lookup gives null for this field.
  EXPECT_EQ(playerField(play, PlayerField::Scored), nullptr);
}

TEST(PlayerReferences, TheSideNamesTheTeamByHalfInning) {
  GameRecord game;
  // Half-inning 4 is even, so teamBef bats; 5 is odd and the two teams swap roles.
  EXPECT_EQ(&teamOnSide(game, PlaySide::Batting, 4), &game.teamBef);
  EXPECT_EQ(&teamOnSide(game, PlaySide::Fielding, 4), &game.teamAft);
  EXPECT_EQ(&teamOnSide(game, PlaySide::Batting, 5), &game.teamAft);
  EXPECT_EQ(&teamOnSide(game, PlaySide::Fielding, 5), &game.teamBef);
}

}  // namespace
}  // namespace nubara
