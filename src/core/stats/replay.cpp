#include "stats/replay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "model/codes.h"

namespace nubara {
namespace {

// 32-bit wrapping addition: a counter fed absurd values from a file wraps as
// the record's 32-bit fields do, instead of overflowing.
inline void addWrapping(int32_t& counter, int32_t amount) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

// The counters as a row of 32-bit lanes, so that what a play adds to a
// member is added as one row: the compiler adds four lanes at a time.
constexpr size_t kLanes = sizeof(MemberCounters) / sizeof(int32_t);
static_assert(std::is_trivially_copyable_v<MemberCounters> &&
                  kLanes * sizeof(int32_t) == sizeof(MemberCounters),
              "the counters are int32 fields without padding");
using CounterLanes = std::array<uint32_t, kLanes>;

constexpr size_t laneOf(int32_t MemberCounters::*field) {
  MemberCounters probe{};
  probe.*field = 1;
  const CounterLanes lanes = std::bit_cast<CounterLanes>(probe);
  for (size_t i = 0; i < kLanes; ++i)
    if (lanes[i] != 0) return i;
  return kLanes;
}

// The lanes a batting play adds to: the batter's from plateAppearances on,
// the pitcher's from runsAllowed to the end.
constexpr size_t kBatterLane = laneOf(&MemberCounters::plateAppearances);
constexpr size_t kBatterLanes = 16;
constexpr size_t kPitcherLane = laneOf(&MemberCounters::runsAllowed);
constexpr size_t kPitcherLanes = kLanes - kPitcherLane;
// The fielder's two lanes, chances and errors.
constexpr size_t kFielderLane = laneOf(&MemberCounters::chances);
static_assert(laneOf(&MemberCounters::errors) == kFielderLane + 1);
static_assert(kBatterLanes % 4 == 0 && kPitcherLanes % 4 == 0);

// Adds the lanes of `delta` to those at `bytes`, four at a time: blocks the
// compiler turns into one vector addition each.
template <size_t kCount, size_t... kBlock>
inline void addBlocks(char* bytes, const uint32_t* delta, std::index_sequence<kBlock...>) {
  const auto addBlock = [](char* at, const uint32_t* add) {
    std::array<uint32_t, kCount> lanes;
    std::memcpy(lanes.data(), at, sizeof lanes);
    for (size_t i = 0; i < kCount; ++i) lanes[i] += add[i];
    std::memcpy(at, lanes.data(), sizeof lanes);
  };
  (addBlock(bytes + kBlock * kCount * sizeof(uint32_t), delta + kBlock * kCount), ...);
}

// Adds `delta` to the lanes [kFirst, kFirst + kCount) of `counters`.
template <size_t kFirst, size_t kCount>
inline void addLanes(MemberCounters& counters, const std::array<uint32_t, kCount>& delta) {
  static_assert(kFirst + kCount <= kLanes);
  char* const bytes = reinterpret_cast<char*>(&counters) + kFirst * sizeof(uint32_t);
  constexpr size_t kBlock = kCount % 4 == 0 ? 4 : kCount;
  addBlocks<kBlock>(bytes, delta.data(), std::make_index_sequence<kCount / kBlock>());
}

template <size_t kFirst, size_t kCount>
constexpr std::array<uint32_t, kCount> lanesOf(const MemberCounters& counters) {
  const CounterLanes all = std::bit_cast<CounterLanes>(counters);
  std::array<uint32_t, kCount> lanes{};
  for (size_t i = 0; i < kCount; ++i) lanes[i] = all[kFirst + i];
  return lanes;
}

// What a batting play adds, by its result: to the batter, to the pitcher and
// to the fielder who handled the ball; whether the batter is credited with
// the play's rbi; whether he reached through the defence's failure (an out
// that could have been made, and an unearned runner); the outs it makes.
struct BattingRule {
  MemberCounters batter{};
  MemberCounters pitcher{};
  int32_t fielderChances = 0;
  int32_t fielderErrors = 0;
  bool creditsRbi = true;
  bool reachedByFailure = false;
  int32_t outs = 0;

