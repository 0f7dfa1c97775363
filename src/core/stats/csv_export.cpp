#include "stats/csv_export.h"

#include <cstring>
#include <ctime>

#include "common/byte_writer.h"
#include "common/local_time.h"
#include "io/file_io.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using byte_text::addWrapping;
using byte_text::ByteWriter;
using byte_text::kIntRoom;
using byte_text::kThirdsRoom;
using byte_text::writeBytes;
using byte_text::writeInt;
using byte_text::writeThirds;

struct CsvTexts {
  std::string gameDate = utf8ToCp932("\"試合日時\",\"");
  std::string battingTitle = utf8ToCp932(" 打撃成績\"\n");
  std::string battingHeader = utf8ToCp932(
      "\"背番号\",\"名前\",\"打順\",\"守備位置\",\"打席数\",\"打数\",\"安打数\",\"2塁打\","
      "\"3塁打\",\"本塁打\",\"四死球\",\"盗塁\",\"犠打\",\"打点\",\"三振\",\"出塁\","
      "\"守備機会\",\"エラー\"\n");
  std::string totals = utf8ToCp932(",合計,,");
  std::string pitchingTitle = utf8ToCp932(" 投手成績\"\n");
  std::string pitchingHeader = utf8ToCp932(
      "\"背番号\",\"名前\",\"投球回数\",\"投球数\",\"自責点\",\"失点\",\"被安打\",\"被本塁打\","
      "\"四球\",\"死球\",\"奪三振\",\"暴投\"\n");
};

const CsvTexts& texts() {
  static const CsvTexts instance;
  return instance;
}

// A name inside a quoted cell, with every '"' doubled so that the cell ends
// where it should. No CP932 trail byte is 0x22, so a byte scan is exact.
// Needs room for 2 * text.size() bytes.
char* writeQuotedText(char* p, std::string_view text) {
  const char* s = text.data();
  size_t left = text.size();
  // Eight bytes at a time while they hold no '"'.
  constexpr uint64_t kOnes = 0x0101010101010101;
  for (; left >= 8; left -= 8, s += 8, p += 8) {
    uint64_t bytes;
    std::memcpy(&bytes, s, 8);
    const uint64_t quotes = bytes ^ (kOnes * '"');
    if (((quotes - kOnes) & ~quotes & (kOnes * 0x80)) != 0) break;
    std::memcpy(p, &bytes, 8);
  }
  for (; left > 0; --left) {
    const char c = *s++;
    *p++ = c;
    if (c == '"') *p++ = '"';
  }
  return p;
}

// `value` and a comma; a digit and its comma in one store.
inline char* writeCell(char* p, int32_t value) {
  const uint32_t small = static_cast<uint32_t>(value);
  if (small < 10) {
    const uint16_t digitAndComma = static_cast<uint16_t>(('0' + small) | (uint32_t{','} << 8));
    std::memcpy(p, &digitAndComma, 2);
    return p + 2;
  }
  p = writeInt(p, value);
  *p = ',';
  return p + 1;
}

// A comma and `value`; the comma and a digit in one store.
inline char* writeCommaCell(char* p, int32_t value) {
  const uint32_t small = static_cast<uint32_t>(value);
  if (small < 10) {
    const uint16_t commaAndDigit = static_cast<uint16_t>(',' | (('0' + small) << 8));
    std::memcpy(p, &commaAndDigit, 2);
    return p + 2;
  }
  *p = ',';
  return writeInt(p + 1, value);
}

// Room for one history cell: its quotes, its comma and ten values.
constexpr size_t kHistoryRoom = 3 + kMaxAppearances * (kIntRoom + 1);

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

void writeTitle(ByteWriter& out, const std::string& teamName, const std::string& title) {
  char* p = out.room(1 + 2 * teamName.size() + title.size());
  *p++ = '"';
  p = writeQuotedText(p, teamName);
  out.commit(writeBytes(p, title));
}

