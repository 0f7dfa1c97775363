#pragma once

// The lineup dialog's working table: 30 rows and the list's lines, filled
// from the team as the dialog opens and changed by row edits. It never
// changes the game; the fill's bench normalisation and a confirmed table
// reach the team through benchUnplaced and applyLineup.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lineup/apply_lineup.h"
#include "lineup/player_texts.h"
#include "model/game_record.h"

namespace nubara {

class LineupTable {
 public:
  // The fill. A team without a name (not an empty one: none, as a team
  // that no TNA line or confirmed lineup named) gives an empty table and
  // list. Else
  // rows 0-8 hold the member of each batting order (the first in roster
  // order whose first appearance holds it; " " for an order nobody holds),
  // and every other member goes, in roster order, to the next bench row. The
  // list holds at most 30 lines; bench members beyond are not listed.
  explicit LineupTable(const TeamRecord& team);

  const LineupRows& rows() const { return rows_; }
  // One CP932 line per row in use, row k at line k.
  const std::vector<std::string>& lines() const { return lines_; }
  // The roster index the fill placed at batting order 1-9, or -1.
  int32_t placedMember(int32_t order) const;
  // The members the fill sent to the bench, in roster order (listed or not).
  const std::vector<int32_t>& benched() const { return benched_; }

  // The fill's bench normalisation: the first appearance of every member the
  // fill sent to the bench loses its batting order and position (-1).
  // `team` is the team the table was filled from.
  void benchUnplaced(TeamRecord& team) const;

  // The texts the player settings dialog opens with for `line`; nullopt
  // when there is no such line.
  std::optional<PlayerTexts> playerTexts(int32_t line) const;

  enum class RowEdit {
    NoLine,     // no such line: nothing happens
    Edited,     // the row took the texts
    TableFull,  // sending the player to the bench needs a 31st row: nothing happens
  };
  // The row of `line` takes the texts of a player settings dialog closed with
  // OK (refusePlayerTexts gave nothing), then the position is made unique and
  // the player moves by the batting order typed: within the batting order,
  // onto the bench (a new row after the last line) or from the bench into the
  // batting order.
  RowEdit editRow(int32_t line, const PlayerTexts& typed);

 private:
  void setLine(int32_t row);
  void appendLine(int32_t row);

  LineupRows rows_{};
  std::vector<std::string> lines_;
  std::array<int32_t, kBattingRows> placed_{};
  std::vector<int32_t> benched_;
};

}  // namespace nubara