  bool operator==(const BattingRule&) const = default;
};

using R = PlayResult;

// Results below 16 that are none of the three longer hits (a single, an
// unset result, a negative one or several hit bits) count as singles.
constexpr BattingRule kSingle{
    .batter = {.plateAppearances = 1, .atBats = 1, .hits = 1, .timesOnBase = 1},
    .pitcher = {.hitsAllowed = 1}};
// Any other result from 16 on: a plate appearance and an at-bat, nothing more.
constexpr BattingRule kOther{.batter = {.plateAppearances = 1, .atBats = 1}};

constexpr BattingRule ruleOf(int32_t result) {
  switch (result) {
    case R::Single:
      return kSingle;
    case R::Double:
      return {
          .batter = {.plateAppearances = 1, .atBats = 1, .hits = 1, .doubles = 1, .timesOnBase = 1},
          .pitcher = {.hitsAllowed = 1}};
    case R::Triple:
      return {
          .batter = {.plateAppearances = 1, .atBats = 1, .hits = 1, .triples = 1, .timesOnBase = 1},
          .pitcher = {.hitsAllowed = 1}};
    case R::HomeRun:
      return {.batter =
                  {.plateAppearances = 1, .atBats = 1, .hits = 1, .homeRuns = 1, .timesOnBase = 1},
              .pitcher = {.hitsAllowed = 1, .homeRunsAllowed = 1}};
    case R::Walk:
      return {.batter = {.plateAppearances = 1, .walks = 1, .timesOnBase = 1},
              .pitcher = {.walksAllowed = 1}};
    case R::HitByPitch:
      return {.batter = {.plateAppearances = 1, .hitByPitch = 1, .timesOnBase = 1},
              .pitcher = {.hitBatsmen = 1}};
    case R::DroppedThirdStrike:
    case R::ReachedOnError:
      return {.batter = {.plateAppearances = 1, .atBats = 1, .timesOnBase = 1},
              .fielderErrors = 1,
              .creditsRbi = false,
              .reachedByFailure = true};
    case R::Sacrifice:
      return {.batter = {.plateAppearances = 1, .sacrifices = 1},
              .pitcher = {.outsPitched = 1},
              .fielderChances = 1,
              .outs = 1};
    case R::Strikeout:
      return {.batter = {.plateAppearances = 1, .atBats = 1, .strikeouts = 1},
              .pitcher = {.outsPitched = 1, .strikeoutsPitched = 1},
              .outs = 1};
    case R::Out:
      return {.batter = {.plateAppearances = 1, .atBats = 1},
              .pitcher = {.outsPitched = 1},
              .fielderChances = 1,
              .outs = 1};
    case R::DoublePlay:
      return {.batter = {.plateAppearances = 1, .atBats = 1},
              .pitcher = {.outsPitched = 2},
              .fielderChances = 1,
              .creditsRbi = false,
              .outs = 2};
    case R::TriplePlay:
      return {.batter = {.plateAppearances = 1, .atBats = 1},
              .pitcher = {.outsPitched = 3},
              .fielderChances = 1,
              .outs = 3};
    case R::FieldersChoice:
      return {.batter = {.plateAppearances = 1, .atBats = 1, .timesOnBase = 1},
              .reachedByFailure = true};
    case R::BattingInterference:
      return {.batter = {.plateAppearances = 1, .timesOnBase = 1}, .reachedByFailure = true};
    default:
      return result < 16 ? kSingle : kOther;
  }
}

// Whether a rule adds nothing outside the lanes the replay adds to the
// batter (from kBatterLane) and to the pitcher (from kPitcherLane).
constexpr bool fitsItsLanes(const BattingRule& rule) {
  const CounterLanes batter = std::bit_cast<CounterLanes>(rule.batter);
  const CounterLanes pitcher = std::bit_cast<CounterLanes>(rule.pitcher);
  for (size_t i = 0; i < kLanes; ++i) {
    if (batter[i] != 0 && (i < kBatterLane || i >= kBatterLane + kBatterLanes)) return false;
    if (pitcher[i] != 0 && i < kPitcherLane) return false;
  }
  return true;
}

constexpr bool everyRuleFitsItsLanes() {
  for (uint32_t bit = 0; bit < 32; ++bit)
    if (!fitsItsLanes(ruleOf(static_cast<int32_t>(uint32_t{1} << bit)))) return false;
  return fitsItsLanes(kSingle) && fitsItsLanes(kOther);
}
static_assert(everyRuleFitsItsLanes());

// A batting rule as the replay applies it, for the result `result`.
struct BattingEffect {
  alignas(16) std::array<uint32_t, kBatterLanes> batter;
  alignas(16) std::array<uint32_t, kPitcherLanes> pitcher;
  std::array<uint32_t, 2> fielder;  // chances, errors
  uint32_t rbiMask;                 // all ones when the rbi is credited
  // The batter's run is unearned when the outs that could have been made
  // before him reach this: at once when he reached by failure.
  int32_t unearnedFrom;
  // The outs that could have been made: those the play makes, and one
  // more when the batter reached by failure.
  int32_t virtualOuts;
  int32_t result;
  bool fields;  // whether the fielder gets anything

