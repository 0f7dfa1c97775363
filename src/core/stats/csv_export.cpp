#include "stats/csv_export.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <ctime>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/byte_writer.h"
#include "common/local_time.h"
#include "io/file_io.h"
#include "stats/columns.h"
#include "stats/counter_cells.h"
#include "stats/history_cells.h"
#include "text/fixed_text.h"

namespace nubara {
namespace {

using byte_text::addWrapping;
using byte_text::kIntRoom;
using byte_text::kThirdsRoom;
using byte_text::writeBytes;
using byte_text::writeInt;
using byte_text::writeThirds;

struct CsvTexts {
  std::string gameDate = cp932Text("\"試合日時\",\"");
  std::string battingTitle = cp932Text(" 打撃成績\"\n");
  std::string_view battingHeader = columns::headerLine<columns::kCsvBatting>();
  std::string_view totals = columns::totalsLead<columns::kCsvBatting>();
  std::string pitchingTitle = cp932Text(" 投手成績\"\n");
  std::string_view pitchingHeader = columns::headerLine<columns::kCsvPitching>();
};

const CsvTexts& texts() {
  static const CsvTexts instance;
  return instance;
}

// Whether one of the eight bytes of `bytes` is '"'.
inline bool hasQuote(uint64_t bytes) {
#if defined(__SSE2__)
  const __m128i eight = _mm_set_epi64x(0, static_cast<int64_t>(bytes));  // and eight zeros
  return _mm_movemask_epi8(_mm_cmpeq_epi8(eight, _mm_set1_epi8('"'))) != 0;
#else
  constexpr uint64_t kOnes = 0x0101010101010101;
  const uint64_t quotes = bytes ^ (kOnes * '"');
  return ((quotes - kOnes) & ~quotes & (kOnes * 0x80)) != 0;
#endif
}

// Whether one of the sixteen bytes of `head` and `tail` is '"'.
inline bool hasQuote(uint64_t head, uint64_t tail) {
#if defined(__SSE2__)
  const __m128i both = _mm_set_epi64x(static_cast<int64_t>(tail), static_cast<int64_t>(head));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(both, _mm_set1_epi8('"'))) != 0;
#else
  return hasQuote(head) || hasQuote(tail);
#endif
}

// A name inside a quoted cell, with every '"' doubled so that the cell ends
// where it should. No CP932 trail byte is 0x22, so a byte scan is exact.
// Needs room for 2 * text.size() bytes.
char* writeDoubledQuotes(char* p, std::string_view text) {
  const char* s = text.data();
  size_t left = text.size();
  // Eight bytes at a time while they hold no '"'.
  for (; left >= 8; left -= 8, s += 8, p += 8) {
    uint64_t bytes;
    std::memcpy(&bytes, s, 8);
    if (hasQuote(bytes)) break;
    std::memcpy(p, &bytes, 8);
  }
  for (; left > 0; --left) {
    const char c = *s++;
    *p++ = c;
    if (c == '"') *p++ = '"';
  }
  return p;
}

// writeDoubledQuotes() with a short road for most names: 4 to 16 bytes
// (32 with SSE2, for team names) without a '"', which two loads that may
// overlap cover and two stores put in place.
inline char* writeQuotedText(char* p, std::string_view text) {
  const char* s = text.data();
  const size_t size = text.size();
  if (size >= 8 && size <= 16) {
    uint64_t head;
    uint64_t tail;
    std::memcpy(&head, s, 8);
    std::memcpy(&tail, s + size - 8, 8);
    if (!hasQuote(head, tail)) {
      std::memcpy(p, &head, 8);
      std::memcpy(p + size - 8, &tail, 8);
      return p + size;
    }
  } else if (size >= 4 && size < 8) {
    uint32_t head;
    uint32_t tail;
    std::memcpy(&head, s, 4);
    std::memcpy(&tail, s + size - 4, 4);
    if (!hasQuote(uint64_t{head} | uint64_t{tail} << 32)) {
      std::memcpy(p, &head, 4);
      std::memcpy(p + size - 4, &tail, 4);
      return p + size;
    }
  }
#if defined(__SSE2__)
  if (size > 16 && size <= 32) {  // team names, mostly
    __m128i head;
    __m128i tail;
    std::memcpy(&head, s, 16);
    std::memcpy(&tail, s + size - 16, 16);
    const __m128i quote = _mm_set1_epi8('"');
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(head, quote), _mm_cmpeq_epi8(tail, quote))) ==
        0) {
      std::memcpy(p, &head, 16);
      std::memcpy(p + size - 16, &tail, 16);
      return p + size;
    }
  }
