#include "lineup/lineup_table.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "test_games.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::addAppearance;
using test::addMember;
using test::sj;
using test::standardGame;

// The list as UTF-8, to compare with the texts written here.
std::vector<std::string> shownLines(const LineupTable& table) {
  std::vector<std::string> lines;
  for (const std::string& line : table.lines()) lines.push_back(cp932ToUtf8(line));
  return lines;
}

// The standard team: B0-B8 bat 1st-9th at positions 1-9 (numbers 11-19);
// B9 (20) and B10 (21) on the bench.
std::vector<std::string> standardLines() {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < 9; ++i) {
    const std::string order = std::to_string(i + 1);
    // Tabs separate order, position, name and number. For i = 4 this gives order 5, position 5, B4
    // and number 15.
    lines.push_back(order + "番\t" + order + "\tB" + std::to_string(i) + "\t" +
                    std::to_string(11 + i));
  }
  lines.push_back("  \t  \tB9\t20");
  lines.push_back("  \t  \tB10\t21");
  return lines;
}

// A team with holes: nobody bats 2nd or 4th-9th; Dup holds the 3rd order
// after C; Sub's order 12 is none of 1-9.
TeamRecord teamWithHoles() {
  // An appearance is written as start, position, order: C's {0, 2, 3} is position 2 in the 3rd
  // order, shown as "3番\t2\tC\t2".
  TeamRecord team;
  team.name = sj("穴");
  team.hasName = true;
  addMember(team, 1, "P", {{0, 1, 1}});
  addMember(team, 2, "C", {{0, 2, 3}});
  addMember(team, 3, "Dup", {{0, 3, 3}});
  addMember(team, 4, "Sub", {{0, 5, 12}});
  return team;
}

std::vector<std::string> holesLines() {
  // A slot that nobody fills shows a single space, not its order. That differs from a slot emptied
  // by an edit, which shows "3番" and nothing more.
  return {"1番\t1\tP\t1",  " ", "3番\t2\tC\t2", " ", " ", " ", " ", " ", " ", "  \t  \tDup\t3",
          "  \t  \tSub\t4"};
}

TEST(LineupTable, TheFillPlacesOneMemberPerOrderAndBenchesTheRest) {
  const LineupTable standard(standardGame().teamBef);
  EXPECT_EQ(shownLines(standard), standardLines());
  EXPECT_EQ(standard.rows()[4], (LineupRow{5, 5, "B4", 15}));
  EXPECT_EQ(standard.rows()[10], (LineupRow{kNone, kNone, "B10", 21}));
  // Rows exist past the last line shown and equal a default row, so tests may look one row beyond
  // the bench.
  EXPECT_EQ(standard.rows()[11], LineupRow{});
  EXPECT_EQ(standard.benched(), (std::vector<int32_t>{9, 10}));

  const LineupTable holes(teamWithHoles());
  EXPECT_EQ(shownLines(holes), holesLines());
  EXPECT_EQ(holes.rows()[1], LineupRow{}) << "an order nobody holds is an empty row";
  EXPECT_EQ(holes.placedMember(3), 1) << "the first in roster order takes the order";
  // placedMember takes a batting order from 1 up and returns a member index, or kNone where the
  // slot is empty.
  EXPECT_EQ(holes.placedMember(2), kNone);
  EXPECT_EQ(holes.benched(), (std::vector<int32_t>{2, 3}));
}

TEST(LineupTable, TheBenchNormalisationTakesOrderAndPositionFromTheFirstAppearance) {
  TeamRecord team = teamWithHoles();
  addAppearance(team, 2, {12, 7, 3});  // a later entry keeps what it holds
  const LineupTable table(team);
  // The table itself is unchanged; the call edits the first appearance of the members that the
  // fill left on the bench. Dup had order 3 and position 3, Sub order 12 and position 5, and both
  // lose the two values.
  table.benchUnplaced(team);
  EXPECT_EQ(team.members[2].appearances[0].order, kNone);
  EXPECT_EQ(team.members[2].appearances[0].position, kNone);
  EXPECT_EQ(team.members[2].appearances[1].position, 7);
  EXPECT_EQ(team.members[3].appearances[0].order, kNone);
  EXPECT_EQ(team.members[1].appearances[0].order, 3) << "a placed member keeps his";
  EXPECT_EQ(shownLines(LineupTable(team)), holesLines()) << "the next fill finds the same";
}

