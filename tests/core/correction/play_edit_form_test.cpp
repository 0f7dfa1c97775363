// The play correction dialog's lists as the dialog shows them on opening:
// the rows, their data and the selected rows.

#include "correction/play_edit_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "correction/play_edit_choices.h"
#include "correction/play_keys.h"
#include "test_games.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::addMember;
using test::sj;

std::vector<std::string> texts(const std::vector<ListRow>& rows) {
  std::vector<std::string> result;
  for (const ListRow& row : rows) result.push_back(cp932ToUtf8(row.text));
  return result;
}

std::vector<int32_t> data(const std::vector<ListRow>& rows) {
  std::vector<int32_t> result;
  for (const ListRow& row : rows) result.push_back(row.data);
  return result;
}

// The bottom of the 1st, one out, and the at-bat of 5 with two outs at its
// end (start key 4, end key 5). 後攻 bats with twelve members: nine in the
// order, given out of roster order, and three on the bench at roster 2, 7
// and 11; 7 leaves slot 6 for 51 at key 5. 先攻 fields: 17 and 19 trade
// the outfield corners at key 5, 20 sits with position 0, 21 has no
// appearances, and 22 is listed in centre field after 18.
GameRecord bottomHalfGame() {
  GameRecord game;
  TeamRecord& aft = game.teamAft;
  addMember(aft, 1, "A1", {{0, 6, 3}});
  addMember(aft, 2, sj("栗原"), {{0, 8, 1}});
  addMember(aft, 50, "B50", {{0, -1, -1}});
  addMember(aft, 4, "A4", {{0, 4, 2}});
  addMember(aft, 5, "A5", {{0, 5, 4}});
  addMember(aft, 6, "A6", {{0, 9, 5}});
  addMember(aft, 7, "A7", {{0, 3, 6}, {5, -1, -1}});
  addMember(aft, 51, "B51", {{0, -1, -1}, {5, 3, 6}});
  addMember(aft, 8, "A8", {{0, 7, 7}});
  addMember(aft, 9, "A9", {{0, 2, 8}});
  addMember(aft, 10, "A10", {{0, 1, 9}});
  addMember(aft, 52, "B52", {{0, -1, -1}});
  TeamRecord& bef = game.teamBef;
  for (int32_t p = 1; p <= 9; ++p)
    addMember(bef, 10 + p, "F" + std::to_string(10 + p), {{0, p, p}});
  test::addAppearance(bef, 6, {5, 9, 7});
  test::addAppearance(bef, 8, {5, 7, 9});
  bef.members[0].name = sj("若林");
  addMember(bef, 20, "F20", {{0, 0, -1}});
  addMember(bef, 21, "F21", {});
  addMember(bef, 22, "F22", {{0, 8, -1}});

  game.plays.push_back(test::at(0, 3));
  game.plays.push_back(test::at(1, 1));
  PlayRecord play = test::at(1, 2);
  play.batter = 5;
  play.result = PlayResult::Double;
  play.strikes = 2;
  play.balls = 3;
  play.rbi = 1;
  play.fielder = 0;
  play.runnerAfter1 = 4;
  play.runnerAfter2 = 4;
  play.runnerAfter3 = 1;
  play.scored = {10, 2};
  game.plays.push_back(play);
  return game;
}

TEST(PlayKeys, StartAndEndKeysOfAPlay) {
  GameRecord game = test::standardGame();
  game.plays = {test::at(0, 1), test::at(0, 2), test::at(1, 0), test::at(1, 1)};
  struct Case {
    int32_t play, start, end;
  };
  // The start key adds the outs of the play before it in the same half-inning.
  const Case outBased[] = {{0, 0, 1}, {1, 1, 2}, {2, 3, 3}, {3, 3, 4}};
  for (const Case& c : outBased) {
    EXPECT_EQ(playStartKey(game, game.teamBef, c.play), c.start) << c.play;
    EXPECT_EQ(playEndKey(game, game.teamBef, c.play), c.end) << c.play;
  }
  game.teamAft.members[0].appearances[0].start = kPlayKeyBase;
  EXPECT_EQ(playStartKey(game, game.teamAft, 3), 10003);
  EXPECT_EQ(playEndKey(game, game.teamAft, 3), 10003);
  game.teamAft.members[0].appearances[0].start = 5;  // no encoding: no moment matches
  EXPECT_EQ(playStartKey(game, game.teamAft, 3), std::nullopt);
  EXPECT_EQ(FindByPosition(game, game.teamAft, 1, 3), kNone);
  EXPECT_EQ(playStartKey(game, game.teamBef, 4), std::nullopt);
}