  static constexpr BattingEffect of(int32_t result) {
    const BattingRule rule = ruleOf(result);
    return {lanesOf<kBatterLane, kBatterLanes>(rule.batter),
            lanesOf<kPitcherLane, kPitcherLanes>(rule.pitcher),
            {static_cast<uint32_t>(rule.fielderChances), static_cast<uint32_t>(rule.fielderErrors)},
            rule.creditsRbi ? ~uint32_t{0} : 0,
            rule.reachedByFailure ? std::numeric_limits<int32_t>::min() : 3,
            rule.outs + (rule.reachedByFailure ? 1 : 0),
            result,
            rule.fielderChances != 0 || rule.fielderErrors != 0};
  }
};

// The effects of the results that are one flag or none, by the number of
// trailing zero bits with bit 31 set: 1 << bit for bits 0 to 30, and 0 at
// 31, which a result of bit 31 alone (negative) shares as a single, as 0 is.
constexpr std::array<BattingEffect, 32> kBattingEffects = [] {
  std::array<BattingEffect, 32> effects{};
  for (uint32_t bit = 0; bit < 31; ++bit)
    effects[bit] = BattingEffect::of(static_cast<int32_t>(uint32_t{1} << bit));
  effects[31] = BattingEffect::of(0);
  return effects;
}();
static_assert(ruleOf(std::numeric_limits<int32_t>::min()) == ruleOf(0));
// A result of several flags from 16 on, such as a walk and a hit by pitch at once.
constexpr BattingEffect kOtherEffect = BattingEffect::of(R::Walk | R::HitByPitch);

inline const BattingEffect& battingEffect(int32_t result) {
  // Bit 31 set, so that 0 gives 31 with no test for it.
  const uint32_t bits = static_cast<uint32_t>(result) | uint32_t{1} << 31;
  const BattingEffect& byBit = kBattingEffects[static_cast<uint32_t>(std::countr_zero(bits))];
  if (byBit.result == result) return byBit;
  // Not one flag (several, or a negative result): a single below 16, as
  // every result there but three is, and nothing but the at-bat from 16 on.
  return result < 16 ? kBattingEffects[0] : kOtherEffect;
}

// Uniform numbers below this are found through a table; others by a scan.
constexpr int32_t kTabledNumbers = 256;

// A member's slot is his roster index; slot kNobody holds counters that no
// member owns, where writes that a play cannot direct at a real member (a
// number not on the roster, a pitcher index outside it, a position nobody
// holds) land and are thrown away, so that the rest of the play still counts.
constexpr int32_t kNobody = kMaxMembers;

// Substitutions look for the appearance entries that begin at their moment
// among those of the same bucket: keys that agree in their low bits.
constexpr uint32_t kKeyBuckets = 32;

inline size_t bucketOf(int64_t key) {
  return static_cast<size_t>(static_cast<uint64_t>(key) % kKeyBuckets);
}

// An appearance entry that puts a member at a fielding position, for the
// substitutions: they move the fielding map to the entries that begin at
// their moment. `next` is the entry of the same bucket that follows it in
// roster and entry order, or -1.
struct PositionEntry {
  int32_t start;
  int8_t position;  // 1..9
  int8_t member;    // roster index
  int16_t next;
};

// The number table before any member is bound: every number nobody's.
constexpr std::array<uint8_t, kTabledNumbers> kNoTabledSlots = [] {
  std::array<uint8_t, kTabledNumbers> slots{};
  slots.fill(static_cast<uint8_t>(kNobody));
  return slots;
}();

// A fielding map before the first appearance entries: nobody anywhere.
constexpr std::array<int32_t, 10> kNoFielders = [] {
  std::array<int32_t, 10> map{};
  map.fill(kNobody);
  return map;
}();

// One team as the replay sees it: each slot's counters, a table from uniform
// number to slot (every play looks up its batter and scorers), its fielding
// map, and its appearance entries that hold a position, chained by bucket in
// roster and entry order.
struct ReplayTeam {
  const MemberRecord* members = nullptr;
  int32_t count = 0;
  std::array<MemberCounters*, kNobody + 1> counters;  // by slot
  std::array<uint8_t, kTabledNumbers> slotOfTabled;   // filled by bind()
  std::array<int32_t, 10> fieldingMap;                // position 1..9 -> slot
  KeyEncoding encoding = KeyEncoding::None;
  std::array<PositionEntry, kMaxMembers * kMaxAppearances> positionEntries;
  std::array<int16_t, kKeyBuckets> firstOfBucket;  // -1 = none

