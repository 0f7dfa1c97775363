#pragma once

// The in-memory record of one game: teams, rosters with participation
// histories, the play list, runs per half-inning and the play viewer's fields.
// Plain data with public fields. Texts are CP932 byte strings, held and
// compared as bytes; nothing here re-encodes them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/short_text.h"

namespace nubara {

inline constexpr int32_t kMaxMembers = 24;       // roster entries per team
inline constexpr int32_t kMaxAppearances = 10;   // appearance entries per member
inline constexpr int32_t kHalfInningSlots = 36;  // entries of halfRuns (18 innings)
inline constexpr int32_t kNone = -1;             // "not set" for numbers, orders, indexes

// Key of an appearance entry that nothing has written yet.
inline constexpr int32_t kPlayKeyBase = 10000;

// One entry of a member's participation history: from key `start` on, the
// member plays `position` (1-9; 0 or negative = bench) and bats in slot
// `order` (1-9; 0 or negative = not in the batting order).
struct Appearance {
  int32_t start = kPlayKeyBase;
  int32_t position = kNone;
  int32_t order = kNone;

  bool operator==(const Appearance&) const = default;
};

// The statistics counters of one member. The statistics engine sets them to 0
// and recomputes them from the plays; they carry no state between replays.
struct MemberCounters {
  int32_t plateAppearances = 0;
  int32_t atBats = 0;
  int32_t hits = 0;
  int32_t doubles = 0;
  int32_t triples = 0;
  int32_t homeRuns = 0;
  int32_t stolenBases = 0;
  int32_t walks = 0;
  int32_t hitByPitch = 0;
  int32_t rbi = 0;
  int32_t runs = 0;
  int32_t timesOnBase = 0;
  int32_t strikeouts = 0;
  int32_t sacrifices = 0;
  int32_t chances = 0;
  int32_t errors = 0;
  int32_t passedBalls = 0;
  int32_t earnedRuns = 0;
  int32_t runsAllowed = 0;
  int32_t hitsAllowed = 0;
  int32_t walksAllowed = 0;
  int32_t hitBatsmen = 0;
  int32_t homeRunsAllowed = 0;
  int32_t outsPitched = 0;
  int32_t wildPitches = 0;
  int32_t strikeoutsPitched = 0;

  bool operator==(const MemberCounters&) const = default;
};

// Twenty-six int32 without padding, in the order above: the statistics
// engine adds to them as rows of lanes (the batter's from plateAppearances,
// the pitcher's from runsAllowed on), and the tables' writers load them four
// at a time by their lanes, so every field's offset is held here.
static_assert(std::is_standard_layout_v<MemberCounters> &&
              sizeof(MemberCounters) == 26 * sizeof(int32_t));
static_assert(
    offsetof(MemberCounters, plateAppearances) == 0 && offsetof(MemberCounters, atBats) == 4 &&
    offsetof(MemberCounters, hits) == 8 && offsetof(MemberCounters, doubles) == 12 &&
    offsetof(MemberCounters, triples) == 16 && offsetof(MemberCounters, homeRuns) == 20 &&
    offsetof(MemberCounters, stolenBases) == 24 && offsetof(MemberCounters, walks) == 28 &&
    offsetof(MemberCounters, hitByPitch) == 32 && offsetof(MemberCounters, rbi) == 36 &&
    offsetof(MemberCounters, runs) == 40 && offsetof(MemberCounters, timesOnBase) == 44 &&
    offsetof(MemberCounters, strikeouts) == 48 && offsetof(MemberCounters, sacrifices) == 52 &&
    offsetof(MemberCounters, chances) == 56 && offsetof(MemberCounters, errors) == 60 &&
    offsetof(MemberCounters, passedBalls) == 64 && offsetof(MemberCounters, earnedRuns) == 68 &&
    offsetof(MemberCounters, runsAllowed) == 72 && offsetof(MemberCounters, hitsAllowed) == 76 &&
    offsetof(MemberCounters, walksAllowed) == 80 && offsetof(MemberCounters, hitBatsmen) == 84 &&
    offsetof(MemberCounters, homeRunsAllowed) == 88 &&
    offsetof(MemberCounters, outsPitched) == 92 && offsetof(MemberCounters, wildPitches) == 96 &&
    offsetof(MemberCounters, strikeoutsPitched) == 100);

namespace detail {
template <size_t... kBlock>
inline void clearBlocks(char* bytes, std::index_sequence<kBlock...>) {
  constexpr std::array<uint32_t, 4> zero{};
  (std::memcpy(bytes + kBlock * sizeof zero, zero.data(), sizeof zero), ...);
}
}  // namespace detail

// Sets every counter of `counters` to zero, as assigning MemberCounters{}
// does, in sixteen-byte stores: the compiler makes the plain assignment a
// string instruction of thirteen steps, which a reset and a replay would
// pay per member.
inline void clearCounters(MemberCounters& counters) {
  static_assert(std::is_trivially_copyable_v<MemberCounters> && sizeof counters % 16 == 8);
  char* const bytes = reinterpret_cast<char*>(&counters);
  detail::clearBlocks(bytes, std::make_index_sequence<sizeof counters / 16>());
  constexpr uint64_t zero = 0;
  std::memcpy(bytes + sizeof counters - sizeof zero, &zero, sizeof zero);
}

// One roster entry. Entries at or beyond `appearanceCount` keep the defaults
// (key 10000, position -1, order -1) until something writes them.
struct MemberRecord {
  std::string name;
  int32_t number = kNone;  // uniform number: the player's identity in plays
  std::array<Appearance, kMaxAppearances> appearances{};
  int32_t appearanceCount = 0;  // 0..kMaxAppearances
  int32_t pitchCount = 0;       // from the game file; a member with > 0 is a pitcher
  MemberCounters counters;