TEST(LineupTable, ATeamWithoutANameHasAnEmptyListThatNoEditReaches) {
  TeamRecord team = teamWithHoles();
  team.name.clear();
  team.hasName = false;
  LineupTable table(team);
  EXPECT_TRUE(table.lines().empty());
  EXPECT_TRUE(table.benched().empty()) << "nothing is normalised either";
  EXPECT_FALSE(table.playerTexts(0));
  EXPECT_EQ(table.editRow(0, PlayerTexts{"1", "1", "x", "1"}), LineupTable::RowEdit::NoLine);
  EXPECT_EQ(table.rows()[0], LineupRow{});
}

TEST(LineupTable, TheListHoldsThirtyLinesAndNoEditAddsAThirtyFirst) {
  TeamRecord team;
  team.name = "Big";
  team.hasName = true;
  addMember(team, 0, "Lead", {{0, 1, 1}});
  // Lead alone has an order. The other members are all benched, which makes 23 of them, but the
  // nine slots leave only 21 bench lines, so M21 stands on the last one and M22 and M23 have none.
  for (int32_t i = 1; i < kMaxMembers; ++i)
    addMember(team, i, "M" + std::to_string(i), {{0, kNone, kNone}});
  LineupTable table(team);
  ASSERT_EQ(table.lines().size(), 30u);
  EXPECT_EQ(cp932ToUtf8(table.lines()[29]), "  \t  \tM21\t21");
  EXPECT_EQ(table.benched().size(), 23u) << "the members not listed are benched all the same";
  table.benchUnplaced(team);
  EXPECT_EQ(team.members[23].appearances[0].order, kNone);

  const std::vector<std::string> before = table.lines();
  PlayerTexts texts = *table.playerTexts(0);
  texts.order.clear();  // to the bench: a 31st row
  // The refusal must come before anything is changed: both the lines and the row being edited are
  // checked to be as they were, so no half-done move is left behind.
  EXPECT_EQ(table.editRow(0, texts), LineupTable::RowEdit::TableFull);
  EXPECT_EQ(table.lines(), before);
  EXPECT_EQ(table.rows()[0], (LineupRow{1, 1, "Lead", 0}));
}

TEST(LineupTable, TheDialogOpensWithTheRowsTexts) {
  TeamRecord team = teamWithHoles();
  team.members[0].number = kNone;
  const LineupTable table(team);
  EXPECT_EQ(*table.playerTexts(0), (PlayerTexts{"1", "1", "P", "-1"}));
  EXPECT_EQ(*table.playerTexts(1), (PlayerTexts{"", "", "", "-1"})) << "an empty row";
  // Dup's record says order 3 and position 3, but the bench row opens with both empty, because the
  // texts come from the row and not from the member.
  EXPECT_EQ(*table.playerTexts(9), (PlayerTexts{"", "", "Dup", "3"}));
  EXPECT_FALSE(table.playerTexts(11));
  EXPECT_FALSE(table.playerTexts(-1));
}

// One double-click and OK on a freshly filled table. Fields not given keep
// the texts the dialog opened with.
struct RowEditCase {
  const char* what;
  bool holes;  // the team with holes, else the standard team
  int32_t line;
  // No value and an empty string differ here: no value leaves the dialog's text alone, while "" is
  // a field the user cleared, as in sending a batter to the bench.
  std::optional<std::string> order, position, name, number;
  std::map<int32_t, std::string> changed;  // the lines that change, as they become
  size_t lineCount;
};

