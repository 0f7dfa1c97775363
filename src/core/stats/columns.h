#pragma once

// The columns of the four statistics tables, each table described once: the
// CSV's batting and pitching tables and the statistics windows' batting and
// pitching lines. A column names its header, what it shows of a member and,
// for a counter, which counter (or the sum of two). The header lines, the
// totals row's lead, the counter cells (the portable loop and the vector
// lanes alike, counter_cells.h) and the room a row may take are derived
// from these lists, so a column is added or moved in one place.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "common/byte_writer.h"
#include "model/game_record.h"
#include "text/fixed_text.h"

namespace nubara::columns {

// What a column shows of a member.
enum class Cell : uint8_t {
  Number,     // the uniform number
  Name,       // the name
  Orders,     // the batting order of each appearance entry
  Positions,  // the fielding position of each appearance entry
  Innings,    // innings pitched, from outsPitched
  Pitches,    // pitchCount, as the game file gives it
  Counter,    // a counter, or the wrapping sum of two
};

using Counter = int32_t MemberCounters::*;

struct Column {
  std::string_view header;  // UTF-8, made CP932 while compiling
  Cell cell;
  Counter counter = nullptr;
  Counter plus = nullptr;  // when set, added to `counter`
};

// How a table is written.
enum class Form : uint8_t {
  // Cells between commas; the header and the name cells in double quotes
  // (a '"' in a name doubled); a history entry not above 0 shows "b", the
  // entries joined by commas inside one quoted cell; innings as "%.2f".
  Csv,
  // Cells between tabs, texts as they are; a history entry below 0 shows
  // "b", each entry followed by a comma; innings as "2 1/3".
  Window,
};

struct Table {
  const Column* columns;
  size_t size;
  Form form;