  bool isPitcher() const { return pitchCount > 0; }
  bool operator==(const MemberRecord&) const = default;
};

// One team. All 24 roster entries always exist; 0..memberCount-1 are in use.
struct TeamRecord {
  TeamRecord();  // member i gets order i+1 in its first appearance entry

  std::string name;
  // Whether the team has a name at all: a TNA line or a confirmed lineup
  // gives it one, an empty one too. A new team has none (and `name` empty).
  bool hasName = false;
  std::array<MemberRecord, kMaxMembers> members;
  int32_t memberCount = 0;  // 0..kMaxMembers
  int32_t curBatter = 0;    // kept from the game file and written back
  int32_t curPitcher = kNone;

  bool operator==(const TeamRecord&) const = default;
};

// One event of the game: an at-bat, a base-running event or a substitution.
// Players are named by uniform number except `pitcher`, a roster index of the
// fielding team.
struct PlayRecord {
  int32_t kind = 0;
  int32_t halfInning = kNone;
  int32_t outs = 0;
  int32_t balls = 0;
  int32_t strikes = 0;
  int32_t battingOrder = 0;
  int32_t pitches = 0;
  int32_t batter = 0;
  int32_t fielder = 0;
  int32_t pitcher = kNone;
  int32_t runnerBefore1 = kNone;
  int32_t runnerBefore2 = kNone;
  int32_t runnerBefore3 = kNone;
  int32_t runnerAfter1 = kNone;
  int32_t runnerAfter2 = kNone;
  int32_t runnerAfter3 = kNone;
  int32_t result = 0;
  int32_t rbi = 0;
  // Uniform numbers of the runners who scored, in order. The list is the
  // truth: its size is the play's scored count.
  std::vector<int32_t> scored;
  int32_t subBatter = kNone;
  int32_t subFielder = kNone;
  ShortText pitchSequence;
  ShortText fieldingText;

  // The number of runners who scored (the file's scored count).
  int32_t scoredCount() const { return static_cast<int32_t>(scored.size()); }
  bool operator==(const PlayRecord&) const = default;
};

// The loaded game.
struct GameRecord {
  int32_t gameTime = 0;  // seconds since 1970-01-01 00:00 UTC; 0 when the file has no GAME line
  TeamRecord teamBef;    // bats first, in even half-innings
  TeamRecord teamAft;    // bats second, in odd half-innings
  // The events in game order. The list is the truth: its size is the play
  // count, which the reader keeps within kMaxPlays.
  std::vector<PlayRecord> plays;
  int32_t gameset = 0;
  std::array<int32_t, kHalfInningSlots> halfRuns{};
  int32_t befTotal = 0;
  int32_t aftTotal = 0;
  // What the play viewer shows; written by the play text logic.
  int32_t viewOuts = 0;
  int32_t viewStrikes = 0;
  int32_t viewBalls = 0;
  int32_t viewRunner1 = kNone;
  int32_t viewRunner2 = kNone;
  int32_t viewRunner3 = kNone;