  // Takes `t`, whose slot kNobody is `nobody`, and sets its members'
  // counters to zero, in one pass over them.
  void bind(TeamRecord& t, MemberCounters& nobody) {
    members = t.members.data();
    count = usedMemberCount(t);
    counters[kNobody] = &nobody;
    slotOfTabled = kNoTabledSlots;
    encoding = keyEncoding(t);
    fieldingMap = kNoFielders;
    firstOfBucket.fill(-1);
    size_t entries = 0;
    // From the last member and entry to the first: the lowest index is
    // written last and so wins, in the table and in the map, with no test
    // of what stands there; and each entry goes in front of its bucket's
    // chain, which so runs in roster and entry order.
    for (int32_t i = count - 1; i >= 0; --i) {
      MemberRecord& member = t.members[static_cast<size_t>(i)];
      clearCounters(member.counters);
      counters[static_cast<size_t>(i)] = &member.counters;
      const int32_t number = member.number;
      if (static_cast<uint32_t>(number) < static_cast<uint32_t>(kTabledNumbers))
        slotOfTabled[static_cast<size_t>(number)] = static_cast<uint8_t>(i);
      const int32_t position = member.appearances[0].position;
      if (isFieldingPosition(position)) fieldingMap[static_cast<size_t>(position)] = i;
      // The entries go in also when the team's keys match no moment, where
      // no substitution looks at them: a test would cost every member.
      const int32_t used = usedAppearanceCount(member);
      const Appearance* const firstEntry = member.appearances.data();
      for (const Appearance* at = firstEntry + used; at != firstEntry;) {
        const Appearance& entry = *--at;
        if (!isFieldingPosition(entry.position)) continue;
        int16_t& first = firstOfBucket[bucketOf(entry.start)];
        positionEntries[entries] = {entry.start, static_cast<int8_t>(entry.position),
                                    static_cast<int8_t>(i), first};
        first = static_cast<int16_t>(entries++);
      }
    }
  }

  // The slot of the lowest roster index with `number`.
  int32_t slotOf(int32_t number) const {
    if (static_cast<uint32_t>(number) < static_cast<uint32_t>(kTabledNumbers))
      return slotOfTabled[static_cast<size_t>(number)];
    for (int32_t i = 0; i < count; ++i)
      if (members[i].number == number) return i;
    return kNobody;
  }