  constexpr const Column& operator[](size_t k) const { return columns[k]; }
  constexpr char separator() const { return form == Form::Csv ? ',' : '\t'; }
  // The counter columns are the table's last ones; those before them are
  // the member's own cells.
  constexpr size_t firstCounter() const {
    size_t k = size;
    while (k > 0 && columns[k - 1].cell == Cell::Counter) --k;
    return k;
  }
  constexpr size_t counterCount() const { return size - firstCounter(); }
};

inline constexpr Column kCsvBattingColumns[] = {
    {"背番号", Cell::Number},
    {"名前", Cell::Name},
    {"打順", Cell::Orders},
    {"守備位置", Cell::Positions},
    {"打席数", Cell::Counter, &MemberCounters::plateAppearances},
    {"打数", Cell::Counter, &MemberCounters::atBats},
    {"安打数", Cell::Counter, &MemberCounters::hits},
    {"2塁打", Cell::Counter, &MemberCounters::doubles},
    {"3塁打", Cell::Counter, &MemberCounters::triples},
    {"本塁打", Cell::Counter, &MemberCounters::homeRuns},
    {"四死球", Cell::Counter, &MemberCounters::walks, &MemberCounters::hitByPitch},
    {"盗塁", Cell::Counter, &MemberCounters::stolenBases},
    {"犠打", Cell::Counter, &MemberCounters::sacrifices},
    {"打点", Cell::Counter, &MemberCounters::rbi},
    {"三振", Cell::Counter, &MemberCounters::strikeouts},
    {"出塁", Cell::Counter, &MemberCounters::timesOnBase},
    {"守備機会", Cell::Counter, &MemberCounters::chances},
    {"エラー", Cell::Counter, &MemberCounters::errors},
};

inline constexpr Column kCsvPitchingColumns[] = {
    {"背番号", Cell::Number},
    {"名前", Cell::Name},
    {"投球回数", Cell::Innings},
    {"投球数", Cell::Pitches},
    {"自責点", Cell::Counter, &MemberCounters::earnedRuns},
    {"失点", Cell::Counter, &MemberCounters::runsAllowed},
    {"被安打", Cell::Counter, &MemberCounters::hitsAllowed},
    {"被本塁打", Cell::Counter, &MemberCounters::homeRunsAllowed},
    {"四球", Cell::Counter, &MemberCounters::walksAllowed},
    {"死球", Cell::Counter, &MemberCounters::hitBatsmen},
    {"奪三振", Cell::Counter, &MemberCounters::strikeoutsPitched},
    {"暴投", Cell::Counter, &MemberCounters::wildPitches},
};

// Home runs come before triples and doubles here, unlike the CSV.
inline constexpr Column kWindowBattingColumns[] = {
    {"名前", Cell::Name},
    {"打順", Cell::Orders},
    {"守備位置", Cell::Positions},
    {"打数", Cell::Counter, &MemberCounters::atBats},
    {"安打数", Cell::Counter, &MemberCounters::hits},
    {"本塁打", Cell::Counter, &MemberCounters::homeRuns},
    {"三塁打", Cell::Counter, &MemberCounters::triples},
    {"二塁打", Cell::Counter, &MemberCounters::doubles},
    {"四死球", Cell::Counter, &MemberCounters::walks, &MemberCounters::hitByPitch},
    {"盗塁", Cell::Counter, &MemberCounters::stolenBases},
    {"打点", Cell::Counter, &MemberCounters::rbi},
    {"三振", Cell::Counter, &MemberCounters::strikeouts},
    {"エラー", Cell::Counter, &MemberCounters::errors},
};

inline constexpr Column kWindowPitchingColumns[] = {
    {"名前", Cell::Name},
    {"投球回数", Cell::Innings},
    {"投球数", Cell::Pitches},
    {"自責点", Cell::Counter, &MemberCounters::earnedRuns},
    {"失点", Cell::Counter, &MemberCounters::runsAllowed},
    {"被安打", Cell::Counter, &MemberCounters::hitsAllowed},
    {"被本塁打", Cell::Counter, &MemberCounters::homeRunsAllowed},
    {"四死球", Cell::Counter, &MemberCounters::walksAllowed, &MemberCounters::hitBatsmen},
    {"奪三振", Cell::Counter, &MemberCounters::strikeoutsPitched},
    {"暴投", Cell::Counter, &MemberCounters::wildPitches},
};

inline constexpr Table kCsvBatting{kCsvBattingColumns, std::size(kCsvBattingColumns), Form::Csv};
inline constexpr Table kCsvPitching{kCsvPitchingColumns, std::size(kCsvPitchingColumns), Form::Csv};
inline constexpr Table kWindowBatting{kWindowBattingColumns, std::size(kWindowBattingColumns),
                                      Form::Window};
inline constexpr Table kWindowPitching{kWindowPitchingColumns, std::size(kWindowPitchingColumns),
                                       Form::Window};

// The 32-bit lanes of MemberCounters: a counter's lane is its offset / 4.
inline constexpr size_t kCounterLanes = sizeof(MemberCounters) / sizeof(int32_t);
static_assert(kCounterLanes * sizeof(int32_t) == sizeof(MemberCounters));

// The lane of `counter`, found by setting it in a probe (kCounterLanes for
// none).
constexpr size_t laneOf(Counter counter) {
  MemberCounters probe{};
  probe.*counter = 1;
  const auto lanes = std::bit_cast<std::array<int32_t, kCounterLanes>>(probe);
  for (size_t i = 0; i < kCounterLanes; ++i)
    if (lanes[i] != 0) return i;
  return kCounterLanes;
}

// Every counter with the offset the compiler gave it. The vector path loads
// a column's counter at laneOf(counter) * 4; the check below holds each
// lane to offsetof, and every counter a table names to this list.
struct CounterOffset {
  Counter counter;
  size_t offset;
};
inline constexpr CounterOffset kCounterOffsets[] = {
    {&MemberCounters::plateAppearances, offsetof(MemberCounters, plateAppearances)},
    {&MemberCounters::atBats, offsetof(MemberCounters, atBats)},
    {&MemberCounters::hits, offsetof(MemberCounters, hits)},
    {&MemberCounters::doubles, offsetof(MemberCounters, doubles)},
    {&MemberCounters::triples, offsetof(MemberCounters, triples)},
    {&MemberCounters::homeRuns, offsetof(MemberCounters, homeRuns)},
    {&MemberCounters::stolenBases, offsetof(MemberCounters, stolenBases)},
    {&MemberCounters::walks, offsetof(MemberCounters, walks)},
    {&MemberCounters::hitByPitch, offsetof(MemberCounters, hitByPitch)},
    {&MemberCounters::rbi, offsetof(MemberCounters, rbi)},
    {&MemberCounters::runs, offsetof(MemberCounters, runs)},
    {&MemberCounters::timesOnBase, offsetof(MemberCounters, timesOnBase)},
    {&MemberCounters::strikeouts, offsetof(MemberCounters, strikeouts)},
    {&MemberCounters::sacrifices, offsetof(MemberCounters, sacrifices)},
    {&MemberCounters::chances, offsetof(MemberCounters, chances)},
    {&MemberCounters::errors, offsetof(MemberCounters, errors)},
    {&MemberCounters::passedBalls, offsetof(MemberCounters, passedBalls)},
    {&MemberCounters::earnedRuns, offsetof(MemberCounters, earnedRuns)},
    {&MemberCounters::runsAllowed, offsetof(MemberCounters, runsAllowed)},
    {&MemberCounters::hitsAllowed, offsetof(MemberCounters, hitsAllowed)},
    {&MemberCounters::walksAllowed, offsetof(MemberCounters, walksAllowed)},
    {&MemberCounters::hitBatsmen, offsetof(MemberCounters, hitBatsmen)},
    {&MemberCounters::homeRunsAllowed, offsetof(MemberCounters, homeRunsAllowed)},
    {&MemberCounters::outsPitched, offsetof(MemberCounters, outsPitched)},
    {&MemberCounters::wildPitches, offsetof(MemberCounters, wildPitches)},
    {&MemberCounters::strikeoutsPitched, offsetof(MemberCounters, strikeoutsPitched)},
};
static_assert(std::size(kCounterOffsets) == kCounterLanes);

// The offset of `counter` by kCounterOffsets; SIZE_MAX when it is not there.
constexpr size_t offsetOf(Counter counter) {
  for (const CounterOffset& entry : kCounterOffsets)
    if (entry.counter == counter) return entry.offset;
  return SIZE_MAX;
}

// Whether every lane the columns of `table` load is its counter's offset.
constexpr bool lanesAreOffsets(const Table& table) {
  for (size_t k = table.firstCounter(); k < table.size; ++k) {
    for (const Counter counter : {table[k].counter, table[k].plus}) {
      if (counter != nullptr && laneOf(counter) * sizeof(int32_t) != offsetOf(counter))
        return false;
    }
  }
  return true;
}
static_assert(lanesAreOffsets(kCsvBatting) && lanesAreOffsets(kCsvPitching) &&
              lanesAreOffsets(kWindowBatting) && lanesAreOffsets(kWindowPitching));

// The value of a counter column for `c`.
inline int32_t counterValue(const Column& column, const MemberCounters& c) {
  const int32_t value = c.*column.counter;
  return column.plus ? byte_text::addWrapping(value, c.*column.plus) : value;
}

// Whether `table` is well formed: its member's own cells first, then its
// counter cells, each with a counter, at most 16 of them (the vector path
// writes four vectors).
constexpr bool wellFormed(const Table& table) {
  const size_t first = table.firstCounter();
  for (size_t k = 0; k < table.size; ++k) {
    const Column& column = table[k];
    if (k < first && column.cell == Cell::Counter) return false;
    if (k >= first && (column.counter == nullptr || laneOf(column.counter) >= kCounterLanes))
      return false;
    if (column.plus != nullptr && laneOf(column.plus) >= kCounterLanes) return false;
  }
  return table.counterCount() > 0 && table.counterCount() <= 16;
}
static_assert(wellFormed(kCsvBatting) && wellFormed(kCsvPitching) && wellFormed(kWindowBatting) &&
              wellFormed(kWindowPitching));

// Whether the member's own cells of `table` are `cells`, in that order: the
// row writers write them by hand, so each checks the shape it writes.
template <size_t N>
constexpr bool leadsWith(const Table& table, const std::array<Cell, N>& cells) {
  if (table.firstCounter() != N) return false;
  for (size_t k = 0; k < N; ++k)
    if (table[k].cell != cells[k]) return false;
  return true;
}

// Room the window's innings text takes: two numbers, a blank and "/3".
inline constexpr size_t kInningsTextRoom = 2 * byte_text::kIntRoom + 3;

// The most bytes a row may take: `fixed`, and `perNameByte` for each byte
// of the member's name. Every byte a row writer stores, the ones it
// writes over later included, lies within it.
struct RowRoom {
  size_t fixed = 0;
  size_t perNameByte = 0;

