#include "stats/stats_lines.h"

#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/byte_writer.h"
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
  std::string battingHeader = cp932Text(
      "名前\t打順\t守備位置\t打数\t安打数\t本塁打\t三塁打\t二塁打\t四死球\t盗塁\t打点\t三振\tエラ"
      "ー");
  std::string totals = cp932Text("合計");
  std::string pitchingHeading = cp932Text("投手成績");
  std::string pitchingHeader =
      cp932Text("名前\t投球回数\t投球数\t自責点\t失点\t被安打\t被本塁打\t四死球\t奪三振\t暴投");
};

const WindowTexts& texts() {
  static const WindowTexts instance;
  return instance;
}

// The ten numbers of a batting line, in column order.
using BattingNumbers = std::array<int32_t, 10>;

BattingNumbers battingNumbers(const MemberCounters& c) {
  return {
      c.atBats,      c.hits, c.homeRuns,   c.triples, c.doubles, addWrapping(c.walks, c.hitByPitch),
      c.stolenBases, c.rbi,  c.strikeouts, c.errors};
}

char* writeTabbed(char* p, const BattingNumbers& numbers) {
  for (size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) *p++ = '\t';
    p = writeInt(p, numbers[k]);
  }
  return p;
}

#if defined(__SSE2__)
// The sums of a batting line's numbers, four to a vector in column order
// (wrapping, as addWrapping() adds); the last two lanes are not used.
struct BattingSums {
  __m128i lanes[3] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};

  BattingNumbers numbers() const {
    int32_t values[12];
    std::memcpy(values, lanes, sizeof lanes);
    BattingNumbers numbers;
    std::memcpy(numbers.data(), values, sizeof numbers);
    return numbers;
  }
};

// The ten numbers of a batting line between tabs, added to the sums.
// Numbers from 0 to 9 (nearly all of them) take one road of a few vector
// steps: the packs keep 0 to 9 and take any other value outside, which an
// unsigned saturating add of 118 takes to 128 or more. A line with any
// other number goes number by number. Needs room for 32 bytes.
char* writeBattingNumbers(char* p, const MemberCounters& c, BattingSums& sums) {
  // Counters: PA AB H 2B | 3B HR SB BB | HBP RBI R TOB | SO SAC CH E
  // Columns:  AB H HR 3B | 2B BB+HBP SB RBI | SO E
  const char* bytes = reinterpret_cast<const char*>(&c);
  auto load = [&](size_t at) {
    return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
  };
  const __m128 v0 = load(0);
  const __m128 v2 = load(32);
  const __m128 v3 = load(48);
  // 3B HR SB BB+HBP
  const __m128 v1 = _mm_castsi128_ps(
      _mm_add_epi32(_mm_castps_si128(load(16)), _mm_slli_si128(_mm_castps_si128(v2), 12)));
  const __m128 doublesWalks = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 3, 3, 3));  // 2B 2B BB SB
  const __m128 stealsRbi = _mm_shuffle_ps(v1, v2, _MM_SHUFFLE(1, 1, 2, 2));     // SB SB RBI RBI
  const __m128i c0 = _mm_castps_si128(_mm_shuffle_ps(v0, v1, _MM_SHUFFLE(0, 1, 2, 1)));
  const __m128i c1 =
      _mm_castps_si128(_mm_shuffle_ps(doublesWalks, stealsRbi, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m128i c2 = _mm_castps_si128(_mm_shuffle_ps(v3, v3, _MM_SHUFFLE(3, 0, 3, 0)));
  sums.lanes[0] = _mm_add_epi32(sums.lanes[0], c0);
  sums.lanes[1] = _mm_add_epi32(sums.lanes[1], c1);
  sums.lanes[2] = _mm_add_epi32(sums.lanes[2], c2);
  const __m128i packed = _mm_packs_epi16(_mm_packs_epi32(c0, c1), _mm_packs_epi32(c2, c2));
  if ((_mm_movemask_epi8(_mm_adds_epu8(packed, _mm_set1_epi8(118))) & 0x3ff) == 0) {
    const __m128i digits = _mm_add_epi8(packed, _mm_set1_epi8('0'));
    const __m128i tabs = _mm_set1_epi8('\t');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(digits, tabs));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi8(digits, tabs));
    return p + 19;  // the last number's tab is not part of the line
  }
  return writeTabbed(p, battingNumbers(c));
}
#else
struct BattingSums {
  BattingNumbers sums{};

  BattingNumbers numbers() const { return sums; }
};

char* writeBattingNumbers(char* p, const MemberCounters& c, BattingSums& sums) {
  const BattingNumbers numbers = battingNumbers(c);
  for (size_t k = 0; k < numbers.size(); ++k) sums.sums[k] = addWrapping(sums.sums[k], numbers[k]);
  return writeTabbed(p, numbers);
}
#endif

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

constexpr size_t kHistoryRoom = kMaxAppearances * (kIntRoom + 1);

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
// Any other member goes value by value. Needs room for 2 * kHistoryRoom + 2 bytes.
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

// Room for the innings pitched text: two numbers, a blank and "/3".
constexpr size_t kInningsRoom = 2 * kIntRoom + 3;