TEST(LineupTable, EditRowMovesPlayersByTheOrderTyped) {
  const std::optional<std::string> keep;
  const RowEditCase cases[] = {
      {"same order: the row takes the texts",
       false,
       0,
       keep,
       keep,
       "新人",
       "99",
       {{0, "1番\t1\t新人\t99"}},
       11},
      {"the fourth batter to seventh: the rows exchange players, each keeps its order",
       false,
       3,
       "7",
       keep,
       keep,
       keep,
       {{3, "4番\t7\tB6\t17"}, {6, "7番\t4\tB3\t14"}},
       11},
      {"a bench player to the second slot takes the slot's position",
       false,
       9,
       "2",
       "8",
       keep,
       keep,
       {{1, "2番\t2\tB9\t20"}, {7, "8番\t-1\tB7\t18"}, {9, "  \t  \tB1\t12"}},
       11},
      {"a batter sent to the bench goes to a new row; no bench player is displaced",
       false,
       2,
       "",
       keep,
       keep,
       keep,
       {{2, "3番"}, {11, "  \t  \tB2\t13"}},
       12},
      {"batting order 0 is none",
       false,
       2,
       "0",
       keep,
       keep,
       keep,
       {{2, "3番"}, {11, "  \t  \tB2\t13"}},
       12},
      {"batting order 10 is none",
       false,
       2,
       "10",
       keep,
       keep,
       keep,
       {{2, "3番"}, {11, "  \t  \tB2\t13"}},
       12},
      {"a position another row holds: that row holds none",
       false,
       0,
       keep,
       "5",
       keep,
       keep,
       {{0, "1番\t5\tB0\t11"}, {4, "5番\t-1\tB4\t15"}},
       11},
      {"a position typed on a bench row also takes it from its batting row",
       false,
       10,
       keep,
       "3",
       keep,
       keep,
       {{2, "3番\t-1\tB2\t13"}},
       11},
      {"positions 0 and 10 are none",
       false,
       0,
       keep,
       "10",
       keep,
       keep,
       {{0, "1番\t-1\tB0\t11"}},
       11},
      {"an empty number field gives number 0",
       false,
       1,
       keep,
       keep,
       keep,
       "",
       {{1, "2番\t2\tB1\t0"}},
       11},
      {"a bench row with no order stays on the bench",
       false,
       9,
       keep,
       keep,
       "控え",
       "7",
       {{9, "  \t  \t控え\t7"}},
       11},
      {"into an empty slot: the row left behind is empty",
       true,
       0,
       "2",
       keep,
       keep,
       keep,
       {{0, "1番"}, {1, "2番\t1\tP\t1"}},
       11},
      {"a bench player into an empty slot leaves an empty bench row",
       true,
       9,
       "4",
       keep,
       keep,
       keep,
       {{3, "4番\t-1\tDup\t3"}, {9, "  \t  \t\t-1"}},
       11},
      {"an empty slot sends nobody to the bench",
       true,
       1,
       keep,
       keep,
       keep,
       keep,
       {{1, "2番"}},
       11},
      {"no position takes none from anybody: the empty slots keep their lines",
       true,
       0,
       keep,
       "",
       keep,
       keep,
       {{0, "1番\t-1\tP\t1"}},
       11},
  };
  for (const RowEditCase& c : cases) {
    // A new table for each case keeps one edit from showing in the next.
    LineupTable table(c.holes ? teamWithHoles() : standardGame().teamBef);
    PlayerTexts texts = *table.playerTexts(c.line);
    if (c.order) texts.order = *c.order;
    if (c.position) texts.position = *c.position;
    if (c.name) texts.name = *c.name;
    if (c.number) texts.number = *c.number;
    EXPECT_EQ(table.editRow(c.line, texts), LineupTable::RowEdit::Edited) << c.what;
    std::vector<std::string> expected = c.holes ? holesLines() : standardLines();
    expected.resize(c.lineCount);
    for (const auto& [line, text] : c.changed) expected[static_cast<size_t>(line)] = text;
    EXPECT_EQ(shownLines(table), expected) << c.what;
  }
}

