#pragma once

// The lists of the play correction dialog as data: every row with its text
// (CP932) and its row data, and the rows the dialog selects when it opens on
// a play. The dialog shows these lists; the edit script of nubara-report
// works on them directly.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/game_record.h"

namespace nubara {

// The 22 drop-down lists, in the order of the dialog's two columns.
enum class EditList : int32_t {
  Kind,
  Batter,
  Result,
  Strikes,
  Balls,
  Outs,
  Runner1,
  Runner2,
  Runner3,
  Rbi,
  Fielder,
  Pitcher,  // the nine position lists, by position code 1 to 9
  Catcher,
  FirstBase,
  SecondBase,
  ThirdBase,
  Shortstop,
  LeftField,
  CentreField,
  RightField,
  ToBench,
  ToField,
};
inline constexpr size_t kEditListCount = 22;
inline constexpr size_t listIndex(EditList list) { return static_cast<size_t>(list); }

// The control id of a list (1077 for Kind ... 1099 for ToField), and of the
// runs-scored list box.
int32_t controlId(EditList list);
inline constexpr int32_t kScoredListId = 1088;

// The list of fielding position `position` (1 to 9); requires 1 <= position <= 9.
EditList positionList(int32_t position);

// One row: its text (CP932) and its row data (a uniform number, a code or a
// flag; -1 for "なし" and for a row that names nobody; the number shown for
// the count lists).
struct ListRow {
  std::string text;
  int32_t data = kNone;
};

// The selected rows: one row index per drop-down list (-1 for none), and one
// flag per row of the runs-scored list box, which selects several rows.
struct PlayEditSelection {
  std::array<int32_t, kEditListCount> rows;
  std::vector<bool> scored;

  PlayEditSelection() { rows.fill(kNone); }
  int32_t& operator[](EditList list) { return rows[listIndex(list)]; }
  int32_t operator[](EditList list) const { return rows[listIndex(list)]; }
};

// A roster holds at most 24 members; the dialog keeps room for thirty.
inline constexpr size_t kOnFieldRowSlots = 30;

// What the dialog shows when it opens on a play.
struct PlayEditForm {
  std::array<std::vector<ListRow>, kEditListCount> lists;
  std::vector<ListRow> scoredRows;  // list box 1088
  // The row of each fielding-team member (by roster index) in the on-field
  // lists (the nine position lists and ToBench); -1 for a bench member.
  std::array<int32_t, kOnFieldRowSlots> onFieldRow;
  PlayEditSelection selection;

  PlayEditForm() { onFieldRow.fill(kNone); }
  const std::vector<ListRow>& rows(EditList list) const { return lists[listIndex(list)]; }
  std::vector<ListRow>& rows(EditList list) { return lists[listIndex(list)]; }
};

// Fills every list from play `c` and both rosters, as the dialog does when
// it opens: the batter rows 1 to 9 at the start key of the play, the bench
// rows and the fielding team at its end key. Reads the game and changes
// nothing. Requires 0 <= c < playCount (gives empty lists otherwise).
PlayEditForm FillControls(const GameRecord& game, int32_t c);

// Which lists the chosen kind uses: the 22 lists and the list box (the kind
// list is always on).
struct ListStates {
  std::array<bool, kEditListCount> enabled{};
  bool scoredEnabled = false;
};

// The lists that play kind `kind` uses; nullopt for a kind outside 1 to 7,
// for which the lists keep the states they have.
std::optional<ListStates> UpdateControlStates(int32_t kind);

}  // namespace nubara
