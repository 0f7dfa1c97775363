#include "stats/stats_lines.h"

#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/byte_writer.h"
#include "stats/columns.h"
#include "stats/counter_cells.h"
#include "stats/history_cells.h"
#include "text/fixed_text.h"

namespace nubara {
namespace {

using byte_text::addWrapping;
using byte_text::ByteWriter;
using byte_text::kIntRoom;
using byte_text::writeBytes;
using byte_text::writeInt;
using byte_text::writeShortBytes;

struct WindowTexts {
  std::string battingHeading = cp932Text("打撃成績");
  std::string_view battingHeader = columns::headerLine<columns::kWindowBatting>();
  std::string_view totals = columns::totalsLead<columns::kWindowBatting>();
  std::string pitchingHeading = cp932Text("投手成績");
  std::string_view pitchingHeader = columns::headerLine<columns::kWindowPitching>();
};

// The static is built on the first call, so the headings are converted to CP932 only once.
const WindowTexts& texts() {
  static const WindowTexts instance;
  return instance;
}

// "3,3," for orders 3 and 3; a negative value is a bench entry, "b,".
// Needs room for ten values and their commas.
template <typename Field>
char* writeHistory(char* p, const MemberRecord& member, Field field) {
  const int32_t entries = usedAppearanceCount(member);
  for (int32_t e = 0; e < entries; ++e) {
    const int32_t value = field(member.appearances[static_cast<size_t>(e)]);
    if (value < 0) {
      *p++ = 'b';
    } else {
      p = writeInt(p, value);
    }
    *p++ = ',';
  }
  return p;
}

// "o,\tp,\t" for a member with one entry (b for -1); the last two bytes of
// each piece are spare.
constexpr OneEntryCells kOneEntryCells =
    makeOneEntryCells("b0123456789", [](char* at, char order, char position) {
      const char bytes[6] = {order, ',', '\t', position, ',', '\t'};
      for (size_t k = 0; k < 6; ++k) at[k] = bytes[k];
    });

// Both history cells of a line and the tab after each: "3,3,\t6,4,\t".
// One entry with values from -1 to 9 (most members) comes from a table;
// two to four such entries take a few vector steps (fewHistoryCells()).
// Any other member goes value by value. Needs the room of both cells and
// their tabs (columns::cellRoom()).
char* writeHistoryCells(char* p, const MemberRecord& member) {
  if (member.appearanceCount == 1) {  // one place all game, as most members
    if (const char* cells = oneEntryCells(kOneEntryCells, member.appearances[0])) {
      std::memcpy(p, cells, 8);
      return p + 6;
    }
  }
#if defined(__SSE2__)
  const int32_t entries = member.appearanceCount;
  __m128i cells;  // "o0,o1,o2,o3,p0,p1,p2,p3,"
  if (entries >= 2 && entries <= 4 &&
      fewHistoryCells(member.appearances.data(), entries, 0, cells)) {
    const size_t size = 2 * static_cast<size_t>(entries);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), cells);
    p[size] = '\t';
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + size + 1), _mm_unpackhi_epi64(cells, cells));
    p[2 * size + 1] = '\t';
    return p + 2 * size + 2;
  }
#endif
  p = writeHistory(p, member, [](const Appearance& a) { return a.order; });
  *p++ = '\t';
  p = writeHistory(p, member, [](const Appearance& a) { return a.position; });
  *p++ = '\t';
  return p;
}

char* writeInningsPitched(char* p, int32_t outsPitched) {
  p = writeInt(p, outsPitched / 3);
  const int32_t thirds = outsPitched % 3;
  // The remainder takes the sign of outsPitched, so the test is for nonzero: 9 outs give "3",
  // while -7 gives -2 and -1.
  if (thirds != 0) {
    *p++ = ' ';
    p = writeInt(p, thirds);
    *p++ = '/';
    *p++ = '3';
  }
  return p;
}

// The innings pitched text of the outs 0 to 29 ("5", "5 1/3", "5 2/3") in
// eight bytes each, the last of which holds the text's length.
constexpr std::array<char, 8 * 30> kInningsTexts = [] {
  std::array<char, 8 * 30> texts{};
  for (size_t outs = 0; outs < 30; ++outs) {
    char* c = texts.data() + 8 * outs;
    c[0] = static_cast<char>('0' + outs / 3);
    size_t size = 1;
    if (outs % 3 != 0) {
      const char thirds[4] = {' ', static_cast<char>('0' + outs % 3), '/', '3'};
      for (char b : thirds) c[size++] = b;
    }
    c[7] = static_cast<char>(size);
  }
  return texts;
}();

// writeInningsPitched() with the outs below 30 (nearly every pitcher's)
// from the table. Needs room for columns::kInningsTextRoom bytes.
inline char* writeInningsText(char* p, int32_t outs) {
  const uint32_t small = static_cast<uint32_t>(outs);
  if (small < 30) {
    const char* text = kInningsTexts.data() + 8 * small;
    std::memcpy(p, text, 8);
    return p + text[7];
  }
  return writeInningsPitched(p, outs);
}

using columns::Cell;
using columns::kWindowBatting;
using columns::kWindowPitching;
using columns::Separator;