  constexpr size_t of(size_t nameSize) const { return fixed + perNameByte * nameSize; }
};

// The room of one cell of a table written in `form`.
constexpr RowRoom cellRoom(Cell cell, Form form) {
  using byte_text::kIntRoom;
  const bool csv = form == Form::Csv;
  switch (cell) {
    case Cell::Number:
    case Cell::Pitches:
    case Cell::Counter:
      return {kIntRoom, 0};
    case Cell::Name:  // in quotes, each byte perhaps a doubled '"'; or as it is
      return csv ? RowRoom{2, 2} : RowRoom{0, 1};
    case Cell::Orders:
    case Cell::Positions: {
      // A value is written only when it is not negative (else "b"), so
      // without a sign; the CSV's quotes and commas between, or a comma
      // after each.
      constexpr size_t kValue = kIntRoom - 1;
      return {csv ? 2 + kMaxAppearances * (kValue + 1) - 1 : kMaxAppearances * (kValue + 1), 0};
    }
    case Cell::Innings:
      return {csv ? byte_text::kThirdsRoom : kInningsTextRoom, 0};
  }
  return {};
}

// The room of a row of `table`: its cells, a separator after each but the
// last, and the line end.
constexpr RowRoom rowRoom(const Table& table) {
  RowRoom room{table.size, 0};
  for (size_t k = 0; k < table.size; ++k) {
    const RowRoom cell = cellRoom(table[k].cell, table.form);
    room.fixed += cell.fixed;
    room.perNameByte += cell.perNameByte;
  }
  return room;
}

// The room of the counter cells of `table` with their separators: what
// writeCounterCells() may store.
constexpr size_t counterCellsRoom(const Table& table) {
  return table.counterCount() * (byte_text::kIntRoom + 1);
}

namespace detail {

// Writes `text` at `out` when it is not null; gives the bytes it takes.
constexpr size_t put(char* out, size_t at, std::string_view text) {
  if (out != nullptr)
    for (size_t i = 0; i < text.size(); ++i) out[at + i] = text[i];
  return text.size();
}

// The header line (UTF-8, with its line end in the CSV), or, with `totals`,
// the totals row's cells before its first counter: "合計" in the name
// column, the others empty.
constexpr size_t lineText(const Table& table, bool totals, char* out) {
  const bool quoted = table.form == Form::Csv && !totals;
  const size_t end = totals ? table.firstCounter() : table.size;
  const char separator[1] = {table.separator()};
  size_t at = 0;
  for (size_t k = 0; k < end; ++k) {
    if (k > 0) at += put(out, at, {separator, 1});
    if (quoted) at += put(out, at, "\"");
    if (!totals) {
      at += put(out, at, table[k].header);
    } else if (table[k].cell == Cell::Name) {
      at += put(out, at, "合計");
    }
    if (quoted) at += put(out, at, "\"");
  }
  if (table.form == Form::Csv && !totals) at += put(out, at, "\n");
  return at;
}

template <size_t N>
struct Utf8Text {
  char bytes[N] = {};
};

template <const Table& kTable, bool kTotals>
consteval Utf8Text<lineText(kTable, kTotals, nullptr) + 1> utf8Line() {
  Utf8Text<lineText(kTable, kTotals, nullptr) + 1> text;
  lineText(kTable, kTotals, text.bytes);
  return text;
}

template <const Table& kTable, bool kTotals>
inline constexpr auto kUtf8Line = utf8Line<kTable, kTotals>();

template <const Table& kTable, bool kTotals>
inline constexpr auto kCp932Line = cp932Text(kUtf8Line<kTable, kTotals>.bytes);

}  // namespace detail

// The header line of `kTable` in CP932: the headers between the table's
// separators, each in quotes and the line ended by "\n" in the CSV; bare
// and without a line end in the windows.
template <const Table& kTable>
constexpr std::string_view headerLine() {
  return detail::kCp932Line<kTable, false>.view();
}

// The totals row's cells before its counters, separated as the table's
// cells are: ",合計,," in the CSV's batting table ("合計" in the name's
// column), "合計\t\t" in the window's.
template <const Table& kTable>
constexpr std::string_view totalsLead() {
  return detail::kCp932Line<kTable, true>.view();
}

}  // namespace nubara::columns
