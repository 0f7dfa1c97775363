// The room each table's row is given comes from its columns; these tests
// hold it to the widest rows the record can make, so that a column whose
// room is reckoned too small shows here (and, in Debug and sanitizer
// builds, aborts the writer at the row).

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "stats/columns.h"
#include "stats/csv_export.h"
#include "stats/stats_lines.h"
#include "test_games.h"

namespace nubara {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A member every cell of whom is as wide as it can be: "%d" of INT32_MIN
// for every counter (a sum's second counter 0, so that the sum stays
// INT32_MIN), ten appearance entries of INT32_MAX (a value below 1 is "b"),
// a pitch count of ten digits, and `name`.
void addWidestMember(TeamRecord& team, const std::string& name) {
  const int32_t index = test::addMember(team, kMin, name, {}, kMax);
  MemberRecord& member = team.members[static_cast<size_t>(index)];
  for (Appearance& a : member.appearances) a = {kMin, kMax, kMax};
  member.appearanceCount = kMaxAppearances;
  MemberCounters& c = member.counters;
  for (int32_t MemberCounters::*counter : {&MemberCounters::plateAppearances,
                                           &MemberCounters::atBats,
                                           &MemberCounters::hits,
                                           &MemberCounters::doubles,
                                           &MemberCounters::triples,
                                           &MemberCounters::homeRuns,
                                           &MemberCounters::stolenBases,
                                           &MemberCounters::walks,
                                           &MemberCounters::rbi,
                                           &MemberCounters::timesOnBase,
                                           &MemberCounters::strikeouts,
                                           &MemberCounters::sacrifices,
                                           &MemberCounters::chances,
                                           &MemberCounters::errors,
                                           &MemberCounters::earnedRuns,
                                           &MemberCounters::runsAllowed,
                                           &MemberCounters::hitsAllowed,
                                           &MemberCounters::walksAllowed,
                                           &MemberCounters::homeRunsAllowed,
                                           &MemberCounters::outsPitched,
                                           &MemberCounters::wildPitches,
                                           &MemberCounters::strikeoutsPitched})
    c.*counter = kMin;
}

// The lines of `text` that start with `prefix`, each with its line end.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(at, prefix.size(), prefix) == 0) lines.push_back(text.substr(at, next - at));
    at = next;
  }
  return lines;
}

TEST(TableRooms, TheWidestRowsFitTheRoomTheirColumnsGive) {
  // A name of quotes is written twice as long in the CSV: the widest it can be.
  for (const std::string& name :
       {std::string(), std::string("\""), std::string(7, '"'), std::string(40, '"')}) {
    GameRecord game;
    addWidestMember(game.teamBef, name);
    addWidestMember(game.teamBef, name);
    const std::string csv = csvBytes(game);
    // Batting rows, then pitching rows: the first two, then the next two.
    const std::vector<std::string> csvRows = linesStartingWith(csv, "-2147483648,");
    ASSERT_EQ(csvRows.size(), 4u) << name;
    const size_t battingRoom = columns::rowRoom(columns::kCsvBatting).of(name.size());
    const size_t pitchingRoom = columns::rowRoom(columns::kCsvPitching).of(name.size());
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_LE(csvRows[k].size(), battingRoom) << name;
      EXPECT_LE(csvRows[2 + k].size(), pitchingRoom) << name;
    }
    // Each cell at its widest, the batting row takes all of its room: a
    // column's room reckoned a byte short shows here.
    EXPECT_EQ(csvRows[0].size(), battingRoom) << name;

    std::string text;
    appendStatisticsText(game.teamBef, text);
    const std::vector<std::string> lines = linesStartingWith(text, name + "\t");
    ASSERT_EQ(lines.size(), 4u) << name;
    const size_t windowBattingRoom = columns::rowRoom(columns::kWindowBatting).of(name.size());
    const size_t windowPitchingRoom = columns::rowRoom(columns::kWindowPitching).of(name.size());
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_LE(lines[k].size(), windowBattingRoom) << name;
      EXPECT_LE(lines[2 + k].size(), windowPitchingRoom) << name;
    }
    EXPECT_EQ(lines[0].size(), windowBattingRoom) << name;
    // The vector of lines is written through the same rooms.
    EXPECT_EQ(statisticsLines(game.teamBef)[3] + "\n", lines[0]) << name;
  }
}

// A full roster of the widest members, in both teams, with a line score of
// the widest run counts: the rooms of the whole output add up.
TEST(TableRooms, AFullGameOfTheWidestRowsIsWrittenWhole) {
  GameRecord game;
  for (TeamRecord* team : {&game.teamBef, &game.teamAft}) {
    team->name = std::string(33, '"');
    for (int32_t i = 0; i < kMaxMembers; ++i) addWidestMember(*team, std::string(i, '"'));
  }
  for (int32_t& runs : game.halfRuns) runs = kMin;
  game.befTotal = kMin;
  game.aftTotal = kMin;
  game.plays.resize(1);
  game.plays[0].halfInning = 35;
  const std::string csv = csvBytes(game);
  EXPECT_EQ(linesStartingWith(csv, "-2147483648,").size(), 4u * kMaxMembers);
  const std::string lastCells = ",-2147483648,-2147483648\n";  // strikeouts, wild pitches
  EXPECT_EQ(csv.substr(csv.size() - lastCells.size()), lastCells);
  std::string text;
  appendStatisticsText(game.teamAft, text);
  EXPECT_EQ(statisticsLines(game.teamAft).size(), 3u + kMaxMembers + 4u + kMaxMembers);
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace nubara
