// The CSV export written the plain way, one cell at a time with printf's
// formatting, as the reference that the CSV differential fuzz target holds
// the fast writer to. Built into that target only.

#include "reference/reference_csv.h"

#include <algorithm>
#include <cstdio>

#include "stats/csv_export.h"
#include "text/cp932.h"

namespace nubara::reference {
namespace {

// Sixteen bytes hold the longest value, "-2147483648", with its terminator.
std::string number(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// Adds in unsigned arithmetic, where overflow is defined: 2147483647 + 1 gives -2147483648. A
// plain signed sum would be undefined behaviour on such counters.
int32_t wrappingSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// `text` in quotes, each '"' in it doubled.
std::string quoted(const std::string& text) {
  std::string cell = "\"";
  for (const char c : text) {
    // Going byte by byte is enough for CP932 text, since the second byte of a double-byte
    // character is never 0x22, the quote.
    cell += c;
    if (c == '"') cell += '"';
  }
  return cell + "\"";
}

// Holds the count to 0 through kMaxMembers, so that the loops over the members stay inside the
// array whatever the record says.
int32_t memberCount(const TeamRecord& team) {
  return team.memberCount < 0 ? 0 : std::min(team.memberCount, kMaxMembers);
}

// One quoted cell with the chosen field of each appearance, separated by commas. Values of zero or
// less are written as b: 3, 0, 5 gives "3,b,5", and no appearances give "".
std::string history(const MemberRecord& member, int32_t Appearance::*field) {
  const int32_t count =
      member.appearanceCount < 0 ? 0 : std::min(member.appearanceCount, kMaxAppearances);
  std::string cell = "\"";
  for (int32_t e = 0; e < count; ++e) {
    if (e > 0) cell += ',';
    const int32_t value = member.appearances[static_cast<size_t>(e)].*field;
    cell += value > 0 ? number(value) : "b";
  }
  return cell + "\"";
}

// The last row is left without its line end, which csvBytes() adds.
std::string battingTable(const TeamRecord& team) {
  std::string out = quoted(team.name);
  out.pop_back();  // the title goes inside the name's quotes
  out += utf8ToCp932(" 打撃成績\"\n");
  out += utf8ToCp932(
      "\"背番号\",\"名前\",\"打順\",\"守備位置\",\"打席数\",\"打数\",\"安打数\",\"2塁打\","
      "\"3塁打\",\"本塁打\",\"四死球\",\"盗塁\",\"犠打\",\"打点\",\"三振\",\"出塁\","
      "\"守備機会\",\"エラー\"\n");
  int32_t sums[14] = {};
  for (int32_t i = 0; i < memberCount(team); ++i) {
    const MemberRecord& m = team.members[static_cast<size_t>(i)];
    const MemberCounters& c = m.counters;
    const int32_t cells[14] = {c.plateAppearances,
                               c.atBats,
                               c.hits,
                               c.doubles,
                               c.triples,
                               c.homeRuns,
                               wrappingSum(c.walks, c.hitByPitch),
                               c.stolenBases,
                               c.sacrifices,
                               c.rbi,
                               c.strikeouts,
                               c.timesOnBase,
                               c.chances,
                               c.errors};
    out += number(m.number) + "," + quoted(m.name) + "," + history(m, &Appearance::order) + "," +
           history(m, &Appearance::position);
    for (int32_t k = 0; k < 14; ++k) {
      out += "," + number(cells[k]);
      // The totals wrap just as the single cells do.
      sums[k] = wrappingSum(sums[k], cells[k]);
    }
    out += "\n";
  }
  // The label stands in the name column; number, order and position stay empty, so the first sum
  // falls under the first counter.
  out += utf8ToCp932(",合計,,");
  for (int32_t sum : sums) out += "," + number(sum);
  return out;
}

// Starts with a line end, which leaves a blank line before the title, and closes its own last row,
// so the caller adds nothing.
std::string pitchingTable(const TeamRecord& team) {
  std::string out = "\n" + quoted(team.name);
  out.pop_back();
  out += utf8ToCp932(" 投手成績\"\n");
  out += utf8ToCp932(
      "\"背番号\",\"名前\",\"投球回数\",\"投球数\",\"自責点\",\"失点\",\"被安打\",\"被本塁打\","
      "\"四球\",\"死球\",\"奪三振\",\"暴投\"\n");
  for (int32_t i = 0; i < memberCount(team); ++i) {
    const MemberRecord& m = team.members[static_cast<size_t>(i)];
    // Members without pitches get no row here.
    if (m.pitchCount <= 0) continue;
    const MemberCounters& c = m.counters;
    char innings[32];
    // Outs become innings as a decimal fraction: 7 outs give 2.33.
    std::snprintf(innings, sizeof innings, "%.2f", c.outsPitched * (1.0 / 3.0));
    out += number(m.number) + "," + quoted(m.name) + "," + innings;
    for (int32_t cell :
         {m.pitchCount, c.earnedRuns, c.runsAllowed, c.hitsAllowed, c.homeRunsAllowed,
          c.walksAllowed, c.hitBatsmen, c.strikeoutsPitched, c.wildPitches})
      out += "," + number(cell);
    out += "\n";
  }
  return out;
}

}  // namespace

std::string csvBytes(const GameRecord& game) {
  std::string out = utf8ToCp932("\"試合日時\",\"") + ctimeText(game.gameTime) + "\"\n";
  int32_t innings = 0;
  // The last play sets the number of inning columns: half-innings 18 and 19 both give 9. Without
  // plays, or with a negative half-inning, only the total column remains. The cap keeps 2 * j +
  // parity inside halfRuns.
  if (!game.plays.empty() && game.plays.back().halfInning >= 0)
    innings = std::min(game.plays.back().halfInning / 2, kHalfInningSlots / 2);
  for (int32_t i = 1; i <= innings; ++i) out += "," + number(i);
  out += ",\"Total\"\n";
  // Parity 0 takes the even slots of halfRuns, parity 1 the odd ones. The total is the record's
  // own value, not a sum of the cells.
  auto row = [&](const TeamRecord& team, int32_t parity, int32_t total) {
    out += quoted(team.name);
    for (int32_t j = 0; j < innings; ++j)
      out += "," + number(game.halfRuns[static_cast<size_t>(2 * j + parity)]);
    out += "," + number(total);
  };
  row(game.teamBef, 0, game.befTotal);
  out += "\n";
  row(game.teamAft, 1, game.aftTotal);
  out += "\n\n\n";
  out += battingTable(game.teamBef) + "\n";
  out += battingTable(game.teamAft) + "\n";
  out += pitchingTable(game.teamBef);
  out += pitchingTable(game.teamAft);
  return out;
}

}  // namespace nubara::reference