#endif
  return writeDoubledQuotes(p, text);
}

// Two bytes in one store.
inline char* writePair(char* p, char first, char second) {
  const char pair[2] = {first, second};
  std::memcpy(p, pair, 2);
  return p + 2;
}

// `value` and a comma; a digit and its comma in one store.
inline char* writeCell(char* p, int32_t value) {
  const uint32_t small = static_cast<uint32_t>(value);
  if (small < 10) return writePair(p, static_cast<char>('0' + small), ',');
  p = writeInt(p, value);
  *p = ',';
  return p + 1;
}

// A comma and `value`; the comma and a digit in one store.
inline char* writeCommaCell(char* p, int32_t value) {
  const uint32_t small = static_cast<uint32_t>(value);
  if (small < 10) return writePair(p, ',', static_cast<char>('0' + small));
  *p = ',';
  return writeInt(p + 1, value);
}

// "n,\"" for the uniform numbers 0 to 99 in four bytes each, a number's
// cell, its comma and the name cell's opening quote; the fourth byte of a
// one-digit number's entry is spare.
constexpr std::array<char, 400> kNumberCells = [] {
  std::array<char, 400> cells{};
  for (size_t n = 0; n < 100; ++n) {
    char* c = cells.data() + 4 * n;
    if (n >= 10) *c++ = static_cast<char>('0' + n / 10);
    *c++ = static_cast<char>('0' + n % 10);
    *c++ = ',';
    *c = '"';
  }
  return cells;
}();

// A row's number cell and what follows it up to the name: most numbers in
// one store. Needs room for kIntRoom + 2 bytes.
inline char* writeNumberCell(char* p, int32_t number) {
  const uint32_t small = static_cast<uint32_t>(number);
  if (small < 100) {
    std::memcpy(p, kNumberCells.data() + 4 * small, 4);
    return p + 3 + (small >= 10);
  }
  p = writeInt(p, number);
  return writePair(p, ',', '"');
}

// "q.hh" for the outs 0 to 29 in four bytes each: the innings pitched of
// nearly every pitcher, as writeThirds() writes them.
constexpr std::array<char, 120> kInningsCells = [] {
  constexpr char kHundredths[] = "003367";
  std::array<char, 120> cells{};
  for (size_t outs = 0; outs < 30; ++outs) {
    char* c = cells.data() + 4 * outs;
    c[0] = static_cast<char>('0' + outs / 3);
    c[1] = '.';
    c[2] = kHundredths[2 * (outs % 3)];
    c[3] = kHundredths[2 * (outs % 3) + 1];
  }
  return cells;
}();

// The innings pitched cell; needs room for kThirdsRoom bytes.
inline char* writeInningsCell(char* p, int32_t outs) {
  const uint32_t small = static_cast<uint32_t>(outs);
  if (small < 30) {
    std::memcpy(p, kInningsCells.data() + 4 * small, 4);
    return p + 4;
  }
  return writeThirds(p, outs);
}

// The cell "3,b" of the orders 3 and -1, and its comma: values above 0 as
// numbers, the rest as b (bench).
template <typename Field>
char* writeHistoryCell(char* p, const MemberRecord& member, Field field) {
  *p++ = '"';
  const int32_t entries = usedAppearanceCount(member);
  for (int32_t e = 0; e < entries; ++e) {
    if (e > 0) *p++ = ',';
    const int32_t value = field(member.appearances[static_cast<size_t>(e)]);
    if (value > 0) {
      p = writeInt(p, value);
    } else {
      *p++ = 'b';
    }
  }
  *p++ = '"';
  *p++ = ',';
  return p;
}

