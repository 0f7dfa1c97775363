#pragma once

// Builders of members, plays and small games for the core's tests: two
// teams with out-based keys, plays built field by field, rosters with
// Japanese names, and a readable comparison of counters.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/game_record.h"
#include "text/cp932.h"

namespace nubara::test {

// Adds a member to `team` and returns its roster index.
inline int32_t addMember(TeamRecord& team, int32_t number, std::string name,
                         std::initializer_list<Appearance> appearances, int32_t pitchCount = 0) {
  const int32_t index = team.memberCount++;
  MemberRecord& member = team.members[static_cast<size_t>(index)];
  member.number = number;
  member.name = std::move(name);
  member.appearanceCount = 0;
  for (const Appearance& a : appearances)
    member.appearances[static_cast<size_t>(member.appearanceCount++)] = a;
  member.pitchCount = pitchCount;
  return index;
}

// Uniform numbers of the standard game below. In each team the member at
// roster index i starts at position i+1 and bats (i+1)th, so roster index 0
// is the starting pitcher: a runner he puts on must not vanish from the bases.
// Index 9 and 10 start on the bench.
inline constexpr int32_t befNumber(int32_t index) { return 11 + index; }  // 11..21
inline constexpr int32_t aftNumber(int32_t index) { return 31 + index; }  // 31..41

// Two teams of eleven with out-based keys; members 9 and 10 on the bench.
inline GameRecord standardGame() {
  GameRecord game;
  game.teamBef.name = "Bef";
  game.teamAft.name = "Aft";
  game.teamBef.hasName = game.teamAft.hasName = true;
  for (int32_t i = 0; i < 11; ++i) {
    const bool starter = i < 9;
    const Appearance first{0, starter ? i + 1 : kNone, starter ? i + 1 : kNone};
    addMember(game.teamBef, befNumber(i), "B" + std::to_string(i), {first},
              i == 0 || i == 9 ? 90 : 0);
    addMember(game.teamAft, aftNumber(i), "A" + std::to_string(i), {first},
              i == 0 || i == 9 ? 90 : 0);
  }
  return game;
}

// Roster index of the position `position` player at the start of the game.
inline constexpr int32_t starterAt(int32_t position) { return position - 1; }

inline PlayRecord battingPlay(int32_t halfInning, int32_t batter, int32_t pitcher, int32_t result,
                              int32_t fielder = 0, int32_t rbi = 0,
                              std::vector<int32_t> scored = {}) {
  PlayRecord play;
  play.kind = PlayKind::Batting;
  play.halfInning = halfInning;
  play.batter = batter;
  play.pitcher = pitcher;
  play.result = result;
  play.fielder = fielder;
  play.rbi = rbi;
  play.scored = std::move(scored);
  return play;
}

inline PlayRecord runningPlay(int32_t halfInning, int32_t pitcher, int32_t result,
                              int32_t fielder = 0, std::vector<int32_t> scored = {}) {
  PlayRecord play;
  play.kind = PlayKind::Running;
  play.halfInning = halfInning;
  play.pitcher = pitcher;
  play.result = result;
  play.fielder = fielder;
  play.scored = std::move(scored);
  return play;
}

inline PlayRecord substitutionPlay(int32_t kind, int32_t halfInning, int32_t outs) {
  PlayRecord play;
  play.kind = kind;
  play.halfInning = halfInning;
  play.outs = outs;
  return play;
}

// Appends an appearance entry to a member (a substitution's record).
inline void addAppearance(TeamRecord& team, int32_t index, Appearance entry) {
  MemberRecord& member = team.members[static_cast<size_t>(index)];
  member.appearances[static_cast<size_t>(member.appearanceCount++)] = entry;
}

// The names and values of the counters in which `actual` differs from
// `expected`, e.g. "hits 0 (expected 1), rbi 2 (expected 0)"; empty when equal.
inline std::string counterDiff(const MemberCounters& expected, const MemberCounters& actual) {
  struct Field {
    const char* name;
    int32_t MemberCounters::*member;
  };
  static const Field fields[] = {
      {"plateAppearances", &MemberCounters::plateAppearances},
      {"atBats", &MemberCounters::atBats},
      {"hits", &MemberCounters::hits},
      {"doubles", &MemberCounters::doubles},
      {"triples", &MemberCounters::triples},
      {"homeRuns", &MemberCounters::homeRuns},
      {"stolenBases", &MemberCounters::stolenBases},
      {"walks", &MemberCounters::walks},
      {"hitByPitch", &MemberCounters::hitByPitch},
      {"rbi", &MemberCounters::rbi},
      {"runs", &MemberCounters::runs},
      {"timesOnBase", &MemberCounters::timesOnBase},
      {"strikeouts", &MemberCounters::strikeouts},
      {"sacrifices", &MemberCounters::sacrifices},
      {"chances", &MemberCounters::chances},
      {"errors", &MemberCounters::errors},
      {"passedBalls", &MemberCounters::passedBalls},
      {"earnedRuns", &MemberCounters::earnedRuns},
      {"runsAllowed", &MemberCounters::runsAllowed},
      {"hitsAllowed", &MemberCounters::hitsAllowed},
      {"walksAllowed", &MemberCounters::walksAllowed},
      {"hitBatsmen", &MemberCounters::hitBatsmen},
      {"homeRunsAllowed", &MemberCounters::homeRunsAllowed},
      {"outsPitched", &MemberCounters::outsPitched},
      {"wildPitches", &MemberCounters::wildPitches},
      {"strikeoutsPitched", &MemberCounters::strikeoutsPitched},
  };
  static_assert(sizeof fields / sizeof fields[0] * sizeof(int32_t) == sizeof(MemberCounters),
                "every counter is compared");
  std::string diff;
  for (const Field& f : fields) {
    if (expected.*f.member == actual.*f.member) continue;
    if (!diff.empty()) diff += ", ";
    diff += std::string(f.name) + " " + std::to_string(actual.*f.member) + " (expected " +
            std::to_string(expected.*f.member) + ")";
  }
  return diff;
}

// CP932 bytes of a UTF-8 text: the model's texts are CP932.
inline std::string sj(const char* utf8) { return utf8ToCp932(utf8); }

struct Member {
  int32_t number;
  const char* name;  // UTF-8
};

// Sets the team's name and its roster to `members`, without appearances.
inline void setRoster(TeamRecord& team, const char* name, std::initializer_list<Member> members) {
  team.name = sj(name);
  team.hasName = true;
  team.memberCount = 0;
  for (const Member& m : members) {
    MemberRecord& record = team.members[static_cast<size_t>(team.memberCount++)];
    record.number = m.number;
    record.name = sj(m.name);
  }
}

// Two teams that share uniform numbers 1 and 18 under different names, so a
// lookup in the wrong team shows.
inline GameRecord twoTeams() {
  GameRecord game;
  setRoster(game.teamBef, "東京",
            {{1, "青木"}, {18, "赤井"}, {0, "零田"}, {7, "七海"}, {51, "鈴木"}});
  setRoster(game.teamAft, "大阪", {{1, "白石"}, {18, "黒田"}, {11, "佐藤"}, {24, "高橋"}});
  return game;
}

// A batting play in `halfInning` with `outs`, all else at the defaults.
inline PlayRecord at(int32_t halfInning, int32_t outs = 0) {
  PlayRecord play;
  play.kind = PlayKind::Batting;
  play.halfInning = halfInning;
  play.outs = outs;
  return play;
}

}  // namespace nubara::test