void writeBattingTable(ByteWriter& out, const TeamRecord& team) {
  const CsvTexts& t = texts();
  writeTitle(out, team.name, t.battingTitle);
  out.put(t.battingHeader);
  int32_t sums[14] = {};
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    const MemberCounters& c = member.counters;
    char* p =
        out.room(kIntRoom + 4 + 2 * member.name.size() + 2 * kHistoryRoom + 14 * (kIntRoom + 1));
    p = writeInt(p, member.number);
    *p++ = ',';
    *p++ = '"';
    p = writeQuotedText(p, member.name);
    *p++ = '"';
    *p++ = ',';
    p = writeHistoryCell(p, member, [](const Appearance& a) { return a.order; });
    p = writeHistoryCell(p, member, [](const Appearance& a) { return a.position; });
    // Each counter straight from the member to its cell and its sum.
    auto cell = [&p, &sums](int32_t k, int32_t value) {
      p = writeCell(p, value);
      sums[k] = addWrapping(sums[k], value);
    };
    cell(0, c.plateAppearances);
    cell(1, c.atBats);
    cell(2, c.hits);
    cell(3, c.doubles);
    cell(4, c.triples);
    cell(5, c.homeRuns);
    cell(6, addWrapping(c.walks, c.hitByPitch));
    cell(7, c.stolenBases);
    cell(8, c.sacrifices);
    cell(9, c.rbi);
    cell(10, c.strikeouts);
    cell(11, c.timesOnBase);
    cell(12, c.chances);
    cell(13, c.errors);
    p[-1] = '\n';  // the row ends where the last comma went
    out.commit(p);
  }
  // The totals row gets its line end from the caller.
  char* p = out.room(t.totals.size() + 14 * (kIntRoom + 1));
  p = writeBytes(p, t.totals);
  for (int32_t sum : sums) {
    *p++ = ',';
    p = writeInt(p, sum);
  }
  out.commit(p);
}

void writePitchingTable(ByteWriter& out, const TeamRecord& team) {
  const CsvTexts& t = texts();
  out.put('\n');
  writeTitle(out, team.name, t.pitchingTitle);
  out.put(t.pitchingHeader);
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    if (!member.isPitcher()) continue;
    const MemberCounters& c = member.counters;
    char* p =
        out.room(kIntRoom + 4 + 2 * member.name.size() + kThirdsRoom + 9 * (kIntRoom + 1) + 1);
    p = writeInt(p, member.number);
    *p++ = ',';
    *p++ = '"';
    p = writeQuotedText(p, member.name);
    *p++ = '"';
    *p++ = ',';
    p = writeThirds(p, c.outsPitched);
    const int32_t cells[] = {member.pitchCount, c.earnedRuns,        c.runsAllowed,
                             c.hitsAllowed,     c.homeRunsAllowed,   c.walksAllowed,
                             c.hitBatsmen,      c.strikeoutsPitched, c.wildPitches};
    for (int32_t cell : cells) p = writeCommaCell(p, cell);
    *p++ = '\n';
    out.commit(p);
  }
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
  p = writeInt(p, fields.tm_year + 1900);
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
  ByteWriter out(bytes, 8192);

  out.put(t.gameDate);
  out.commit(writeCtimeText(out.room(kCtimeRoom), game.gameTime));
  out.put("\"\n");

  const int32_t innings = lineScoreInnings(game);
  char* p = out.room(static_cast<size_t>(innings) * 4 + 10);
  for (int32_t i = 1; i <= innings; ++i) {
    *p++ = ',';
    p = writeInt(p, i);
  }
  out.commit(writeBytes(p, ",\"Total\"\n"));
  // The rows of the line score: the team's name, its runs per inning, its total.
  auto writeRow = [&](const TeamRecord& team, int32_t parity, int32_t total, std::string_view end) {
    char* q = out.room(2 * team.name.size() + 3 +
                       (static_cast<size_t>(innings) + 1) * (kIntRoom + 1) + end.size());
    *q++ = '"';
    q = writeQuotedText(q, team.name);
    *q++ = '"';
    *q++ = ',';
    for (int32_t j = 0; j < innings; ++j) {
      q = writeInt(q, game.halfRuns[static_cast<size_t>(2 * j + parity)]);
      *q++ = ',';
    }
    q = writeInt(q, total);
    out.commit(writeBytes(q, end));
  };
  writeRow(game.teamBef, 0, game.befTotal, "\n");
  writeRow(game.teamAft, 1, game.aftTotal, "\n\n\n");

  writeBattingTable(out, game.teamBef);
  out.put('\n');
  writeBattingTable(out, game.teamAft);
  out.put('\n');
  writePitchingTable(out, game.teamBef);
  writePitchingTable(out, game.teamAft);
  out.finish();
}

Status exportCsv(const GameRecord& game, const std::string& path) {
  return guardAllocation("write", path, [&] { return writeFileAtomically(path, csvBytes(game)); });
}

}  // namespace nubara