  // The slot of roster index `index`.
  int32_t slotAt(int32_t index) const {
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(count) ? index : kNobody;
  }

  MemberCounters& bySlot(int32_t slot) const { return *counters[static_cast<size_t>(slot)]; }
  MemberCounters& byNumber(int32_t number) const { return bySlot(slotOf(number)); }

  // The member the map puts at `position`.
  MemberCounters& fielder(int32_t position) const {
    return bySlot(isFieldingPosition(position) ? fieldingMap[static_cast<size_t>(position)]
                                               : kNobody);
  }

  // A substitution at play `playIndex`, moment `key` (out-based): every
  // appearance entry that begins there and holds a position moves that
  // position in the map to its member; later matches win, as the chain
  // meets them last.
  void applySubstitution(int32_t playIndex, int32_t key) {
    if (encoding == KeyEncoding::None) return;
    const int64_t wanted =
        encoding == KeyEncoding::OutBased ? key : int64_t{kPlayKeyBase} + int64_t{playIndex};
    for (int32_t k = firstOfBucket[bucketOf(wanted)]; k >= 0;) {
      const PositionEntry& entry = positionEntries[static_cast<size_t>(k)];
      if (entry.start == wanted) fieldingMap[static_cast<size_t>(entry.position)] = entry.member;
      k = entry.next;
    }
  }
};

// A base slot: 0 = empty; otherwise |value| - 1 is the slot of the fielding
// team's pitcher responsible for the runner (kNobody when the play named no
// valid pitcher), negative when the runner's run would be unearned. Storing
// slot + 1 keeps a runner put on by roster member 0 on the bases.
inline int32_t slotValue(int32_t pitcherSlot, bool unearned) {
  return unearned ? -(pitcherSlot + 1) : pitcherSlot + 1;
}

struct Bases {
  int32_t first = 0;
  int32_t second = 0;
  int32_t third = 0;

  bool empty() const { return (first | second | third) == 0; }