// "\"o\",\"p\"," for a member with one entry (b for -1 and 0).
constexpr OneEntryCells kOneEntryCells =
    makeOneEntryCells("bb123456789", [](char* at, char order, char position) {
      const char bytes[8] = {'"', order, '"', ',', '"', position, '"', ','};
      for (size_t k = 0; k < 8; ++k) at[k] = bytes[k];
    });

#if defined(__SSE2__)
// Both history cells of a member with two to four entries, as
// writeHistoryCells() writes them, or null when a value of an entry used is
// outside -1 to 9. Needs room for 20 bytes.
char* writeFewHistoryCells(char* p, const Appearance* appearances, int32_t entries) {
  __m128i cells;  // "o0,o1,o2,o3,p0,p1,p2,p3,"
  if (!fewHistoryCells(appearances, entries, 1, cells)) return nullptr;
  // The last comma of each cell's values becomes its closing quote.
  const size_t close = 2 * static_cast<size_t>(entries);
  *p = '"';
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 1), cells);
  std::memcpy(p + close, "\",\"", 3);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + close + 3), _mm_unpackhi_epi64(cells, cells));
  return writePair(p + 2 * close + 2, '"', ',');
}
#endif

// Both history cells of a member, its orders and then its positions, with
// their commas. Values from -1 to 9 (nearly all) take two bytes with their
// comma in either cell, so where the second cell starts is known and one
// pass writes both; a member with any other value goes cell by cell.
char* writeHistoryCells(char* p, const MemberRecord& member) {
  static constexpr char kPairs[] = "b,b,1,2,3,4,5,6,7,8,9,";  // -1 to 9
  // The counts 1 to 4 need no clamping, so the short roads ask the field.
  const int32_t count = member.appearanceCount;
  if (count == 1) {  // one place all game, as most members: both cells in one store
    if (const char* cells = oneEntryCells(kOneEntryCells, member.appearances[0])) {
      std::memcpy(p, cells, 8);
      return p + 8;
    }
  }
#if defined(__SSE2__)
  if (count >= 2 && count <= 4) {
    if (char* end = writeFewHistoryCells(p, member.appearances.data(), count)) return end;
  }
#endif
  const int32_t entries = usedAppearanceCount(member);
  // The closing quote goes where the last comma went.
  const size_t close = entries > 0 ? 2 * static_cast<size_t>(entries) : 1;
  char* const orders = p;
  char* const positions = p + close + 2;
  for (int32_t e = 0; e < entries; ++e) {
    const Appearance& a = member.appearances[static_cast<size_t>(e)];
    const uint32_t order = static_cast<uint32_t>(a.order) + 1;
    const uint32_t position = static_cast<uint32_t>(a.position) + 1;
    if (order > 10 || position > 10) {
      p = writeHistoryCell(p, member, [](const Appearance& a) { return a.order; });
      return writeHistoryCell(p, member, [](const Appearance& a) { return a.position; });
    }
    std::memcpy(orders + 1 + 2 * e, kPairs + 2 * order, 2);
    std::memcpy(positions + 1 + 2 * e, kPairs + 2 * position, 2);
  }
  orders[0] = '"';
  writePair(orders + close, '"', ',');
  positions[0] = '"';
  return writePair(positions + close, '"', ',');
}

using byte_text::BoundedRoom;
using columns::Cell;
using columns::Separator;

// The rooms of the pieces of the CSV, each asked for before it is written;
// the rows' from the tables' columns.
constexpr columns::RowRoom kBattingRow = columns::rowRoom(columns::kCsvBatting);
constexpr columns::RowRoom kPitchingRow = columns::rowRoom(columns::kCsvPitching);

// A table's title and header: '"', the quoted team name, the title, the
// header, and the pitching table's empty line before them.
size_t tableHeadRoom(const TeamRecord& team, std::string_view title, std::string_view header) {
  return 2 + 2 * team.name.size() + title.size() + header.size();
}

