#include "lineup/lineup_table.h"

#include <algorithm>
#include <utility>

#include "lineup/lineup_texts.h"
#include "text/cp932.h"

namespace nubara {
namespace {

// A batting order or position as a row holds it: 1-9, or -1 for none.
int32_t codeOrNone(int32_t value) { return value >= 1 && value <= 9 ? value : kNone; }

std::string positiveText(int32_t value) {
  return value > 0 ? std::to_string(value) : std::string();
}

}  // namespace

LineupTable::LineupTable(const TeamRecord& team) {
  placed_.fill(kNone);
  if (!team.hasName) return;  // an empty name is a name: only no name ends the fill
  for (int32_t order = 1; order <= kBattingRows; ++order) {
    const int32_t index = memberAtOrder(team, order);
    if (index < 0) {
      lines_.push_back(unheldOrderLine());
      continue;
    }
    const MemberRecord& member = team.members[static_cast<size_t>(index)];
    placed_[static_cast<size_t>(order - 1)] = index;
    rows_[static_cast<size_t>(order - 1)] =
        LineupRow{order, member.appearances[0].position, member.name, member.number};
    lines_.push_back(battingLine(rows_[static_cast<size_t>(order - 1)]));
  }
  const int32_t count = usedMemberCount(team);
  for (int32_t index = 0; index < count; ++index) {
    if (std::find(placed_.begin(), placed_.end(), index) != placed_.end()) continue;
    benched_.push_back(index);
    if (lines_.size() >= static_cast<size_t>(kLineupRows)) continue;  // only 30 rows to show
    const MemberRecord& member = team.members[static_cast<size_t>(index)];
    const int32_t row = static_cast<int32_t>(lines_.size());
    rows_[static_cast<size_t>(row)] = LineupRow{kNone, kNone, member.name, member.number};
    appendLine(row);
  }
}

int32_t LineupTable::placedMember(int32_t order) const {
  if (order < 1 || order > kBattingRows) return kNone;
  return placed_[static_cast<size_t>(order - 1)];
}

void LineupTable::benchUnplaced(TeamRecord& team) const {
  for (int32_t index : benched_) {
    if (index < 0 || index >= usedMemberCount(team)) continue;
    Appearance& first = team.members[static_cast<size_t>(index)].appearances[0];
    first.order = kNone;
    first.position = kNone;
  }
}

std::optional<PlayerTexts> LineupTable::playerTexts(int32_t line) const {
  if (line < 0 || line >= static_cast<int32_t>(lines_.size())) return std::nullopt;
  const LineupRow& row = rows_[static_cast<size_t>(line)];
  return PlayerTexts{positiveText(row.battingOrder), positiveText(row.position),
                     cp932ToUtf8(row.name), std::to_string(row.number)};
}

void LineupTable::setLine(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(lines_.size())) return;
  const LineupRow& values = rows_[static_cast<size_t>(row)];
  std::string& line = lines_[static_cast<size_t>(row)];
  if (row >= kBattingRows)
    line = benchLine(values);
  else if (values.battingOrder > 0)
    line = battingLine(values);
  else
    line = emptiedBattingLine(row + 1);
}

void LineupTable::appendLine(int32_t row) {
  lines_.emplace_back();
  setLine(row);
}

LineupTable::RowEdit LineupTable::editRow(int32_t line, const PlayerTexts& typed) {
  if (line < 0 || line >= static_cast<int32_t>(lines_.size())) return RowEdit::NoLine;
  LineupRow& row = rows_[static_cast<size_t>(line)];
  const bool battingRow = line < kBattingRows;
  const bool heldPlayer = row.battingOrder > 0;
  const int32_t order = codeOrNone(leadingDecimal(typed.order));
  // A player sent to the bench takes a new row after the last line, so that
  // no bench player is displaced; the table has no 31st row for him.
  if (battingRow && heldPlayer && order == kNone &&
      lines_.size() >= static_cast<size_t>(kLineupRows))
    return RowEdit::TableFull;

  const int32_t number = leadingDecimal(typed.number);
  if (number >= 0) row.number = number;
  row.battingOrder = order;
  row.position = codeOrNone(leadingDecimal(typed.position));
  const std::optional<std::string> name = typedName(row.name, typed.name);
  row.name = name ? *name : utf8ToCp932(typed.name);

  // One player per position: whoever else held it now holds none.
  if (isFieldingPosition(row.position)) {
    for (int32_t other = 0; other < kLineupRows; ++other) {
      if (other == line || rows_[static_cast<size_t>(other)].position != row.position) continue;
      rows_[static_cast<size_t>(other)].position = kNone;
      setLine(other);
    }
  }

  const int32_t target = order - 1;  // the batting row of the order typed
  if (battingRow && order == line + 1) {
    setLine(line);
  } else if (battingRow && order != kNone) {
    // Two batting rows exchange their players; each row keeps its order.
    LineupRow& other = rows_[static_cast<size_t>(target)];
    const LineupRow former = other;
    other = row;
    row = former.battingOrder > 0 ? LineupRow{line + 1, former.position, former.name, former.number}
                                  : LineupRow{};
    setLine(target);
    setLine(line);
  } else if (battingRow) {
    const LineupRow sent = row;
    row = LineupRow{};
    setLine(line);
    if (heldPlayer) {
      const int32_t bench = static_cast<int32_t>(lines_.size());
      rows_[static_cast<size_t>(bench)] = LineupRow{kNone, kNone, sent.name, sent.number};
      appendLine(bench);
    }
  } else if (order != kNone) {
    // The bench player takes the slot and its position; the slot's player
    // takes the bench row, without a position.
    LineupRow& slot = rows_[static_cast<size_t>(target)];
    row.position = slot.position;
    slot.battingOrder = kNone;
    slot.position = kNone;
    std::swap(row, slot);
    setLine(line);
    setLine(target);
  } else {
    setLine(line);
  }
  return RowEdit::Edited;
}

}  // namespace nubara
