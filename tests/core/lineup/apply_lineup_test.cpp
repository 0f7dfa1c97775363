/*
 * Checks how an edited lineup table is written back into one team and into the plays of its game.
 * The lookups turn a batting order, a position or a place on the bench into a roster index, and
 * renumber turns an old uniform number into the member's present one. The applyLineup tests share
 * one path: build a game with plays on both sides, fill rows from a team, change a few, apply them
 * and compare roster and plays. Batters, runners and substitutes are stored in the plays as
 * uniform numbers but pitchers as roster indexes, so the two follow different rules.
 */
#include "lineup/apply_lineup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lineup/lineup_table.h"
#include "model/codes.h"
#include "test_games.h"

namespace nubara {
namespace {

using test::addMember;
using test::battingPlay;
using test::standardGame;
using test::substitutionPlay;

// An appearance is written as start, position, order. Only the first one counts: "c" has position
// 6 and order 2 in its second, and neither lookup finds it there. A first order outside 1-9 puts a
// member on the bench, so c, d and e (none, 0 and 12) are bench members 0, 1 and 2, although
// memberAtOrder still finds e when asked for 12.
TEST(TeamLookups, ReadTheFirstAppearanceInRosterOrder) {
  TeamRecord team;
  addMember(team, 1, "a", {{0, 1, 3}});
  addMember(team, 2, "b", {{0, 1, 3}});  // the same order and position as a
  addMember(team, 3, "c", {{0, 4, kNone}, {6, 6, 2}});
  addMember(team, 4, "d", {{0, kNone, 0}});
  addMember(team, 5, "e", {{0, 2, 12}});
  struct Case {
    int32_t (*lookup)(const TeamRecord&, int32_t);
    int32_t argument;
    int32_t expected;
  };
  const Case cases[] = {
      {memberAtOrder, 3, 0},    {memberAtOrder, 2, kNone},    {memberAtOrder, 12, 4},
      {memberAtPosition, 1, 0}, {memberAtPosition, 6, kNone}, {memberAtPosition, 2, 4},
      {benchMember, 0, 2},      {benchMember, 1, 3},          {benchMember, 2, 4},
      {benchMember, 3, kNone},  {benchMember, -1, kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lookup(team, c.argument), c.expected) << c.argument;

  const TeamRecord empty;  // every entry's first appearance has an order, none is in use
  EXPECT_EQ(memberAtOrder(empty, 1), kNone);
  EXPECT_EQ(benchMember(empty, 0), kNone);
  // Unused entries hold position -1 from the start, so a search for -1 has to stop at memberCount
  // or it would return one of them.
  EXPECT_EQ(memberAtPosition(empty, -1), kNone);
}

// The previous numbers are indexed like the roster and hold the state before an edit, while the
// team holds the new numbers. 5 is found first at index 0, whose number is now 7, so the 9 at
// index 1 is not reached. A number that nobody had comes back as it is.
TEST(Renumber, TheFirstMemberWithThePreviousNumberDecides) {
  TeamRecord team;
  addMember(team, 7, "a", {});
  addMember(team, 9, "b", {});
  addMember(team, kNone, "c", {});
  PreviousNumbers previous;
  previous.fill(kNone);
  previous[0] = 5;
  previous[1] = 5;
  previous[2] = 8;
  EXPECT_EQ(renumber(team, previous, 5), 7);
  EXPECT_EQ(renumber(team, previous, 8), 8) << "the member has no number now";
  EXPECT_EQ(renumber(team, previous, 6), 6);
  EXPECT_EQ(renumber(team, previous, kNone), kNone);
  previous[3] = 4;  // beyond the roster in use
  EXPECT_EQ(renumber(team, previous, 4), 4);
}

// The standard game with plays on both sides. teamBef bats in the top
// halves and fields in the bottom halves; its pitcher is roster index 0.
GameRecord gameWithPlays() {
  GameRecord game = standardGame();
  game.teamAft.members[4].number = 15;  // the other team also has a 15
  std::vector<PlayRecord>& plays = game.plays;

  // 15 is B4 and 17 is B6, so an exchange of these two numbers has to show in the batter, the
  // runner fields and the scored list.
  PlayRecord top = battingPlay(0, 15, 0, PlayResult::Single, 0, 2, {15, 17});
  top.runnerBefore1 = 17;
  top.runnerBefore2 = 15;
  top.runnerAfter3 = 17;
  plays.push_back(top);
  PlayRecord pinch = substitutionPlay(PlayKind::PinchHitter, 0, 1);
  pinch.batter = 16;
  pinch.subBatter = 17;
  plays.push_back(pinch);
  plays.push_back(battingPlay(1, 15, 3, PlayResult::Out));  // teamAft's 15 bats
  PlayRecord defence = substitutionPlay(PlayKind::DefensiveChange, 1, 1);
  defence.pitcher = 3;
  defence.subFielder = 15;
  plays.push_back(defence);
  // Half-inning 3 is a bottom half, where teamBef fields. This play divides teamBef's fielding
  // plays: indexes 2 and 3 follow the table, while this one and index 5 keep what they hold.
  PlayRecord change = substitutionPlay(PlayKind::PitchingChange, 3, 0);
  change.pitcher = 9;
  change.subFielder = 20;
  plays.push_back(change);
  PlayRecord later = battingPlay(3, 31, 9, PlayResult::Out);
  later.subFielder = 15;
  plays.push_back(later);
  // Batting plays are renumbered through the whole game, so this 17 is replaced although the play
  // comes after the pitching change.
  plays.push_back(battingPlay(4, 17, 0, PlayResult::Walk));  // teamBef bats again
  return game;
}

// Rows 0-8 are the batting orders 1-9 and the bench starts at row 9, so for this team a row index
// is also the roster index.
LineupRows filledRows(const GameRecord& game) { return LineupTable(game.teamBef).rows(); }

// Both replacements must start from the numbers before the edit. Replacing 15 by 17 and then 17 by
// 15 would leave both players with 15; a single lookup per stored number gives 15 to 17 and 17 to
// 15.
TEST(ApplyLineup, TwoPlayersExchangingNumbersExchangeThemInEveryPlay) {
  GameRecord game = gameWithPlays();
  LineupRows rows = filledRows(game);
  rows[4].number = 17;  // B4 was 15
  rows[6].number = 15;  // B6 was 17
  applyLineup(game, TeamSide::Bef, "Bef", rows);

  EXPECT_EQ(game.teamBef.members[4].number, 17);
  EXPECT_EQ(game.teamBef.members[6].number, 15);
  const PlayRecord& top = game.plays[0];
  EXPECT_EQ(top.batter, 17);
  EXPECT_EQ(top.runnerBefore1, 15);
  EXPECT_EQ(top.runnerBefore2, 17);
  EXPECT_EQ(top.runnerAfter3, 15);
  EXPECT_EQ(top.scored, (std::vector<int32_t>{17, 15})) << "both entries, each renumbered";
  EXPECT_EQ(game.plays[1].subBatter, 15);
  EXPECT_EQ(game.plays[1].batter, 16);
  EXPECT_EQ(game.plays[2].batter, 15) << "the other team's 15 is not renumbered";
  EXPECT_EQ(game.plays[3].subFielder, 17) << "a fielding play before the pitching change";
  EXPECT_EQ(game.plays[4].subFielder, 20);
  EXPECT_EQ(game.plays[5].subFielder, 15) << "after the first pitching change: unchanged";
  EXPECT_EQ(game.plays[6].batter, 15);
}

// Position 1 in the first appearance decides who pitches. B0's count of 90 moves to B3 and leaves
// 0 behind, and the plays name the new pitcher by his roster index, 3.
TEST(ApplyLineup, ANewPitcherTakesThePitchCountAndThePlaysBeforeTheFirstChange) {
  GameRecord game = gameWithPlays();
  LineupRows rows = filledRows(game);
  rows[3].position = 1;  // B3 pitches, B0 plays second
  rows[0].position = 4;
  applyLineup(game, TeamSide::Bef, "Bef", rows);
  EXPECT_EQ(game.teamBef.members[3].pitchCount, 90);
  EXPECT_EQ(game.teamBef.members[0].pitchCount, 0);
  EXPECT_EQ(game.teamBef.members[3].appearances[0].position, 1);
  EXPECT_EQ(game.teamBef.members[0].appearances[0].position, 4);
  EXPECT_EQ(game.plays[2].pitcher, 3);
  EXPECT_EQ(game.plays[3].pitcher, 3);
  EXPECT_EQ(game.plays[4].pitcher, 9) << "the first pitching change keeps its pitcher";
  EXPECT_EQ(game.plays[5].pitcher, 9);
  EXPECT_EQ(game.plays[0].pitcher, 0) << "teamAft's pitcher is not touched";
}

// The pitch count moves only when another member takes position 1. B0 still holds it after 11
// becomes 50; a comparison by number instead of by member would take him for a new pitcher.
TEST(ApplyLineup, ANewNumberForThePitcherKeepsHisPitchCount) {
  GameRecord game = gameWithPlays();
  LineupRows rows = filledRows(game);
  rows[0].number = 50;
  applyLineup(game, TeamSide::Bef, "Bef", rows);
  EXPECT_EQ(game.teamBef.members[0].pitchCount, 90);
  EXPECT_EQ(game.teamBef.members[0].number, 50);
}

TEST(ApplyLineup, AnUnchangedTableSetsTheNameAndThePitcherBeforeTheFirstChange) {
  GameRecord game = gameWithPlays();
  // A pitcher that disagrees with the lineup is overwritten even when no row was edited: this 5
  // becomes 0, and so does the 3 in the defensive change.
  game.plays[2].pitcher = 5;
  const std::vector<PlayRecord> before = game.plays;
  applyLineup(game, TeamSide::Bef, "New", filledRows(game));
  EXPECT_EQ(game.teamBef.name, "New");
  EXPECT_EQ(game.plays[2].pitcher, 0) << "the first member at position 1";
  EXPECT_EQ(game.plays[3].pitcher, 0);
  EXPECT_EQ(game.plays[5].pitcher, 9);
  EXPECT_EQ(game.plays[0].batter, before[0].batter);

  // Nobody at position 1: the plays before the change name no pitcher.
  LineupRows rows = filledRows(game);
  // B0 was the only member at position 1, so the lookup finds nobody and its kNone is written into
  // the plays.
  rows[0].position = kNone;
  applyLineup(game, TeamSide::Bef, "New", rows);
  EXPECT_EQ(game.plays[2].pitcher, kNone);
  EXPECT_EQ(game.plays[4].pitcher, 9);
}

// The pitching change at index 4 belongs to teamBef and does not end teamAft's stretch of plays,
// so the play in half-inning 4 still takes its pitcher from this table.
TEST(ApplyLineup, TeamAftFieldsInTheTopHalves) {
  GameRecord game = gameWithPlays();
  LineupRows rows = LineupTable(game.teamAft).rows();
  rows[0].number = 60;  // A0 was 31
  // Any index other than 0 does here; it makes the rewrite to A0 visible.
  game.plays[0].pitcher = 4;
  applyLineup(game, TeamSide::Aft, "Aft", rows);
  EXPECT_EQ(game.plays[0].pitcher, 0);
  EXPECT_EQ(game.plays[5].batter, 60);
  EXPECT_EQ(game.plays[0].batter, 15) << "teamBef's batter";
  EXPECT_EQ(game.plays[6].pitcher, 0) << "no pitching change of teamAft: every fielding play";
}

// Bench rows are matched by their place: row 9 is bench member 0 and row 10 is bench member 1. If
// a row without a number were left out of the count, "Renamed" and 21 would land on roster index
// 9.
TEST(ApplyLineup, ABenchRowWithoutANumberStandsForItsOwnMember) {
  GameRecord game = gameWithPlays();
  game.teamBef.members[9].number = kNone;
  LineupRows rows = filledRows(game);
  rows[10].name = "Renamed";
  applyLineup(game, TeamSide::Bef, "Bef", rows);
  EXPECT_EQ(game.teamBef.members[9].name, "B9") << "not the next bench row's player";
  EXPECT_EQ(game.teamBef.members[9].number, kNone);
  EXPECT_EQ(game.teamBef.members[10].name, "Renamed");
  EXPECT_EQ(game.teamBef.members[10].number, 21);
}

TEST(ApplyLineup, ABenchRowChangesNameAndNumberButNoPosition) {
  GameRecord game = gameWithPlays();
  LineupRows rows = filledRows(game);
  // The fields are order, position, name and number. The 7 has to be ignored, because a bench
  // member holds no position.
  rows[9] = LineupRow{kNone, 7, "Bench", 44};
  applyLineup(game, TeamSide::Bef, "Bef", rows);
  const MemberRecord& member = game.teamBef.members[9];
  EXPECT_EQ(member.name, "Bench");
  EXPECT_EQ(member.number, 44);
  EXPECT_EQ(member.appearances[0].position, kNone);
  // The play holds B9's former number, 20. Renumbering of fielding plays stops before the first
  // pitching change, and this play is that change.
  EXPECT_EQ(game.plays[4].subFielder, 20) << "after the pitching change: unchanged";
}

}  // namespace
}  // namespace nubara