// The batting table's totals row with its line end.
size_t totalsRoom(const CsvTexts& t) {
  return t.totals.size() + columns::counterCellsRoom(columns::kCsvBatting) + 1;
}

// A line score row: the quoted team name, a run cell for each inning shown
// and the total, and up to three line ends after it.
size_t lineScoreRowRoom(const TeamRecord& team) {
  return 2 * team.name.size() + 3 + (kHalfInningSlots / 2 + 1) * (kIntRoom + 1) + 3;
}

// Room one team's pieces take at most; the game's pieces are written into
// one room asked for at once.
size_t teamRoom(const TeamRecord& team, const CsvTexts& t) {
  // Every roster entry counts, used or not: a pass of fixed length, four
  // names to a step, costs less than one that stops at the members used.
  static_assert(kMaxMembers % 4 == 0);
  size_t names = 0;
  for (size_t i = 0; i < kMaxMembers; i += 4) {
    names += team.members[i].name.size() + team.members[i + 1].name.size() +
             team.members[i + 2].name.size() + team.members[i + 3].name.size();
  }
  return lineScoreRowRoom(team) + tableHeadRoom(team, t.battingTitle, t.battingHeader) +
         tableHeadRoom(team, t.pitchingTitle, t.pitchingHeader) + totalsRoom(t) +
         kMaxMembers * (kBattingRow.fixed + kPitchingRow.fixed) +
         names * (kBattingRow.perNameByte + kPitchingRow.perNameByte);
}

char* writeTitle(char* p, const std::string& teamName, std::string_view title) {
  *p++ = '"';
  p = writeQuotedText(p, teamName);
  return writeBytes(p, title);
}

// The batting table of `team`, its totals row's line end included.
char* writeBattingTable(char* p, const TeamRecord& team, const CsvTexts& t, BoundedRoom& room) {
  static_assert(columns::leadsWith(
      columns::kCsvBatting, std::array{Cell::Number, Cell::Name, Cell::Orders, Cell::Positions}));
  p = room.piece(p, tableHeadRoom(team, t.battingTitle, t.battingHeader));
  p = writeTitle(p, team.name, t.battingTitle);
  p = room.done(writeBytes(p, t.battingHeader));
  columns::CounterSums<columns::kCsvBatting> sums;
  const MemberRecord* const end = team.members.data() + usedMemberCount(team);
  for (const MemberRecord* m = team.members.data(); m != end; ++m) {
    const MemberRecord& member = *m;
    p = room.piece(p, kBattingRow.of(member.name.size()));
    p = writeNumberCell(p, member.number);
    p = writeQuotedText(p, member.name);
    p = writePair(p, '"', ',');
    p = writeHistoryCells(p, member);
    p = columns::writeCounterCells<columns::kCsvBatting, Separator::After>(p, member.counters,
                                                                           sums);
    p[-1] = '\n';  // the row ends where the last comma went
    p = room.done(p);
  }
  p = room.piece(p, totalsRoom(t));
  p = writeBytes(p, t.totals);
  p = columns::writeTotalCells(p, sums);
  *p++ = '\n';
  return room.done(p);
}

char* writePitchingTable(char* p, const TeamRecord& team, const CsvTexts& t, BoundedRoom& room) {
  static_assert(columns::leadsWith(
      columns::kCsvPitching, std::array{Cell::Number, Cell::Name, Cell::Innings, Cell::Pitches}));
  p = room.piece(p, tableHeadRoom(team, t.pitchingTitle, t.pitchingHeader));
  *p++ = '\n';
  p = writeTitle(p, team.name, t.pitchingTitle);
  p = room.done(writeBytes(p, t.pitchingHeader));
  const MemberRecord* const end = team.members.data() + usedMemberCount(team);
  for (const MemberRecord* m = team.members.data(); m != end; ++m) {
    const MemberRecord& member = *m;
    if (!member.isPitcher()) continue;
    const MemberCounters& c = member.counters;
    p = room.piece(p, kPitchingRow.of(member.name.size()));
    p = writeNumberCell(p, member.number);
    p = writeQuotedText(p, member.name);
    p = writePair(p, '"', ',');
    p = writeInningsCell(p, c.outsPitched);
    p = writeCommaCell(p, member.pitchCount);
    p = columns::writeCounterCells<columns::kCsvPitching, Separator::Before>(p, c);
    *p++ = '\n';
    p = room.done(p);
  }
  return p;
}