// The rooms of the pieces of a team's lines, each asked for before it is
// written, line ends included; the member lines' from the tables' columns.
constexpr columns::RowRoom kBattingLine = columns::rowRoom(kWindowBatting);
constexpr columns::RowRoom kPitchingLine = columns::rowRoom(kWindowPitching);

// The team's name and the batting heading and header.
size_t battingHeadRoom(const TeamRecord& team, const WindowTexts& t) {
  return team.name.size() + t.battingHeading.size() + t.battingHeader.size() + 3;
}

// The totals line, the empty line, the pitching heading and header.
size_t totalsAndPitchingHeadRoom(const WindowTexts& t) {
  return t.totals.size() + columns::counterCellsRoom(kWindowBatting) + 1 + 1 +
         t.pitchingHeading.size() + t.pitchingHeader.size() + 2;
}

// Room the lines of `team` take at most: the sum of its pieces.
size_t statisticsRoom(const TeamRecord& team, const WindowTexts& t) {
  const int32_t count = usedMemberCount(team);
  size_t names = 0;
  for (int32_t i = 0; i < count; ++i) names += team.members[static_cast<size_t>(i)].name.size();
  return battingHeadRoom(team, t) + totalsAndPitchingHeadRoom(t) +
         names * (kBattingLine.perNameByte + kPitchingLine.perNameByte) +
         static_cast<size_t>(count) * (kBattingLine.fixed + kPitchingLine.fixed);
}

// Writes the lines of one team's window at `p`, the start of `room` of
// statisticsRoom(team) bytes, and gives their end; after each line
// p = endLine(p), which writes at most one byte.
template <typename EndLine>
char* writeStatisticsLines(const TeamRecord& team, char* p, byte_text::BoundedRoom& room,
                           EndLine endLine) {
  static_assert(
      columns::leadsWith(kWindowBatting, std::array{Cell::Name, Cell::Orders, Cell::Positions}));
  static_assert(
      columns::leadsWith(kWindowPitching, std::array{Cell::Name, Cell::Innings, Cell::Pitches}));
  const WindowTexts& t = texts();
  const int32_t count = usedMemberCount(team);

  p = room.piece(p, battingHeadRoom(team, t));
  p = endLine(writeBytes(p, team.name));
  p = endLine(writeBytes(p, t.battingHeading));
  p = room.done(endLine(writeBytes(p, t.battingHeader)));

  columns::CounterSums<kWindowBatting> sums;
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    p = room.piece(p, kBattingLine.of(member.name.size()));
    p = writeShortBytes(p, member.name);
    *p++ = '\t';
    p = writeHistoryCells(p, member);
    p = columns::writeCounterCells<kWindowBatting, Separator::After>(p, member.counters, sums);
    p = room.done(endLine(p - 1));  // the last number's tab is not part of the line
  }

  p = room.piece(p, totalsAndPitchingHeadRoom(t));
  p = writeBytes(p, t.totals);
  p = endLine(columns::writeTotalCells(p, sums));
  p = endLine(p);  // the empty line
  p = endLine(writeBytes(p, t.pitchingHeading));
  p = room.done(endLine(writeBytes(p, t.pitchingHeader)));

  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    if (!member.isPitcher()) continue;
    p = room.piece(p, kPitchingLine.of(member.name.size()));
    p = writeShortBytes(p, member.name);
    *p++ = '\t';
    p = writeInningsText(p, member.counters.outsPitched);
    *p++ = '\t';
    p = writeInt(p, member.pitchCount);
    p = endLine(columns::writeCounterCells<kWindowPitching, Separator::Before>(p, member.counters));
    p = room.done(p);
  }
  return p;
}

}  // namespace

std::string inningsPitchedText(int32_t outsPitched) {
  char text[columns::kInningsTextRoom];
  return std::string(text, writeInningsPitched(text, outsPitched));
}

std::vector<std::string> statisticsLines(const TeamRecord& team) {
  // The lines are written one after the other into one buffer, and cut
  // where each ended.
  std::string text;
  std::vector<size_t> ends;
  ends.reserve(static_cast<size_t>(usedMemberCount(team)) * 2 + 8);
  {
    ByteWriter out(text, 0);
    const size_t size = statisticsRoom(team, texts());
    char* const start = out.room(size);
    byte_text::BoundedRoom room(start, size);
    out.commit(writeStatisticsLines(team, start, room, [&](char* p) {
      ends.push_back(static_cast<size_t>(p - start));
      return p;
    }));
    out.finish();
  }
  std::vector<std::string> lines;
  lines.reserve(ends.size());
  size_t start = 0;
  for (const size_t end : ends) {
    lines.emplace_back(text, start, end - start);
    start = end;
  }
  return lines;
}

void appendStatisticsText(const TeamRecord& team, std::string& out) {
  byte_text::appendThroughKeptBuffer(out, statisticsRoom(team, texts()),
                                     [&](char* p, byte_text::BoundedRoom& room) {
                                       return writeStatisticsLines(team, p, room, [](char* q) {
                                         *q = '\n';
                                         return q + 1;
                                       });
                                     });
}

}  // namespace nubara
