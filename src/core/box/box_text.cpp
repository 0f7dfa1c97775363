/*
 * Lays out a finished box score as fixed-width CP932 text; the figures come ready in the BoxScore,
 * while the GameRecord supplies the team and player names. appendBoxText() runs the sections in
 * print order, and each one appends to the same string. Labels are written as UTF-8 literals and
 * pass through boxText() before they are measured or appended, because the padding helpers count
 * bytes as columns. One name width is worked out for both teams, so the batters' and pitchers'
 * tables line up down the page.
 */
#include "box/box_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "box/plate_texts.h"
#include "text/cp932.h"
#include "view/line_score.h"

namespace nubara::box {
namespace {

// Team 0 is teamBef and every other value gives teamAft, the same numbering that indexes
// box.teams.
const TeamRecord& teamOf(const GameRecord& game, int32_t t) {
  return t == 0 ? game.teamBef : game.teamAft;
}

// Gives a reference into the game record, or to one static empty string when the index lies
// outside the team's used members. A negative or stale index therefore prints as a blank name and
// does not read past the roster.
const std::string& nameOf(const GameRecord& game, int32_t t, int32_t member) {
  static const std::string kEmpty;
  const TeamRecord& team = teamOf(game, t);
  if (member < 0 || member >= usedMemberCount(team)) return kEmpty;
  return team.members[static_cast<size_t>(member)].name;
}

// A CP932 byte is one column of a fixed-width font (a double-byte
// character two), so padding counts bytes.
void padRight(std::string& out, const std::string& text, size_t width) {
  out += text;
  // Text as wide as the column or wider is written whole, never cut, since cutting could split a
  // double-byte character. Such a row shifts to the right.
  if (text.size() < width) out.append(width - text.size(), ' ');
}
void padLeft(std::string& out, const std::string& text, size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}
void number(std::string& out, int32_t value, size_t width) {
  padLeft(out, std::to_string(value), width);
}

// UTF-8 source text, three bytes a character here; only after boxText() does each mark take the
// two columns the layout expects.
const char* const kMarks[] = {"勝", "敗", "Ｓ", "Ｈ"};

// One mark at most is printed, the first that applies in the order win, loss, save, hold.
std::string marksOf(const PitcherLine& line) {
  if (line.win) return boxText(kMarks[0]);
  if (line.loss) return boxText(kMarks[1]);
  if (line.save) return boxText(kMarks[2]);
  if (line.hold) return boxText(kMarks[3]);
  // Two blanks, as wide as one double-byte mark, keep the names after it aligned.
  return "  ";
}

// Strings together the positions a batter held, in order. A starter's first is put in parentheses,
// so shortstop then second base gives (遊)二. For a pinch hitter or runner a leading 0 means he came
// in to bat or run, so {0, 7} gives 打左 for a hitter; elsewhere 0 prints as 指.
std::string positionsText(const BatterLine& line) {
  std::string text;
  bool first = true;
  for (const int32_t position : line.positions) {
    std::string mark = positionMark(position);
    if (first && line.role == EntryRole::Starter) {
      text += "(" + mark + ")";
    } else if (first && position == 0 && line.role == EntryRole::PinchHitter) {
      text += boxText("打");
    } else if (first && position == 0 && line.role == EntryRole::PinchRunner) {
      text += boxText("走");
    } else {
      text += mark;
    }
    first = false;
  }
  // Reached when there are no positions or none has a mark; a starter with a position has at least
  // his parentheses by now.
  if (text.empty()) text = boxText(line.role == EntryRole::PinchRunner ? "走" : "打");
  return text;
}

// Measures every batter and pitcher of both teams, with a floor of eight bytes, and adds one
// column as the gap to the next field. A longest name of 10 bytes gives 11.
size_t nameWidth(const GameRecord& game, const BoxScore& box) {
  size_t width = 8;
  for (int32_t t = 0; t < 2; ++t) {
    for (const BatterLine& line : box.teams[static_cast<size_t>(t)].batters)
      width = std::max(width, nameOf(game, t, line.member).size());
    for (const PitcherLine& line : box.teams[static_cast<size_t>(t)].pitchers)
      width = std::max(width, nameOf(game, t, line.member).size());
  }
  return width + 1;
}

void appendLineScore(const GameRecord& game, const BoxScore& box, std::string& out) {
  size_t teamWidth = 8;
  for (int32_t t = 0; t < 2; ++t) teamWidth = std::max(teamWidth, teamOf(game, t).name.size() + 1);
  out.append(teamWidth, ' ');
  for (int32_t inning = 1; inning <= box.innings; ++inning) number(out, inning, 3);
  out += "  ";
  for (const char* head : {"計", "安", "失"}) padLeft(out, boxText(head), 4);
  out += '\n';
  for (int32_t t = 0; t < 2; ++t) {
    const TeamBox& team = box.teams[static_cast<size_t>(t)];
    padRight(out, teamOf(game, t).name, teamWidth);
    for (int32_t inning = 0; inning < box.innings; ++inning) {
      std::string cell;
      // A team may have fewer entries than the game has innings, so the index is checked before
      // the runs are read.
      if (static_cast<size_t>(inning) < team.inningRuns.size()) {
        cell = std::to_string(team.inningRuns[static_cast<size_t>(inning)]);
        // The x belongs to the team's last inning only: two runs in a walk-off ninth print as 2x.
        if (team.walkOff && static_cast<size_t>(inning) + 1 == team.inningRuns.size()) cell += 'x';
      } else {
        cell = team.lastHalfNotPlayed ? "X" : "";
      }
      padLeft(out, cell, 3);
    }
    out += "  ";
    number(out, team.runs, 4);
    number(out, team.hits, 4);
    number(out, team.errors, 4);
    out += '\n';
  }
}

void appendBatters(const GameRecord& game, const BoxScore& box, int32_t t, size_t width,
                   std::string& out) {
  const TeamBox& team = box.teams[static_cast<size_t>(t)];
  out += boxText("【") + teamOf(game, t).name + boxText("】") + '\n';
  // Each inning's column is as wide as its widest cell.
  std::vector<size_t> cells(static_cast<size_t>(box.innings), 4);
  // Half-innings count from 0, two to an inning, so 4 and 5 both fall in column 2, the third
  // inning. A batter who came up twice in an inning gets both results joined by a slash, such as
  // 左安/三振, nine columns wide.
  auto cellText = [&](const BatterLine& line, int32_t inning) {
    std::string text;
    for (const PlateResult& result : line.results) {
      if (result.halfInning / 2 != inning) continue;
      if (!text.empty()) text += '/';
      text += result.text;
    }
    return text;
  };
  // The widths must be settled before the heading is written, since the heading and all rows share
  // them.
  for (const BatterLine& line : team.batters)
    for (int32_t inning = 0; inning < box.innings; ++inning)
      cells[static_cast<size_t>(inning)] =
          std::max(cells[static_cast<size_t>(inning)], cellText(line, inning).size());
  padRight(out, boxText("打順"), 5);
  padRight(out, boxText("守備"), 9);
  padRight(out, boxText("選手"), width);
  for (const char* head : {"打数", "得点", "安打", "打点", "三振", "四死", "犠打", "盗塁", "失策"})
    padLeft(out, boxText(head), 5);
  for (int32_t inning = 0; inning < box.innings; ++inning) {
    out += ' ';
    padLeft(out, std::to_string(inning + 1) + boxText("回"), cells[static_cast<size_t>(inning)]);
  }
  out += '\n';
  std::array<int32_t, 9> totals{};
  int32_t lastOrder = 0;
  for (const BatterLine& line : team.batters) {
    // The order number is printed only when it changes, so a substitute listed under the man he
    // replaced has a blank there. This relies on the lines of one order standing together.
    padLeft(out, line.order != lastOrder ? std::to_string(line.order) : "", 3);
    out += "  ";
    lastOrder = line.order;
    padRight(out, positionsText(line), 9);
    padRight(out, nameOf(game, t, line.member), width);
    // The sequence must match the nine headings above, because totals are added up by the same
    // index.
    const std::array<int32_t, 9> figures = {line.atBats,
                                            line.runs,
                                            line.hits,
                                            line.rbi,
                                            line.strikeouts,
                                            line.walks + line.hitByPitch,
                                            line.sacrificeBunts + line.sacrificeFlies,
                                            line.stolenBases,
                                            line.errors};
    for (size_t k = 0; k < figures.size(); ++k) {
      number(out, figures[k], 5);
      // Wrapping as the record's 32-bit fields do: a file may give any rbi.
      totals[k] = static_cast<int32_t>(static_cast<uint32_t>(totals[k]) +
                                       static_cast<uint32_t>(figures[k]));
    }
    // Cells are padded to keep later innings aligned; the blanks left after the last result are
    // then stripped from the row's end. The figures before them end in a digit, so the stripping
    // cannot run back past this row's numbers.
    for (int32_t inning = 0; inning < box.innings; ++inning) {
      out += ' ';
      padRight(out, cellText(line, inning), cells[static_cast<size_t>(inning)]);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
  }
  // Skips the order column (three and two blanks) and the nine columns of positions, so the label
  // falls under the names.
  out.append(5 + 9, ' ');
  padRight(out, boxText("計"), width);
  for (const int32_t total : totals) number(out, total, 5);
  out += '\n';
  // The team line.
  struct Item {
    const char* label;
    int32_t value;
  };
  const Item items[] = {{"犠打", team.sacrificeBunts}, {"犠飛", team.sacrificeFlies},
                        {"盗塁", team.stolenBases},    {"盗塁死", team.caughtStealing},
                        {"失策", team.errors},         {"併殺", team.doublePlays},
                        {"残塁", team.leftOnBase}};
  bool first = true;
  for (const Item& item : items) {
    if (!first) out += boxText("　");
    first = false;
    out += boxText(item.label) + std::to_string(item.value);
  }
  out += "\n\n";
}

void appendPitchers(const GameRecord& game, const BoxScore& box, int32_t t, size_t width,
                    std::string& out) {
  const TeamBox& team = box.teams[static_cast<size_t>(t)];
  // The five extra columns match what precedes a name in the rows below: a blank, a two-column
  // mark and two blanks.
  padRight(out, teamOf(game, t).name, 5 + width);
  padLeft(out, boxText("投球回"), 9);
  // Each column is one wider than its heading and at least five: 打者 takes 5, ボーク takes 7.
  for (const char* head : {"打者", "投球数", "安打", "本塁打", "四球", "死球", "三振", "暴投",
                           "ボーク", "失点", "自責点"})
    padLeft(out, boxText(head), std::max<size_t>(5, boxText(head).size() + 1));
  out += '\n';
  for (const PitcherLine& line : team.pitchers) {
    out += ' ';
    out += marksOf(line);
    out += "  ";
    padRight(out, nameOf(game, t, line.member), width);
    padLeft(out, inningsText(line), 9);
    const int32_t figures[] = {line.battersFaced, line.pitches,     line.hits,
                               line.homeRuns,     line.walks,       line.hitBatsmen,
                               line.strikeouts,   line.wildPitches, line.balks,
                               line.runs,         line.earnedRuns};
    // The headings are repeated to work out the same widths for the figures; this list, the one
    // above and the figures must change together.
    const char* const heads[] = {"打者", "投球数", "安打",   "本塁打", "四球",  "死球",
                                 "三振", "暴投",   "ボーク", "失点",   "自責点"};
    for (size_t k = 0; k < std::size(figures); ++k)
      number(out, figures[k], std::max<size_t>(5, boxText(heads[k]).size() + 1));
    out += '\n';
  }
  // The team's earned runs, and the pitchers' sum in parentheses.
  out += "     ";
  padRight(out, boxText("チーム自責点"), width);
  out += std::to_string(team.earnedRuns) + "(" + std::to_string(team.pitchersEarnedRuns) + ")\n\n";
}

// Half-innings 0 and 1 are both the first inning, and 17 is the ninth.
std::string inningLabel(int32_t halfInning) {
  return std::to_string(halfInning / 2 + 1) + boxText("回");
}

// Names with a count after each who did it more than once, in order of
// first mention.
std::string namesWithCounts(const GameRecord& game, const std::vector<EventNote>& notes) {
  std::vector<std::pair<EventNote, int32_t>> counted;
  for (const EventNote& note : notes) {
    // Team and member together identify a player, since the member index is only a place in his
    // own team's roster.
    auto found = std::find_if(counted.begin(), counted.end(), [&](const auto& entry) {
      return entry.first.team == note.team && entry.first.member == note.member;
    });
    if (found == counted.end())
      counted.push_back({note, 1});
    else
      found->second += 1;
  }
  std::string text;
  for (const auto& [note, count] : counted) {
    if (!text.empty()) text += boxText("、");
    text += nameOf(game, note.team, note.member);
    // A single mention carries no number; a player with two stolen bases is printed as his name
    // followed by 2.
    if (count > 1) text += std::to_string(count);
  }
  return text;
}

void appendNotes(const GameRecord& game, const BoxScore& box, std::string& out) {
  const std::string mark = boxText("▽");
  if (!box.homeRuns.empty()) {
    out += mark + boxText("本塁打") + boxText("　");
    bool first = true;
    for (const HomeRunNote& hr : box.homeRuns) {
      if (!first) out += boxText("、");
      first = false;
      // Indexed by the runs the homer brought in: 2 gives 2ラン and 4 gives 満塁. The clamp keeps any
      // other value inside the table, with 0 read as a solo homer.
      static const char* const kKinds[] = {"ソロ", "ソロ", "2ラン", "3ラン", "満塁"};
      // The batter is looked up in his own team and the pitcher in the other one, hence 1 -
      // hr.team.
      out += nameOf(game, hr.team, hr.batter) + std::to_string(hr.countInGame) + boxText("号") +
             "(" + inningLabel(hr.halfInning) + boxText(kKinds[std::clamp(hr.runs, 0, 4)]) + " " +
             nameOf(game, 1 - hr.team, hr.pitcher) + ")";
    }
    out += '\n';
  }
  struct List {
    const char* label;
    const std::vector<EventNote>* notes;
  };
  // Holds pointers into the box, so no list is copied; the order here is the order of printing,
  // and empty lists leave no line.
  const List lists[] = {{"盗塁", &box.stolenBases}, {"盗塁死", &box.caughtStealing},
                        {"失策", &box.errors},      {"暴投", &box.wildPitches},
                        {"捕逸", &box.passedBalls}, {"ボーク", &box.balks}};
  for (const List& list : lists) {
    if (list.notes->empty()) continue;
    out += mark + boxText(list.label) + boxText("　") + namesWithCounts(game, *list.notes) + '\n';
  }
  auto decision = [&](const char* label, const Decision& who) {
    if (!who.exists()) return;
    out += mark + boxText(label) + boxText("　") + nameOf(game, who.team, who.member) + '\n';
  };
  decision("勝利投手", box.win);
  decision("敗戦投手", box.loss);
  decision("セーブ", box.save);
  if (!box.holds.empty()) {
    std::vector<EventNote> holders;
    // Holds are turned into notes to reuse the name list; the zero fills a field that
    // namesWithCounts() does not read.
    for (const Decision& who : box.holds) holders.push_back({who.team, who.member, 0});
    out += mark + boxText("ホールド") + boxText("　") + namesWithCounts(game, holders) + '\n';
  }
}

}  // namespace

// Splits the outs into whole innings and thirds: 16 outs give "5 1/3", 18 give "6" and 2 give
// "2/3" with no leading zero.
std::string inningsText(const PitcherLine& line) {
  const int32_t whole = line.outs / 3;
  const int32_t thirds = line.outs % 3;
  // Returns before the plus sign is considered, so a pitcher without an out is "0/3" even if the
  // flag is set.
  if (line.outs <= 0) return "0/3";
  std::string text;
  if (whole > 0) text = std::to_string(whole);
  if (thirds > 0) text += (text.empty() ? "" : " ") + std::to_string(thirds) + "/3";
  if (line.facedBattersAfterLastOut) text += '+';
  return text;
}

void appendBoxText(const GameRecord& game, const BoxScore& box, std::string& out) {
  out += gameTimeText(game.gameTime) + '\n';
  appendLineScore(game, box, out);
  out += '\n';
  const size_t width = nameWidth(game, box);
  for (int32_t t = 0; t < 2; ++t) appendBatters(game, box, t, width, out);
  for (int32_t t = 0; t < 2; ++t) appendPitchers(game, box, t, width, out);
  appendNotes(game, box, out);
}

}  // namespace nubara::box