TEST(PlayEditForm, BatterRowsShowTheOrderAtTheStartAndTheBenchAtTheEndOfAPlay) {
  const PlayEditForm form = FillControls(bottomHalfGame(), 2);
  const std::vector<std::string> batters = {
      "1番 栗原 2", "2番 A4 4", "3番 A1 1",   "4番 A5 5",    "5番 A6 6",  "6番 A7 7",
      "7番 A8 8",   "8番 A9 9", "9番 A10 10", "10番 B50 50", "11番 A7 7", "12番 B52 52",
  };
  EXPECT_EQ(texts(form.rows(EditList::Batter)), batters);
  EXPECT_EQ(data(form.rows(EditList::Batter)),
            (std::vector<int32_t>{2, 4, 1, 5, 6, 7, 8, 9, 10, 50, 7, 52}));
  std::vector<std::string> withNone = batters;
  withNone.insert(withNone.begin(), "なし");
  for (EditList list : {EditList::Runner1, EditList::Runner2, EditList::Runner3})
    EXPECT_EQ(texts(form.rows(list)), withNone);
  EXPECT_EQ(texts(form.scoredRows), withNone);
  EXPECT_EQ(form.scoredRows[0].data, kNone);
}

TEST(PlayEditForm, TheSelectionsShowThePlay) {
  const PlayEditForm form = FillControls(bottomHalfGame(), 2);
  const PlayEditSelection& selected = form.selection;
  EXPECT_EQ(selected[EditList::Batter], 3);  // 5 bats 4th
  EXPECT_EQ(selected[EditList::Result], 1);  // ２塁打
  EXPECT_EQ(selected[EditList::Kind], 0);
  EXPECT_EQ(selected[EditList::Strikes], 2);
  EXPECT_EQ(selected[EditList::Balls], 3);
  EXPECT_EQ(selected[EditList::Outs], 2);
  EXPECT_EQ(selected[EditList::Rbi], 1);
  EXPECT_EQ(selected[EditList::Fielder], kNone);  // fielder 0
  // 4 is the runner after on first and on second: only first shows him.
  EXPECT_EQ(selected[EditList::Runner1], 2);
  EXPECT_EQ(selected[EditList::Runner2], 0);
  EXPECT_EQ(selected[EditList::Runner3], 3);
  std::vector<bool> scored(13, false);
  scored[1] = scored[9] = true;  // 2 and 10
  EXPECT_EQ(selected.scored, scored);

  const PlayEditChoices choices = ReadChoices(form, selected);
  EXPECT_EQ(choices.scored, (std::vector<int32_t>{2, 10}));  // in row order
  EXPECT_FALSE(choices.scoredNone);
  EXPECT_EQ(choices.result, PlayResult::Double);
  EXPECT_EQ(choices.runnerAfter2, kNone);
  EXPECT_EQ(choices.onField[7], 19);
}

TEST(PlayEditForm, FieldingRowsShowTheTeamAtTheEndOfThePlay) {
  const PlayEditForm form = FillControls(bottomHalfGame(), 2);
  const std::vector<std::string> onField = {
      "ピッチャー 若林 11", "キャッチャー F12 12", "ファースト F13 13", "セカンド F14 14",
      "サード F15 15",      "ショート F16 16",     "ライト F17 17",     "センター F18 18",
      "レフト F19 19",      "センター F22 22",
  };
  for (int32_t p = 1; p <= 9; ++p) EXPECT_EQ(texts(form.rows(positionList(p))), onField) << p;
  EXPECT_EQ(texts(form.rows(EditList::ToBench)), onField);
  EXPECT_EQ(texts(form.rows(EditList::ToField)),
            (std::vector<std::string>{"控え F20 20", "控え F21 21"}));
  // Each position list selects its holder; the later of two holders wins.
  const int32_t rows[10] = {kNone, 0, 1, 2, 3, 4, 5, 8, 9, 6};
  for (int32_t p = 1; p <= 9; ++p) EXPECT_EQ(form.selection[positionList(p)], rows[p]) << p;
  EXPECT_EQ(form.selection[EditList::ToBench], kNone);
  EXPECT_EQ(form.selection[EditList::ToField], kNone);
  EXPECT_EQ(form.onFieldRow[9], kNone);
  EXPECT_EQ(form.onFieldRow[11], 9);
}