  // The lead runner's slot: third if occupied, else second, else first.
  int32_t lead() const { return third != 0 ? third : (second != 0 ? second : first); }
};

// Charges one run to the pitcher responsible for the runner in slot `value`.
inline void chargeRun(const ReplayTeam& fielding, int32_t value, bool earned) {
  MemberCounters& pitcher = fielding.bySlot((value > 0 ? value : -value) - 1);
  pitcher.runsAllowed += 1;
  if (value > 0 && earned) pitcher.earnedRuns += 1;
}

}  // namespace

void replayStatistics(GameRecord& game) {
  MemberCounters nobody;
  ReplayTeam bef;
  ReplayTeam aft;
  bef.bind(game.teamBef, nobody);
  aft.bind(game.teamAft, nobody);

  if (game.plays.empty()) return;

  int32_t virtualOuts = 0;
  Bases bases;
  const PlayRecord* const plays = game.plays.data();
  const PlayRecord* const end = plays + game.plays.size();
  int32_t halfInning = plays[0].halfInning;
  ReplayTeam* batting = isTopHalf(halfInning) ? &bef : &aft;
  ReplayTeam* fielding = isTopHalf(halfInning) ? &aft : &bef;

  for (const PlayRecord* p = plays; p != end; ++p) {
    const PlayRecord& play = *p;
    if (play.halfInning != halfInning) {
      halfInning = play.halfInning;
      virtualOuts = 0;
      bases = Bases{};
      batting = isTopHalf(halfInning) ? &bef : &aft;
      fielding = isTopHalf(halfInning) ? &aft : &bef;
    }
    const int32_t result = play.result;

    if (play.kind == PlayKind::Batting) {
      const BattingEffect& effect = battingEffect(result);
      MemberCounters& batter = batting->byNumber(play.batter);
      const int32_t pitcherSlot = fielding->slotAt(play.pitcher);
      MemberCounters& pitcher = fielding->bySlot(pitcherSlot);
      addLanes<kBatterLane>(batter, effect.batter);
      addLanes<kPitcherLane>(pitcher, effect.pitcher);
      addWrapping(batter.rbi,
                  static_cast<int32_t>(static_cast<uint32_t>(play.rbi) & effect.rbiMask));

      // A batter who reached through the defence's failure, or any batter
      // once three outs could have been made before him, scores unearned.
      const bool unearned = virtualOuts >= effect.unearnedFrom;
      const int32_t batterSlot = slotValue(pitcherSlot, unearned);

      if (play.scored.empty()) {
        if (bases.first == 0) {
          bases.first = batterSlot;
        } else if (bases.second == 0) {
          bases.second = bases.first;
          bases.first = batterSlot;
        } else if (bases.third == 0) {
          bases.third = bases.second;
          bases.second = bases.first;
          bases.first = batterSlot;
        }
      } else {
        for (size_t k = 0; k < play.scored.size(); ++k) {
          batting->byNumber(play.scored[k]).runs += 1;
          if (bases.empty()) {
            pitcher.runsAllowed += 1;
            if (!unearned) pitcher.earnedRuns += 1;
            continue;
          }
          chargeRun(*fielding, bases.lead(), !unearned);
          const int32_t incoming = k == 0 ? batterSlot : 0;
          if (bases.third != 0) {
            bases.third = bases.second;
            bases.second = bases.first;
          } else if (bases.second != 0) {
            bases.second = bases.first;
          }
          bases.first = incoming;
        }
      }

      if (effect.fields) addLanes<kFielderLane>(fielding->fielder(play.fielder), effect.fielder);
      virtualOuts += effect.virtualOuts;
      continue;
    }

    switch (play.kind) {
      case PlayKind::Running: {
        const int32_t pitcherSlot = fielding->slotAt(play.pitcher);
        MemberCounters& pitcher = fielding->bySlot(pitcherSlot);
        if (result == PlayResult::RunnerOut) {
          pitcher.outsPitched += 1;
          fielding->fielder(play.fielder).chances += 1;
          virtualOuts += 1;
        }
        // Steals are bits, so a double steal credits both runners.
        if (result & PlayResult::StealSecond)
          batting->byNumber(play.runnerBefore1).stolenBases += 1;
        if (result & PlayResult::StealThird) batting->byNumber(play.runnerBefore2).stolenBases += 1;
        if (result & PlayResult::StealHome) batting->byNumber(play.runnerBefore3).stolenBases += 1;
        if (result == PlayResult::AdvanceOnError) fielding->fielder(play.fielder).errors += 1;
        if (result == PlayResult::WildPitch) {
          pitcher.wildPitches += 1;
        } else if (result == PlayResult::PassedBall) {
          fielding->fielder(play.fielder).passedBalls += 1;
        }

        // A running play moves no slot: every run goes to the same lead
        // runner. Runs are unearned from the second out on, or when the
        // defence gave them.
        const bool earned = result != PlayResult::AdvanceOnError &&
                            result != PlayResult::BattingInterference &&
                            result != PlayResult::PassedBall && virtualOuts < 2;
        const int32_t lead = bases.lead();
        for (size_t k = 0; k < play.scored.size(); ++k) {
          batting->byNumber(play.scored[k]).runs += 1;
          if (lead != 0) chargeRun(*fielding, lead, earned);
        }
        break;
      }

      case PlayKind::PinchHitter:
      case PlayKind::PinchRunner:
        batting->applySubstitution(static_cast<int32_t>(p - plays),
                                   outBasedKey(play.halfInning, play.outs));
        break;

      // A defensive change or bench swap records its new entries exactly as
      // a pitching change does, so errors and chances at a changed position
      // go to the player who took it.
      case PlayKind::PitchingChange:
      case PlayKind::DefensiveChange:
      case PlayKind::BenchSwap:
        fielding->applySubstitution(static_cast<int32_t>(p - plays),
                                    outBasedKey(play.halfInning, play.outs));
        break;

      default:
        break;
    }
  }
}

}  // namespace nubara
