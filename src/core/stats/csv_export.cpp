#include "stats/csv_export.h"

#include <ctime>

#include "io/file_io.h"
#include "stats/text_append.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using stats_text::addWrapping;
using stats_text::appendFixed2;
using stats_text::appendInt;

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
void appendQuotedText(std::string& out, const std::string& text) {
  size_t from = 0;
  for (size_t quote = text.find('"'); quote != std::string::npos; quote = text.find('"', from)) {
    out.append(text, from, quote + 1 - from);
    out += '"';
    from = quote + 1;
  }
  out.append(text, from, std::string::npos);
}

// The cell "3,b" of the orders 3 and -1: values above 0 as numbers, the rest
// as b (bench).
template <typename Field>
void appendHistoryCell(std::string& out, const MemberRecord& member, Field field) {
  out += '"';
  const int32_t entries = usedAppearanceCount(member);
  for (int32_t e = 0; e < entries; ++e) {
    if (e > 0) out += ',';
    const int32_t value = field(member.appearances[static_cast<size_t>(e)]);
    if (value > 0) {
      appendInt(out, value);
    } else {
      out += 'b';
    }
  }
  out += "\",";
}

void appendBattingTable(std::string& out, const TeamRecord& team) {
  const CsvTexts& t = texts();
  out += '"';
  appendQuotedText(out, team.name);
  out += t.battingTitle;
  out += t.battingHeader;
  int32_t sums[14] = {};
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    const MemberCounters& c = member.counters;
    appendInt(out, member.number);
    out += ",\"";
    appendQuotedText(out, member.name);
    out += "\",";
    appendHistoryCell(out, member, [](const Appearance& a) { return a.order; });
    appendHistoryCell(out, member, [](const Appearance& a) { return a.position; });
    const int32_t cells[14] = {c.plateAppearances,
                               c.atBats,
                               c.hits,
                               c.doubles,
                               c.triples,
                               c.homeRuns,
                               addWrapping(c.walks, c.hitByPitch),
                               c.stolenBases,
                               c.sacrifices,
                               c.rbi,
                               c.strikeouts,
                               c.timesOnBase,
                               c.chances,
                               c.errors};
    for (int k = 0; k < 14; ++k) {
      if (k > 0) out += ',';
      appendInt(out, cells[k]);
      sums[k] = addWrapping(sums[k], cells[k]);
    }
    out += '\n';
  }
  // The totals row gets its line end from the caller.
  out += t.totals;
  for (int32_t sum : sums) {
    out += ',';
    appendInt(out, sum);
  }
}

void appendPitchingTable(std::string& out, const TeamRecord& team) {
  const CsvTexts& t = texts();
  out += "\n\"";
  appendQuotedText(out, team.name);
  out += t.pitchingTitle;
  out += t.pitchingHeader;
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    if (!member.isPitcher()) continue;
    const MemberCounters& c = member.counters;
    appendInt(out, member.number);
    out += ",\"";
    appendQuotedText(out, member.name);
    out += "\",";
    appendFixed2(out, c.outsPitched * (1.0 / 3.0));
    const int32_t cells[] = {member.pitchCount, c.earnedRuns,        c.runsAllowed,
                             c.hitsAllowed,     c.homeRunsAllowed,   c.walksAllowed,
                             c.hitBatsmen,      c.strikeoutsPitched, c.wildPitches};
    for (int32_t cell : cells) {
      out += ',';
      appendInt(out, cell);
    }
    out += '\n';
  }
}

// Innings shown in the line score: half of the last play's half-inning,
// kept so that both rows read only the 36 entries of halfRuns.
int32_t lineScoreInnings(const GameRecord& game) {
  if (game.playCount <= 0 || game.plays.empty()) return 0;
  const size_t last = static_cast<size_t>(game.playCount) < game.plays.size()
                          ? static_cast<size_t>(game.playCount) - 1
                          : game.plays.size() - 1;
  const int32_t halfInning = game.plays[last].halfInning;
  if (halfInning < 0) return 0;
  const int32_t innings = halfInning / 2;
  return innings < kHalfInningSlots / 2 ? innings : kHalfInningSlots / 2;
}

void appendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string ctimeText(int32_t gameTime) {
  static constexpr char kDays[] = "SunMonTueWedThuFriSat";
  static constexpr char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const std::time_t seconds = gameTime;
  std::tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) return std::string();
  if (fields.tm_wday < 0 || fields.tm_wday > 6 || fields.tm_mon < 0 || fields.tm_mon > 11)
    return std::string();
  std::string text;
  text.reserve(25);
  text.append(kDays + 3 * fields.tm_wday, 3);
  text += ' ';
  text.append(kMonths + 3 * fields.tm_mon, 3);
  text += ' ';
  appendTwoDigits(text, fields.tm_mday);
  text += ' ';
  appendTwoDigits(text, fields.tm_hour);
  text += ':';
  appendTwoDigits(text, fields.tm_min);
  text += ':';
  appendTwoDigits(text, fields.tm_sec);
  text += ' ';
  appendInt(text, fields.tm_year + 1900);
  text += '\n';
  return text;
}

std::string csvBytes(const GameRecord& game) {
  const CsvTexts& t = texts();
  std::string out;
  out.reserve(4096);

  out += t.gameDate;
  out += ctimeText(game.gameTime);
  out += "\"\n";

  const int32_t innings = lineScoreInnings(game);
  for (int32_t i = 1; i <= innings; ++i) {
    out += ',';
    appendInt(out, i);
  }
  out += ",\"Total\"\n";
  out += '"';
  appendQuotedText(out, game.teamBef.name);
  out += "\",";
  for (int32_t j = 0; j < innings; ++j) {
    appendInt(out, game.halfRuns[static_cast<size_t>(2 * j)]);
    out += ',';
  }
  appendInt(out, game.befTotal);
  out += "\n\"";
  appendQuotedText(out, game.teamAft.name);
  out += "\",";
  for (int32_t j = 0; j < innings; ++j) {
    appendInt(out, game.halfRuns[static_cast<size_t>(2 * j + 1)]);
    out += ',';
  }
  appendInt(out, game.aftTotal);
  out += "\n\n\n";

  appendBattingTable(out, game.teamBef);
  out += '\n';
  appendBattingTable(out, game.teamAft);
  out += '\n';
  appendPitchingTable(out, game.teamBef);
  appendPitchingTable(out, game.teamAft);
  return out;
}

Status exportCsv(const GameRecord& game, const std::string& path) {
  return writeFileAtomically(path, csvBytes(game));
}

}  // namespace nubara