// Innings shown in the line score: half of the last play's half-inning,
// kept so that both rows read only the 36 entries of halfRuns.
int32_t lineScoreInnings(const GameRecord& game) {
  if (game.plays.empty()) return 0;
  const int32_t halfInning = game.plays.back().halfInning;
  if (halfInning < 0) return 0;
  const int32_t innings = halfInning / 2;
  return innings < kHalfInningSlots / 2 ? innings : kHalfInningSlots / 2;
}

#if defined(__SSE2__)
// Both rows' runs per inning as digits, each with its comma, when there
// are at most 16 innings and every run count shown is 0 to 9, as in
// nearly every game; otherwise not ready, and the rows go cell by cell.
struct RunCells {
  bool ready = false;
  __m128i cells[2][2];  // [parity][first or last eight innings]

  // Writes the row of `parity` (0 for teamBef); needs room for 32 bytes.
  char* write(char* p, int32_t parity, int32_t innings) const {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), cells[parity][0]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), cells[parity][1]);
    return p + 2 * innings;
  }
};

RunCells runCells(const std::array<int32_t, kHalfInningSlots>& halfRuns, int32_t innings) {
  static_assert(kHalfInningSlots >= 32);
  RunCells runs;
  if (innings > 16) return runs;
  // Half-innings 8k to 8k+7 hold innings 4k to 4k+3 of both teams.
  __m128 halves[8];
  for (size_t k = 0; k < 8; ++k) {
    halves[k] = _mm_castsi128_ps(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(halfRuns.data() + 4 * k)));
  }
  __m128i befs[4];
  __m128i afts[4];
  for (size_t k = 0; k < 4; ++k) {
    befs[k] =
        _mm_castps_si128(_mm_shuffle_ps(halves[2 * k], halves[2 * k + 1], _MM_SHUFFLE(2, 0, 2, 0)));
    afts[k] =
        _mm_castps_si128(_mm_shuffle_ps(halves[2 * k], halves[2 * k + 1], _MM_SHUFFLE(3, 1, 3, 1)));
  }
  const __m128i packed[2] = {
      _mm_packs_epi16(_mm_packs_epi32(befs[0], befs[1]), _mm_packs_epi32(befs[2], befs[3])),
      _mm_packs_epi16(_mm_packs_epi32(afts[0], afts[1]), _mm_packs_epi32(afts[2], afts[3]))};
  const int shown = (1 << innings) - 1;
  if (((columns::notDigits(packed[0]) | columns::notDigits(packed[1])) & shown) != 0) return runs;
  const __m128i commas = _mm_set1_epi8(',');
  for (size_t parity = 0; parity < 2; ++parity) {
    const __m128i digits = _mm_add_epi8(packed[parity], _mm_set1_epi8('0'));
    runs.cells[parity][0] = _mm_unpacklo_epi8(digits, commas);
    runs.cells[parity][1] = _mm_unpackhi_epi8(digits, commas);
  }
  runs.ready = true;
  return runs;
}
#else
struct RunCells {
  bool ready = false;
  char* write(char* p, int32_t, int32_t) const { return p; }
};

RunCells runCells(const std::array<int32_t, kHalfInningSlots>&, int32_t) { return {}; }
#endif

// The line score header's inning numbers: the start of this text, copied
// whole and cut where the last inning shown ends.
constexpr char kInningNumbers[48] = ",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18";
constexpr std::string_view kTotalCell = ",\"Total\"\n";

// Room writeCtimeText() takes.
constexpr size_t kCtimeRoom = 32;

