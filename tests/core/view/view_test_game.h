#pragma once

// Small games built in code for the score view tests.

#include <initializer_list>
#include <string>
#include <utility>

#include "model/game_record.h"
#include "text/cp932.h"

namespace nubara::view_test {

inline std::string sj(const char* utf8) { return utf8ToCp932(utf8); }

struct Member {
  int32_t number;
  const char* name;  // UTF-8
};

inline void setRoster(TeamRecord& team, const char* name, std::initializer_list<Member> members) {
  team.name = sj(name);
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

// A play in `halfInning` with `outs`.
inline PlayRecord at(int32_t halfInning, int32_t outs = 0) {
  PlayRecord play;
  play.kind = 1;
  play.halfInning = halfInning;
  play.outs = outs;
  return play;
}

}  // namespace nubara::view_test
