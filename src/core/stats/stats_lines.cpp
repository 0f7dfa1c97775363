#include "stats/stats_lines.h"

#include <array>

#include "stats/text_append.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using stats_text::addWrapping;
using stats_text::appendInt;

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

void appendTabbed(std::string& line, const BattingNumbers& numbers) {
  for (size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) line += '\t';
    appendInt(line, numbers[k]);
  }
}

// "3,3," for orders 3 and 3; a negative value is a bench entry, "b,".
template <typename Field>
void appendHistory(std::string& line, const MemberRecord& member, Field field) {
  const int32_t entries = usedAppearanceCount(member);
  for (int32_t e = 0; e < entries; ++e) {
    const int32_t value = field(member.appearances[static_cast<size_t>(e)]);
    if (value < 0) {
      line += 'b';
    } else {
      appendInt(line, value);
    }
    line += ',';
  }
}

}  // namespace

std::string inningsPitchedText(int32_t outsPitched) {
  std::string text;
  appendInt(text, outsPitched / 3);
  const int32_t thirds = outsPitched % 3;
  if (thirds != 0) {
    text += ' ';
    appendInt(text, thirds);
    text += "/3";
  }
  return text;
}

std::vector<std::string> statisticsLines(const TeamRecord& team) {
  const WindowTexts& t = texts();
  const int32_t count = usedMemberCount(team);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count) * 2 + 8);

  lines.push_back(team.name);
  lines.push_back(t.battingHeading);
  lines.push_back(t.battingHeader);

  BattingNumbers sums{};
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    std::string line = member.name;
    line += '\t';
    appendHistory(line, member, [](const Appearance& a) { return a.order; });
    line += '\t';
    appendHistory(line, member, [](const Appearance& a) { return a.position; });
    line += '\t';
    const BattingNumbers numbers = battingNumbers(member.counters);
    appendTabbed(line, numbers);
    for (size_t k = 0; k < sums.size(); ++k) sums[k] = addWrapping(sums[k], numbers[k]);
    lines.push_back(std::move(line));
  }

  std::string totals = t.totals;
  totals += "\t\t\t";
  appendTabbed(totals, sums);
  lines.push_back(std::move(totals));
  lines.emplace_back();
  lines.push_back(t.pitchingHeading);
  lines.push_back(t.pitchingHeader);

  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    if (!member.isPitcher()) continue;
    const MemberCounters& c = member.counters;
    std::string line = member.name;
    line += '\t';
    line += inningsPitchedText(c.outsPitched);
    const int32_t numbers[] = {member.pitchCount,   c.earnedRuns,
                               c.runsAllowed,       c.hitsAllowed,
                               c.homeRunsAllowed,   addWrapping(c.walksAllowed, c.hitBatsmen),
                               c.strikeoutsPitched, c.wildPitches};
    for (int32_t n : numbers) {
      line += '\t';
      appendInt(line, n);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace nubara
