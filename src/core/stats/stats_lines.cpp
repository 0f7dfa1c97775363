/*
 * Turns one team's counters into the tab-separated CP932 lines of its statistics window. A single
 * template writes the batting block, the totals and the pitching block through a ByteWriter and
 * calls a hook after each line. One public function uses the hook to note where lines end and then
 * cuts the buffer into strings; the other uses it to add line feeds, so both give the same lines
 * in the same order.
 */
#include "stats/stats_lines.h"

#include <array>

#include "common/byte_writer.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using byte_text::addWrapping;
using byte_text::ByteWriter;
using byte_text::kIntRoom;
using byte_text::writeBytes;
using byte_text::writeInt;

struct WindowTexts {
  std::string battingHeading = utf8ToCp932("打撃成績");
  std::string battingHeader = utf8ToCp932(
      "名前\t打順\t守備位置\t打数\t安打数\t本塁打\t三塁打\t二塁打\t四死球\t盗塁\t打点\t三振\tエラ"
      "ー");
  std::string totals = utf8ToCp932("合計");
  std::string pitchingHeading = utf8ToCp932("投手成績");
  std::string pitchingHeader =
      utf8ToCp932("名前\t投球回数\t投球数\t自責点\t失点\t被安打\t被本塁打\t四死球\t奪三振\t暴投");
};

// The static is built on the first call, so the headings are converted to CP932 only once.
const WindowTexts& texts() {
  static const WindowTexts instance;
  return instance;
}

// The ten numbers of a batting line, in column order.
using BattingNumbers = std::array<int32_t, 10>;

// The order must match battingHeader from its fourth column on; walks and hit-by-pitch share one
// column.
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

// Each entry takes at most one number and its comma; "b," is shorter.
constexpr size_t kHistoryRoom = kMaxAppearances * (kIntRoom + 1);

// Room for the innings pitched text: two numbers, a blank and "/3".
constexpr size_t kInningsRoom = 2 * kIntRoom + 3;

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

// Writes the lines of one team's window into `out`, calling endLine()
// after each line.
template <typename EndLine>
void writeStatisticsLines(const TeamRecord& team, ByteWriter& out, EndLine endLine) {
  const WindowTexts& t = texts();
  const int32_t count = usedMemberCount(team);

  out.put(team.name);
  endLine();
  out.put(t.battingHeading);
  endLine();
  out.put(t.battingHeader);
  endLine();

  BattingNumbers sums{};
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    const BattingNumbers numbers = battingNumbers(member.counters);
    for (size_t k = 0; k < sums.size(); ++k) sums[k] = addWrapping(sums[k], numbers[k]);
    // The lines below write through a bare pointer, so this must cover the longest line: the name,
    // three tabs, two histories and ten numbers with separators. A new column needs more room
    // here.
    char* p = out.room(member.name.size() + 3 + 2 * kHistoryRoom + 10 * (kIntRoom + 1));
    p = writeBytes(p, member.name);
    *p++ = '\t';
    p = writeHistory(p, member, [](const Appearance& a) { return a.order; });
    *p++ = '\t';
    p = writeHistory(p, member, [](const Appearance& a) { return a.position; });
    *p++ = '\t';
    out.commit(writeTabbed(p, numbers));
    endLine();
  }

  char* p = out.room(t.totals.size() + 3 + 10 * (kIntRoom + 1));
  p = writeBytes(p, t.totals);
  // Three tabs leave the order and position columns blank, so the first sum lands under at-bats,
  // the fourth column.
  p = writeBytes(p, "\t\t\t");
  out.commit(writeTabbed(p, sums));
  endLine();
  endLine();  // the empty line
  out.put(t.pitchingHeading);
  endLine();
  out.put(t.pitchingHeader);
  endLine();

  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    if (!member.isPitcher()) continue;
    const MemberCounters& c = member.counters;
    // Same order as pitchingHeader after the innings column; eight numbers, which the room below
    // counts on.
    const int32_t numbers[] = {member.pitchCount,   c.earnedRuns,
                               c.runsAllowed,       c.hitsAllowed,
                               c.homeRunsAllowed,   addWrapping(c.walksAllowed, c.hitBatsmen),
                               c.strikeoutsPitched, c.wildPitches};
    char* q = out.room(member.name.size() + 1 + kInningsRoom + 8 * (kIntRoom + 1));
    q = writeBytes(q, member.name);
    *q++ = '\t';
    q = writeInningsPitched(q, c.outsPitched);
    for (int32_t n : numbers) {
      *q++ = '\t';
      q = writeInt(q, n);
    }
    out.commit(q);
    endLine();
  }
}

}  // namespace

std::string inningsPitchedText(int32_t outsPitched) {
  char text[kInningsRoom];
  // The buffer has no terminating zero; the returned end pointer sets the length.
  return std::string(text, writeInningsPitched(text, outsPitched));
}

std::vector<std::string> statisticsLines(const TeamRecord& team) {
  // The lines are written one after the other into one buffer, and cut
  // where each ended.
  std::string text;
  std::vector<size_t> ends;
  // At most two lines per member plus seven fixed ones: 9 members give up to 25 lines, and 26 are
  // reserved.
  ends.reserve(static_cast<size_t>(usedMemberCount(team)) * 2 + 8);
  {
    ByteWriter out(text, 4096);
    // The text starts empty, so the writer's size after a line is that line's end offset.
    writeStatisticsLines(team, out, [&] { ends.push_back(out.size()); });
    out.finish();
  }
  std::vector<std::string> lines;
  lines.reserve(ends.size());
  size_t start = 0;
  for (const size_t end : ends) {
    // The empty line has the same end as the line before it, so it becomes an empty string and is
    // kept.
    lines.emplace_back(text, start, end - start);
    start = end;
  }
  return lines;
}

void appendStatisticsText(const TeamRecord& team, std::string& out) {
  ByteWriter writer(out, 4096);
  writeStatisticsLines(team, writer, [&] { writer.put('\n'); });
  writer.finish();
}

}  // namespace nubara