  // The number of plays (the file's NPL count).
  int32_t playCount() const { return static_cast<int32_t>(plays.size()); }
  // Field by field, texts and lists by their contents.
  bool operator==(const GameRecord&) const = default;
};

// Gives `game` the value of a newly created record, keeping the memory its
// texts and lists hold, so that a batch can read game after game into one
// record.
void resetGameRecord(GameRecord& game);

// The memory `game` holds, itself and what its texts and lists hold on the
// heap, in bytes: what a copy of it costs, as the undo history counts it.
size_t recordBytes(const GameRecord& game);

// The fielder a reading of the game file takes from a non-empty fielding
// text: the digit before the first '*', else the first byte, each as its
// value minus '0' (so "6-3", "63" and "4-6*3" all give 6; a text that
// begins with '*' gives its first byte's value).
int32_t fielderOfFieldingText(std::string_view text);

// Makes a play's fielding text give back its `fielder` when the file is
// read again, where it would give another: the text becomes the fielder's
// digit, followed by '*' when the old text held one; a fielder outside 1-9
// empties it. An empty text, which a reading leaves alone, stays empty.
void matchFieldingTextToFielder(PlayRecord& play);

// The lowest roster index in 0..memberCount-1 whose number equals `number`,
// or -1 when there is none.
int32_t indexOfNumber(const TeamRecord& team, int32_t number);

// Whether `halfInning` is a top half (even, `teamBef` bats). Parity is taken
// on the signed value: -1 is odd.
inline bool isTopHalf(int32_t halfInning) { return halfInning % 2 == 0; }

// The team that bats in `halfInning`, and the team that fields.
TeamRecord& battingTeam(GameRecord& game, int32_t halfInning);
const TeamRecord& battingTeam(const GameRecord& game, int32_t halfInning);
TeamRecord& fieldingTeam(GameRecord& game, int32_t halfInning);
const TeamRecord& fieldingTeam(const GameRecord& game, int32_t halfInning);

// How a team's appearance keys are encoded, read from its first member's
// first key: 0 = out-based (HalfInning * 3 + outs), 10000 = play-based
// (10000 + play index), anything else = none (no key matches any moment).
enum class KeyEncoding { OutBased, PlayBased, None };
KeyEncoding keyEncoding(const TeamRecord& team);

// The out-based key of a moment: HalfInning * 3 + outs. Wraps instead of
// overflowing for values no real game has.
int32_t outBasedKey(int32_t halfInning, int32_t outs);

// The appearance entry in force at key `key`: the first j < appearanceCount
// with start[j] <= key and (j is the last used entry or start[j+1] > key).
// Gives appearanceCount when none qualifies, and 0 when the count is 0. The
// result can be kMaxAppearances (all ten used, none in force): use
// appearanceAt() to read it safely.
int32_t appearanceInForce(const MemberRecord& member, int32_t key);

// The entry at `index`, or an entry with position -1 and order -1 when
// `index` is outside the ten entries.
Appearance appearanceAt(const MemberRecord& member, int32_t index);

// The roster entries in use, clamped to the roster's 24 entries; the reader
// keeps memberCount in range, and every consumer indexes through this too.
inline int32_t usedMemberCount(const TeamRecord& team) {
  return team.memberCount < 0 ? 0
                              : (team.memberCount > kMaxMembers ? kMaxMembers : team.memberCount);
}
// The appearance entries in use, clamped to the ten entries; a count in
// range, as every file the writer makes holds, takes one test.
inline int32_t usedAppearanceCount(const MemberRecord& member) {
  const int32_t count = member.appearanceCount;
  if (static_cast<uint32_t>(count) <= static_cast<uint32_t>(kMaxAppearances)) return count;
  return count < 0 ? 0 : kMaxAppearances;
}

// A position code that may index a per-position table (1..9).
inline bool isFieldingPosition(int32_t code) { return code >= 1 && code <= 9; }

}  // namespace nubara
