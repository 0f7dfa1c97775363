/*
 * Checks the game model and the helpers that read it: the state of new and reset records, searches
 * by uniform number and by time key, the choice of team by half-inning, the code tables and the
 * CP932 conversion. The searches report failure differently: indexOfNumber returns -1, while
 * appearanceInForce returns the index just past the entries in use. Callers therefore read such an
 * index through appearanceAt, which accepts it.
 */
#include "model/game_record.h"

#include <gtest/gtest.h>

#include "model/codes.h"
#include "text/cp932.h"

namespace nubara {
namespace {

// The first entry's order is the roster index plus 1, so index 5 starts with 6. This holds before
// anybody is added, so an order alone does not show that a member is in use; memberCount does.
TEST(TeamRecord, NewMembersHoldTheirRosterOrderInTheFirstEntry) {
  TeamRecord team;
  EXPECT_EQ(team.memberCount, 0);
  EXPECT_EQ(team.curBatter, 0);
  EXPECT_EQ(team.curPitcher, -1);
  const MemberRecord& sixth = team.members[5];
  EXPECT_EQ(sixth.appearances[0].order, 6);
  EXPECT_EQ(sixth.appearances[0].start, 10000);
  EXPECT_EQ(sixth.appearances[0].position, -1);
  EXPECT_EQ(sixth.appearances[1].order, -1);
  EXPECT_EQ(sixth.number, -1);
  EXPECT_EQ(sixth.appearanceCount, 0);
}

// The record is filled with values and then compared as a whole with a new one, so a field the
// reset forgets makes the comparison fail. A field added to the record needs a line here to be
// covered.
TEST(GameRecord, AResetRecordIsANewOne) {
  GameRecord game;
  game.gameTime = 12;
  game.teamBef.name = std::string(40, 'b');  // beyond a short text's room
  game.teamAft.memberCount = 24;
  for (MemberRecord& member : game.teamAft.members) {
    member.name = "name";
    member.number = 5;
    member.appearances[3] = {7, 8, 9};
    member.appearanceCount = 4;
    member.pitchCount = 99;
    member.counters.hits = 3;
  }
  game.teamAft.curBatter = 4;
  game.teamAft.curPitcher = 2;
  PlayRecord play;
  play.kind = 1;
  play.scored = {3, 4};
  play.fieldingText = "6-4-3";
  game.plays.assign(120, play);
  game.gameset = 1;
  game.halfRuns.fill(2);
  game.befTotal = game.aftTotal = 9;
  game.viewOuts = game.viewStrikes = game.viewBalls = 1;
  game.viewRunner1 = game.viewRunner2 = game.viewRunner3 = 7;

  resetGameRecord(game);
  EXPECT_TRUE(game == GameRecord{});
  EXPECT_GE(game.plays.capacity(), 120u);  // the memory stays for the next game
}

// 18 is held twice and the lower index wins. Unused members have number -1, so a search for -1
// that ran past memberCount would return 3.
TEST(IndexOfNumber, FindsTheLowestIndexAmongMembersInUse) {
  TeamRecord team;
  team.memberCount = 3;
  team.members[0].number = 7;
  team.members[1].number = 18;
  team.members[2].number = 18;
  team.members[3].number = 99;  // beyond memberCount
  EXPECT_EQ(indexOfNumber(team, 18), 1);
  EXPECT_EQ(indexOfNumber(team, 7), 0);
  EXPECT_EQ(indexOfNumber(team, 99), -1);
  EXPECT_EQ(indexOfNumber(team, -1), -1);
  // The count is far beyond the roster's size, and 12345 belongs to nobody, so the search runs to
  // its end and has to stop at the array's limit.
  team.memberCount = 400;  // outside the model: still stays in the roster
  EXPECT_EQ(indexOfNumber(team, 12345), -1);
}

TEST(HalfInning, ParityChoosesTheBattingTeam) {
  GameRecord game;
  game.teamBef.name = "bef";
  game.teamAft.name = "aft";
  EXPECT_EQ(battingTeam(game, 0).name, "bef");
  EXPECT_EQ(fieldingTeam(game, 0).name, "aft");
  EXPECT_EQ(battingTeam(game, 17).name, "aft");  // bottom of the 9th
  EXPECT_EQ(fieldingTeam(game, 17).name, "bef");
  // In C++ -1 % 2 is -1, so a test for a remainder of 1 would call this half-inning even and pick
  // the wrong team.
  EXPECT_EQ(battingTeam(game, -1).name, "aft");  // a negative odd value is odd
  // The key is three outs per half-inning plus the outs so far: 2 * 3 + 1 = 7 and 3 * 3 + 1 = 10.
  EXPECT_EQ(outBasedKey(2, 1), 7);
  EXPECT_EQ(outBasedKey(3, 1), 10);
}

// Only the exact values 0 and 10000 name an encoding. 10000 is also what a new member's first
// entry starts with, so a new team counts as PlayBased.
TEST(KeyEncoding, ComesFromTheFirstMembersFirstKey) {
  struct Case {
    int32_t firstKey;
    KeyEncoding expected;
  };
  const Case cases[] = {{0, KeyEncoding::OutBased},
                        {10000, KeyEncoding::PlayBased},
                        {5, KeyEncoding::None},
                        {-1, KeyEncoding::None}};
  for (const Case& c : cases) {
    TeamRecord team;
    team.members[0].appearances[0].start = c.firstKey;
    EXPECT_EQ(keyEncoding(team), c.expected) << "first key " << c.firstKey;
  }
}

// The entry in force is the last one whose start is not after the key: with starts 0, 12 and 20,
// key 11 gives 0 and key 12 gives 1. Key -1 lies before them all and gives 3, the number of
// entries.
TEST(AppearanceInForce, FindsTheEntryHoldingAtAKey) {
  MemberRecord member;
  member.appearanceCount = 3;
  member.appearances[0].start = 0;
  member.appearances[1].start = 12;
  member.appearances[2].start = 20;
  struct Case {
    int32_t key;
    int32_t expected;
  };
  const Case cases[] = {{12, 1}, {11, 0}, {25, 2}, {0, 0}, {20, 2}, {-1, 3}};
  for (const Case& c : cases) EXPECT_EQ(appearanceInForce(member, c.key), c.expected) << c.key;

  MemberRecord none;
  EXPECT_EQ(appearanceInForce(none, 5), 0);

  // With every entry taken and none in force, the result is one past the end of the array.
  // appearanceAt answers that index with an entry of -1 values, where direct indexing would read
  // outside the array.
  MemberRecord full;
  full.appearanceCount = kMaxAppearances;
  for (auto& entry : full.appearances) entry.start = 50;
  EXPECT_EQ(appearanceInForce(full, 3), kMaxAppearances);
  EXPECT_EQ(appearanceAt(full, kMaxAppearances).position, -1);
  EXPECT_EQ(appearanceAt(full, kMaxAppearances).order, -1);
}

// Both tables close with an entry of code -1, so their sizes are one more than the number of real
// codes: 7 kinds and 24 results.
TEST(CodeTables, LabelsAreCp932AndTablesEndWithATerminator) {
  const auto kinds = playKindTable();
  ASSERT_EQ(kinds.size(), 8u);
  EXPECT_EQ(kinds[0].code, PlayKind::Batting);
  EXPECT_EQ(kinds[0].label, "\x91\xC5\x8C\x82");  // 打撃
  EXPECT_EQ(kinds[6].code, PlayKind::BenchSwap);
  EXPECT_EQ(cp932ToUtf8(kinds[6].label), "守備交代（ベンチ入替）");
  EXPECT_EQ(kinds[7].code, -1);

  const auto results = playResultTable();
  ASSERT_EQ(results.size(), 25u);
  // Each result is a single bit, from 1 for the first up to 1 << 23 for the last.
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(results[i].code, 1 << i) << i;
  EXPECT_EQ(cp932ToUtf8(results[0].label), "１塁打");
  EXPECT_EQ(cp932ToUtf8(results[23].label), "守備妨害");
  EXPECT_EQ(results[24].code, -1);

  EXPECT_EQ(cp932ToUtf8(positionName(1)), "ピッチャー");
  EXPECT_EQ(cp932ToUtf8(positionName(9)), "ライト");
  EXPECT_EQ(positionName(0), "");
  EXPECT_EQ(positionName(10), "");
  EXPECT_EQ(cp932ToUtf8(benchLabel()), "控え");
}

// Bad input is replaced, not reported: an incomplete CP932 character becomes U+FFFD, and what
// CP932 cannot hold, or invalid UTF-8, becomes "?". Neither replacement can be converted back.
TEST(Cp932, ConvertsBothWaysAndMarksBadBytes) {
  EXPECT_EQ(utf8ToCp932("ﾀｲｶﾞｰｽ"), "\xC0\xB2\xB6\xDE\xB0\xBD");
  EXPECT_EQ(cp932ToUtf8("\xC0\xB2\xB6\xDE\xB0\xBD"), "ﾀｲｶﾞｰｽ");
  EXPECT_EQ(cp932ToUtf8("abc"), "abc");
  EXPECT_EQ(cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");  // truncated double-byte character
  EXPECT_EQ(utf8ToCp932("a☃b"), "a?b");              // not in CP932
  EXPECT_EQ(utf8ToCp932("\xFF"), "?");
  EXPECT_TRUE(isCp932LeadByte(0x81));
  EXPECT_TRUE(isCp932LeadByte(0xFC));
  // 0xA1 to 0xDF are the half-width katakana, which take one byte each. Treating them as lead
  // bytes would swallow the character after them.
  EXPECT_FALSE(isCp932LeadByte(0xA1));
  EXPECT_FALSE(isCp932LeadByte(0xDF));
  EXPECT_FALSE(isCp932LeadByte(0x80));
}

}  // namespace
}  // namespace nubara