// A batting row that an earlier edit emptied holds nobody: edited again
// without a batting order, typed name or not, it sends nobody to the bench
// and adds no bench line.
TEST(LineupTable, AnEmptiedBattingRowEditedWithoutAnOrderSendsNobodyToTheBench) {
  LineupTable table(standardGame().teamBef);
  PlayerTexts texts = *table.playerTexts(2);
  texts.order = "";
  ASSERT_EQ(table.editRow(2, texts), LineupTable::RowEdit::Edited);
  std::vector<std::string> expected = standardLines();
  expected[2] = "3番";
  expected.push_back("  \t  \tB2\t13");
  ASSERT_EQ(shownLines(table), expected);

  // Both names are tried on the same table, so the second pass also relies on the first having
  // left nothing behind. The typed name is dropped, since the row has neither a player nor an
  // order to place one.
  for (const char* name : {"", "新人"}) {
    PlayerTexts again = *table.playerTexts(2);
    EXPECT_EQ(again, (PlayerTexts{"", "", "", "-1"}));
    again.name = name;
    EXPECT_EQ(table.editRow(2, again), LineupTable::RowEdit::Edited) << name;
    EXPECT_EQ(shownLines(table), expected) << name;
    EXPECT_EQ(table.rows()[2], LineupRow{}) << name;
    // B2 went to row 11, so row 12 is where a wrongly benched player would appear.
    EXPECT_EQ(table.rows()[12], LineupRow{}) << name;
  }
}

TEST(LineupTable, TheRowsFollowTheLines) {
  LineupTable table(standardGame().teamBef);
  PlayerTexts texts = *table.playerTexts(9);
  texts.order = "2";
  table.editRow(9, texts);
  // B9 came with no position and takes the 2 that belonged to the slot; B1 loses order and
  // position on the bench.
  EXPECT_EQ(table.rows()[1], (LineupRow{2, 2, "B9", 20}));
  EXPECT_EQ(table.rows()[9], (LineupRow{kNone, kNone, "B1", 12}));

  texts = *table.playerTexts(3);
  texts.order = "7";
  table.editRow(3, texts);
  EXPECT_EQ(table.rows()[3], (LineupRow{4, 7, "B6", 17}));
  EXPECT_EQ(table.rows()[6], (LineupRow{7, 4, "B3", 14}));
}

TEST(LineupTable, ANumberOfMinusOneStaysWhenTheFieldIsUnchanged) {
  TeamRecord team = standardGame().teamBef;
  team.members[5].number = kNone;
  LineupTable table(team);
  // The field opens with "-1" and must be read back as kNone. Only an emptied field turns into
  // number 0.
  table.editRow(5, *table.playerTexts(5));
  EXPECT_EQ(table.rows()[5].number, kNone);
  EXPECT_EQ(cp932ToUtf8(table.lines()[5]), "6番\t6\tB5\t-1");
}

TEST(LineupTable, AnUnchangedNameKeepsItsBytes) {
  TeamRecord team = standardGame().teamBef;
  team.members[0].name = "\xFF\xFE";  // not CP932: shown as two U+FFFD
  LineupTable table(team);
  // The replacement characters shown cannot be turned back into the original bytes, so an
  // unchanged text has to keep the stored name instead of being encoded again.
  table.editRow(0, *table.playerTexts(0));
  EXPECT_EQ(table.rows()[0].name, "\xFF\xFE");
  PlayerTexts texts = *table.playerTexts(1);
  texts.name = "高橋";
  table.editRow(1, texts);
  EXPECT_EQ(table.rows()[1].name, sj("高橋"));
}

}  // namespace
}  // namespace nubara