// "Www Mmm DD hh:mm:ss YYYY\n" of `gameTime` at `p`, and the end; nothing
// when the C library cannot convert the time.
char* writeCtimeText(char* p, int32_t gameTime) {
  static constexpr char kDays[] = "SunMonTueWedThuFriSat";
  static constexpr char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  std::tm fields{};
  if (!localTime(gameTime, fields)) return p;
  if (fields.tm_wday < 0 || fields.tm_wday > 6 || fields.tm_mon < 0 || fields.tm_mon > 11) return p;
  p = writeBytes(p, std::string_view(kDays + 3 * fields.tm_wday, 3));
  *p++ = ' ';
  p = writeBytes(p, std::string_view(kMonths + 3 * fields.tm_mon, 3));
  *p++ = ' ';
  p = writeTwoDigits(p, fields.tm_mday);
  *p++ = ' ';
  p = writeTwoDigits(p, fields.tm_hour);
  *p++ = ':';
  p = writeTwoDigits(p, fields.tm_min);
  *p++ = ':';
  p = writeTwoDigits(p, fields.tm_sec);
  *p++ = ' ';
  const int year = fields.tm_year + 1900;
  if (year >= 1000 && year <= 9999) {  // every year a 32-bit time reaches
    p = writeTwoDigits(writeTwoDigits(p, year / 100), year % 100);
  } else {
    p = writeInt(p, year);
  }
  *p++ = '\n';
  return p;
}

}  // namespace

std::string ctimeText(int32_t gameTime) {
  char text[kCtimeRoom];
  return std::string(text, writeCtimeText(text, gameTime));
}

std::string csvBytes(const GameRecord& game) {
  std::string bytes;
  appendCsvBytes(game, bytes);
  return bytes;
}

void appendCsvBytes(const GameRecord& game, std::string& bytes) {
  const CsvTexts& t = texts();
  // The room for the whole game is taken at once, the sum of its pieces.
  const int32_t innings = lineScoreInnings(game);
  const size_t dateAndInningsRoom =
      t.gameDate.size() + kCtimeRoom + 2 + sizeof kInningNumbers + kTotalCell.size();
  const size_t size = dateAndInningsRoom + teamRoom(game.teamBef, t) + teamRoom(game.teamAft, t);
  byte_text::appendThroughKeptBuffer(bytes, size, [&](char* p, BoundedRoom& room) {
    p = room.piece(p, dateAndInningsRoom);
    p = writeBytes(p, t.gameDate);
    p = writeCtimeText(p, game.gameTime);
    p = writePair(p, '"', '\n');
    std::memcpy(p, kInningNumbers, sizeof kInningNumbers);
    p += innings <= 9 ? 2 * innings : 3 * innings - 9;
    p = room.done(writeBytes(p, kTotalCell));

    const RunCells runs = runCells(game.halfRuns, innings);
    // The rows of the line score: the team's name, its runs per inning, its
    // total, and `ends`.
    auto writeRow = [&](char* q, const TeamRecord& team, int32_t parity, int32_t total,
                        std::string_view ends) {
      q = room.piece(q, lineScoreRowRoom(team));
      *q++ = '"';
      q = writeQuotedText(q, team.name);
      q = writePair(q, '"', ',');
      if (runs.ready) {
        q = runs.write(q, parity, innings);
      } else {
        for (int32_t j = 0; j < innings; ++j)
          q = writeCell(q, game.halfRuns[static_cast<size_t>(2 * j + parity)]);
      }
      return room.done(writeBytes(writeInt(q, total), ends));
    };
    p = writeRow(p, game.teamBef, 0, game.befTotal, "\n");
    p = writeRow(p, game.teamAft, 1, game.aftTotal, "\n\n\n");

    p = writeBattingTable(p, game.teamBef, t, room);
    p = writeBattingTable(p, game.teamAft, t, room);
    p = writePitchingTable(p, game.teamBef, t, room);
    return writePitchingTable(p, game.teamAft, t, room);
  });
}

Status exportCsv(const GameRecord& game, const std::string& path) {
  return guardAllocation("write", path, [&] { return writeFileAtomically(path, csvBytes(game)); });
}

}  // namespace nubara
