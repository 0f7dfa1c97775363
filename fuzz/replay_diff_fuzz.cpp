// The statistics replay against its reference, the replay as it stood before
// it was rewritten for speed: for every game both leave the same record,
// every counter of every member alike, whatever the counters held before.
//
// The input's bytes are taken as the choices that build a game (rosters,
// appearance entries and plays), mostly among the values a game holds and
// now and then among odd ones (numbers off the roster, indexes outside it,
// several result bits, half-innings outside the game), so that the fuzzer
// spends its time in the replay rather than in the reader's syntax.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/codes.h"
#include "model/game_record.h"
#include "reference/reference_replay.h"
#include "reference/same_record.h"
#include "stats/replay.h"

namespace {

using nubara::GameRecord;
using nubara::PlayRecord;
using nubara::TeamRecord;

// The input's bytes one at a time; 0 once they run out.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  bool left() const { return p_ < end_; }
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  int32_t word() {
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k) value = value << 8 | byte();
    return static_cast<int32_t>(value);
  }
  // Mostly 0..range-1; one time in sixteen, any 32-bit value or an edge.
  int32_t small(int32_t range) {
    const uint8_t b = byte();
    if (b < 240) return b % range;
    switch (b) {
      case 240:
        return -1;
      case 241:
        return -2;
      case 242:
        return range;
      case 243:
        return INT32_MAX;
      case 244:
        return INT32_MIN;
      case 245:
        return 1 << 30;
      default:
        return word();
    }
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// A uniform number: mostly one of the team's, or one in 0..40.
int32_t numberOf(Choices& c, const TeamRecord& team) {
  const uint8_t b = c.byte();
  const int32_t count = nubara::usedMemberCount(team);
  if (b < 160 && count > 0) return team.members[static_cast<size_t>(b % count)].number;
  if (b < 250) return b % 41;
  return c.small(300);
}

void buildTeam(Choices& c, TeamRecord& team) {
  team.memberCount = c.small(25);
  const int32_t count = nubara::usedMemberCount(team);
  // The team's key encoding comes from its first member's first key.
  const uint8_t encoding = c.byte();
  const int32_t base = encoding < 200 ? 0 : (encoding < 250 ? nubara::kPlayKeyBase : c.small(20));
  for (int32_t i = 0; i < count; ++i) {
    nubara::MemberRecord& member = team.members[static_cast<size_t>(i)];
    const uint8_t n = c.byte();
    member.number = n < 200 ? 1 + n % 30 : c.small(1024);
    member.appearanceCount = c.small(nubara::kMaxAppearances + 1);
    // The entries in use and one beyond them; the rest keep their defaults.
    const int32_t filled =
        std::min(nubara::usedAppearanceCount(member) + 1, nubara::kMaxAppearances);
    for (int32_t e = 0; e < filled; ++e) {
      nubara::Appearance& entry = member.appearances[static_cast<size_t>(e)];
      const uint8_t s = c.byte();
      entry.start = s < 128 ? static_cast<int32_t>(static_cast<uint32_t>(base) + s % 40u)
                            : (s < 200 ? s % 40 : c.small(nubara::kPlayKeyBase + 60));
      if (i == 0 && e == 0) entry.start = base;
      entry.position = c.small(11);
      entry.order = c.small(11);
    }
    for (int32_t k = 0; k < 4; ++k) {  // what a replay before may have left
      const int32_t value = c.small(7);
      const size_t lane = c.byte() % (sizeof member.counters / sizeof value);
      std::memcpy(reinterpret_cast<char*>(&member.counters) + lane * sizeof value, &value,
                  sizeof value);
    }
  }
}

int32_t resultOf(Choices& c) {
  const uint8_t b = c.byte();
  if (b < 200) return 1 << (b % 24);
  if (b < 220) return (1 << (b % 24)) | (1 << (c.byte() % 24));
  return c.small(64);
}

PlayRecord playOf(Choices& c, const GameRecord& game, int32_t& halfInning) {
  PlayRecord play;
  const uint8_t h = c.byte();
  if (h >= 200)
    halfInning =
        h < 250 ? static_cast<int32_t>(static_cast<uint32_t>(halfInning) + 1u) : c.small(40);
  play.halfInning = halfInning;
  play.kind = c.small(9);
  play.outs = c.small(4);
  const TeamRecord& batting = nubara::battingTeam(game, halfInning);
  play.batter = numberOf(c, batting);
  play.pitcher = c.small(nubara::kMaxMembers);
  play.fielder = c.small(11);
  play.result = resultOf(c);
  play.rbi = c.small(5);
  play.runnerBefore1 = numberOf(c, batting);
  play.runnerBefore2 = numberOf(c, batting);
  play.runnerBefore3 = numberOf(c, batting);
  const uint8_t scored = c.byte();
  for (int32_t k = 0; k < (scored < 128 ? 0 : scored % 5); ++k)
    play.scored.push_back(numberOf(c, batting));
  return play;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Choices c(data, size);
  GameRecord game;
  buildTeam(c, game.teamBef);
  buildTeam(c, game.teamAft);
  int32_t halfInning = c.small(4);
  while (c.left() && game.plays.size() < 4096) game.plays.push_back(playOf(c, game, halfInning));

  GameRecord expected = game;
  nubara::reference::replayStatistics(expected);
  nubara::replayStatistics(game);
  nubara::reference::SameRecord().check(game, expected);
  return 0;
}