char* writeInningsPitched(char* p, int32_t outsPitched) {
  p = writeInt(p, outsPitched / 3);
  const int32_t thirds = outsPitched % 3;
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
// from the table. Needs room for kInningsRoom bytes.
inline char* writeInningsText(char* p, int32_t outs) {
  const uint32_t small = static_cast<uint32_t>(outs);
  if (small < 30) {
    const char* text = kInningsTexts.data() + 8 * small;
    std::memcpy(p, text, 8);
    return p + text[7];
  }
  return writeInningsPitched(p, outs);
}

// The seven counters of a pitching line after its pitch count, each after a
// tab. Counters from 0 to 9 (nearly always) take a few vector steps, as the
// batting numbers do; a line with any other goes number by number. Needs
// room for 7 * (kIntRoom + 1) bytes, at least 16.
char* writePitchingNumbers(char* p, const MemberCounters& c) {
#if defined(__SSE2__)
  // Counters: PB ER RA HA | BB HB HR outs | WP SO
  // Columns:  ER RA HA HR | BB+HB SO WP
  const char* bytes = reinterpret_cast<const char*>(&c);
  const __m128 v4 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 64)));
  const __m128i v5 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 80));
  const __m128i v6 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 96));  // WP SO
  const __m128 hitsAndHomeRuns =
      _mm_shuffle_ps(v4, _mm_castsi128_ps(v5), _MM_SHUFFLE(2, 2, 3, 3));  // HA HA HR HR
  const __m128i c0 = _mm_castps_si128(_mm_shuffle_ps(v4, hitsAndHomeRuns, _MM_SHUFFLE(2, 0, 2, 1)));
  const __m128i walks = _mm_add_epi32(v5, _mm_srli_si128(v5, 4));  // BB+HB first
  const __m128i mixed =
      _mm_unpacklo_epi32(walks, _mm_shuffle_epi32(v6, _MM_SHUFFLE(3, 2, 0, 1)));  // BB+HB SO . WP
  const __m128i c1 = _mm_shuffle_epi32(mixed, _MM_SHUFFLE(3, 3, 1, 0));
  const __m128i words = _mm_packs_epi32(c0, c1);
  const __m128i packed = _mm_packs_epi16(words, words);
  if ((_mm_movemask_epi8(_mm_adds_epu8(packed, _mm_set1_epi8(118))) & 0x7f) == 0) {
    const __m128i digits = _mm_add_epi8(packed, _mm_set1_epi8('0'));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(_mm_set1_epi8('\t'), digits));
    return p + 14;
  }
#endif
  const int32_t numbers[] = {c.earnedRuns,
                             c.runsAllowed,
                             c.hitsAllowed,
                             c.homeRunsAllowed,
                             addWrapping(c.walksAllowed, c.hitBatsmen),
                             c.strikeoutsPitched,
                             c.wildPitches};
  for (int32_t n : numbers) {
    *p++ = '\t';
    p = writeInt(p, n);
  }
  return p;
}

// Room the lines of `team` take at most, a line end after each included.
size_t statisticsRoom(const TeamRecord& team, const WindowTexts& t) {
  const int32_t count = usedMemberCount(team);
  size_t names = 0;
  for (int32_t i = 0; i < count; ++i) names += team.members[static_cast<size_t>(i)].name.size();
  // The numbers of a batting line take at most 10 * 12 bytes, 32 of them in one store.
  constexpr size_t kBattingLineRoom = 3 + 2 * kHistoryRoom + 10 * (kIntRoom + 1) + 1;
  constexpr size_t kPitchingLineRoom = 1 + kInningsRoom + 8 * (kIntRoom + 1) + 1;
  constexpr size_t kLineEnds = 8;  // of the lines that are not a member's
  return team.name.size() + t.battingHeading.size() + t.battingHeader.size() + t.totals.size() + 3 +
         10 * (kIntRoom + 1) + t.pitchingHeading.size() + t.pitchingHeader.size() + kLineEnds +
         2 * names + static_cast<size_t>(count) * (kBattingLineRoom + kPitchingLineRoom);
}

// Writes the lines of one team's window at `p`, which has
// statisticsRoom(team) bytes of room, and gives their end; after each line
// p = endLine(p).
template <typename EndLine>
char* writeStatisticsLines(const TeamRecord& team, char* p, EndLine endLine) {
  const WindowTexts& t = texts();
  const int32_t count = usedMemberCount(team);

  p = endLine(writeBytes(p, team.name));
  p = endLine(writeBytes(p, t.battingHeading));
  p = endLine(writeBytes(p, t.battingHeader));

  BattingSums sums;
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    p = writeShortBytes(p, member.name);
    *p++ = '\t';
    p = writeHistoryCells(p, member);
    p = endLine(writeBattingNumbers(p, member.counters, sums));
  }

  p = writeBytes(p, t.totals);
  p = writeBytes(p, "\t\t\t");
  p = endLine(writeTabbed(p, sums.numbers()));
  p = endLine(p);  // the empty line
  p = endLine(writeBytes(p, t.pitchingHeading));
  p = endLine(writeBytes(p, t.pitchingHeader));

  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    if (!member.isPitcher()) continue;
    p = writeShortBytes(p, member.name);
    *p++ = '\t';
    p = writeInningsText(p, member.counters.outsPitched);
    *p++ = '\t';
    p = writeInt(p, member.pitchCount);
    p = endLine(writePitchingNumbers(p, member.counters));
  }
  return p;
}

}  // namespace

std::string inningsPitchedText(int32_t outsPitched) {
  char text[kInningsRoom];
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
    char* const start = out.room(statisticsRoom(team, texts()));
    out.commit(writeStatisticsLines(team, start, [&](char* p) {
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
  byte_text::appendThroughKeptBuffer(out, statisticsRoom(team, texts()), [&](char* p) {
    return writeStatisticsLines(team, p, [](char* q) {
      *q = '\n';
      return q + 1;
    });
  });
}

}  // namespace nubara