// Rows stay aligned across the lists when nobody holds a slot; a member
// without appearances bats in the slot of his first entry's default.
TEST(PlayEditForm, ARowNamingNobodyKeepsTheListsAligned) {
  GameRecord game;
  for (int32_t i = 0; i < 10; ++i)
    addMember(game.teamBef, 30 + i, "M" + std::to_string(i), {{0, i + 1, i == 4 ? -1 : i + 1}});
  // Without appearances, as a new team's member 3: entry 0 bats 4th by default.
  game.teamBef.members[3].appearanceCount = 0;
  game.teamBef.members[3].appearances[0] = TeamRecord().members[3].appearances[0];
  game.teamBef.members[4].appearances[0].order = 12;  // neither in the order nor on the bench
  game.plays = {test::at(0, 0)};
  game.plays[0].batter = 34;
  game.plays[0].kind = 0;
  game.plays[0].result = 0;

  const PlayEditForm form = FillControls(game, 0);
  EXPECT_EQ(
      texts(form.rows(EditList::Batter)),
      (std::vector<std::string>{"1番 M0 30", "2番 M1 31", "3番 M2 32", "4番 M3 33", "5番 ",
                                "6番 M5 35", "7番 M6 36", "8番 M7 37", "9番 M8 38", "10番 "}));
  EXPECT_EQ(form.rows(EditList::Batter)[4].data, kNone);
  EXPECT_EQ(form.rows(EditList::Runner1)[5].text, form.rows(EditList::Batter)[4].text);
  EXPECT_EQ(form.selection[EditList::Batter], kNone);  // 34 has no row
  EXPECT_EQ(form.selection[EditList::Runner1], 0);     // なし
  EXPECT_EQ(form.selection[EditList::Kind], kNone);    // kind 0 is none of the seven
  EXPECT_EQ(form.selection[EditList::Result], kNone);  // result 0 is none of the flags
  // In the fielding team a member without appearances sits on the bench, as
  // does one at position 10, which no list has.
  game.teamAft = game.teamBef;
  EXPECT_EQ(texts(FillControls(game, 0).rows(EditList::ToField)),
            (std::vector<std::string>{"控え M3 33", "控え M9 39"}));
}

TEST(PlayEditForm, EachKindEnablesTheListsItUses) {
  const std::optional<ListStates> runner = UpdateControlStates(PlayKind::PinchRunner);
  ASSERT_TRUE(runner);
  std::vector<EditList> enabled;
  for (size_t i = 0; i < kEditListCount; ++i)
    if (runner->enabled[i]) enabled.push_back(static_cast<EditList>(i));
  EXPECT_EQ(enabled, (std::vector<EditList>{EditList::Kind, EditList::Strikes, EditList::Balls,
                                            EditList::Outs, EditList::Runner1, EditList::Runner2,
                                            EditList::Runner3}));
  EXPECT_FALSE(runner->scoredEnabled);
  const std::optional<ListStates> batting = UpdateControlStates(PlayKind::Batting);
  ASSERT_TRUE(batting);
  EXPECT_TRUE(batting->scoredEnabled);
  EXPECT_FALSE(batting->enabled[listIndex(EditList::Pitcher)]);
  EXPECT_TRUE(UpdateControlStates(PlayKind::BenchSwap)->enabled[listIndex(EditList::ToField)]);
  EXPECT_FALSE(UpdateControlStates(0));
  EXPECT_FALSE(UpdateControlStates(8));
}

TEST(PlayEditChoices, AListWithoutARowSelectedGivesMinusOne) {
  const PlayEditForm form = FillControls(bottomHalfGame(), 2);
  PlayEditSelection selection = form.selection;
  selection[EditList::Batter] = kNone;
  selection[EditList::Strikes] = 3;  // beyond "2"
  selection[EditList::Result] = 40;
  selection.scored.assign(13, false);
  selection.scored[0] = selection.scored[4] = true;
  const PlayEditChoices choices = ReadChoices(form, selection);
  EXPECT_EQ(choices.batter, kNone);
  EXPECT_EQ(choices.strikes, kNone);
  EXPECT_EQ(choices.result, kNone);
  EXPECT_TRUE(choices.scoredNone);
  EXPECT_EQ(choices.scored, (std::vector<int32_t>{kNone, 5}));
}

}  // namespace
}  // namespace nubara
