// The statistics replay as it stood before it was rewritten for speed, kept
// unchanged as the reference that the differential fuzz target holds the
// present replay to: the same counters for every game. Built into that
// target only.

#include "reference/reference_replay.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "model/codes.h"

namespace nubara::reference {
namespace {

// Counter writes that a play cannot direct at a real member (a number not on
// the roster, a pitcher index outside it, a position nobody holds) land here
// and are thrown away, so the rest of the play still counts.
struct Sink {
  MemberCounters counters;
};

// 32-bit wrapping addition: a counter fed absurd values from a file wraps as
// the record's 32-bit fields do, instead of overflowing.
inline void addWrapping(int32_t& counter, int32_t amount) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

// Uniform numbers below this are found through a table; others by a scan.
constexpr int32_t kTabledNumbers = 256;

// An appearance entry that puts a member at a fielding position, for the
// substitutions: they move the fielding map to the entries that begin at
// their moment.
struct PositionEntry {
  int32_t start;
  int32_t position;  // 1..9
  int32_t member;    // roster index
};

// One team as the replay sees it: a table from uniform number to roster
// index (every play looks up its batter and scorers), its roster numbers in
// one place for the numbers beyond the table, its fielding map, and its
// appearance entries that hold a position, in roster and entry order.
struct ReplayTeam {
  TeamRecord* team = nullptr;
  int32_t count = 0;
  std::array<int8_t, kTabledNumbers> indexOfTabled;  // -1 = no member; filled by bind()
  std::array<int32_t, kMaxMembers> numbers{};
  std::array<int32_t, 10> fieldingMap{};  // position 1..9 -> roster index, -1 = nobody
  KeyEncoding encoding = KeyEncoding::None;
  std::array<PositionEntry, kMaxMembers * kMaxAppearances> positionEntries;
  int32_t positionEntryCount = 0;

  void bind(TeamRecord& t) {
    team = &t;
    count = usedMemberCount(t);
    for (int32_t i = 0; i < count; ++i)
      numbers[static_cast<size_t>(i)] = t.members[static_cast<size_t>(i)].number;
    indexOfTabled.fill(-1);
    encoding = keyEncoding(t);
    fieldingMap.fill(kNone);
    // The lowest index wins, in the table and in the map.
    for (int32_t i = count - 1; i >= 0; --i) {
      const int32_t number = numbers[static_cast<size_t>(i)];
      if (number >= 0 && number < kTabledNumbers)
        indexOfTabled[static_cast<size_t>(number)] = static_cast<int8_t>(i);
      const int32_t position = t.members[static_cast<size_t>(i)].appearances[0].position;
      if (isFieldingPosition(position)) fieldingMap[static_cast<size_t>(position)] = i;
    }
    positionEntryCount = 0;
    if (encoding == KeyEncoding::None) return;
    for (int32_t j = 0; j < count; ++j) {
      const MemberRecord& member = t.members[static_cast<size_t>(j)];
      const int32_t entries = usedAppearanceCount(member);
      for (int32_t e = 0; e < entries; ++e) {
        const Appearance& entry = member.appearances[static_cast<size_t>(e)];
        if (isFieldingPosition(entry.position))
          positionEntries[static_cast<size_t>(positionEntryCount++)] = {entry.start, entry.position,
                                                                        j};
      }
    }
  }

  // The lowest roster index with `number`, or -1.
  int32_t indexOf(int32_t number) const {
    if (static_cast<uint32_t>(number) < static_cast<uint32_t>(kTabledNumbers))
      return indexOfTabled[static_cast<size_t>(number)];
    for (int32_t i = 0; i < count; ++i)
      if (numbers[static_cast<size_t>(i)] == number) return i;
    return kNone;
  }

  MemberCounters& at(int32_t index, Sink& sink) const {
    if (index < 0 || index >= count) return sink.counters;
    return team->members[static_cast<size_t>(index)].counters;
  }

  MemberCounters& byNumber(int32_t number, Sink& sink) const { return at(indexOf(number), sink); }

  // The member the map puts at `position`.
  MemberCounters& fielder(int32_t position, Sink& sink) const {
    if (!isFieldingPosition(position)) return sink.counters;
    return at(fieldingMap[static_cast<size_t>(position)], sink);
  }

  // A substitution at play `playIndex`, moment `key` (out-based): every
  // appearance entry that begins there and holds a position moves that
  // position in the map to its member; later matches win.
  void applySubstitution(int32_t playIndex, int32_t key) {
    if (encoding == KeyEncoding::None) return;
    const int64_t wanted =
        encoding == KeyEncoding::OutBased ? key : int64_t{kPlayKeyBase} + int64_t{playIndex};
    for (int32_t k = 0; k < positionEntryCount; ++k) {
      const PositionEntry& entry = positionEntries[static_cast<size_t>(k)];
      if (entry.start == wanted) fieldingMap[static_cast<size_t>(entry.position)] = entry.member;
    }
  }
};

// A base slot: 0 = empty; otherwise |value| - 1 is the roster index of the
// fielding team's pitcher responsible for the runner (kNobody when the play
// named no valid pitcher), negative when the runner's run would be unearned.
// Storing index + 1 keeps a runner put on by roster member 0 on the bases.
constexpr int32_t kNobody = kMaxMembers;

// The play's pitcher as a roster index of the fielding team, or kNobody when
// the play names none of its members.
inline int32_t pitcherOf(const PlayRecord& play, const ReplayTeam& fielding) {
  return play.pitcher >= 0 && play.pitcher < fielding.count ? play.pitcher : kNobody;
}

inline int32_t slotValue(int32_t pitcherIndex, bool unearned) {
  return unearned ? -(pitcherIndex + 1) : pitcherIndex + 1;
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
inline void chargeRun(const ReplayTeam& fielding, int32_t value, bool earned, Sink& sink) {
  const int32_t index = (value > 0 ? value : -value) - 1;
  MemberCounters& pitcher = fielding.at(index, sink);
  pitcher.runsAllowed += 1;
  if (value > 0 && earned) pitcher.earnedRuns += 1;
}

bool isOneOf(int32_t result, int32_t a, int32_t b, int32_t c, int32_t d) {
  return result == a || result == b || result == c || result == d;
}

}  // namespace

void replayStatistics(GameRecord& game) {
  ReplayTeam bef;
  ReplayTeam aft;
  bef.bind(game.teamBef);
  aft.bind(game.teamAft);
  for (ReplayTeam* side : {&bef, &aft})
    for (int32_t i = 0; i < side->count; ++i)
      side->team->members[static_cast<size_t>(i)].counters = MemberCounters{};

  const int32_t playCount = game.playCount();
  if (playCount <= 0) return;

  Sink sink;
  int32_t virtualOuts = 0;
  Bases bases;
  const PlayRecord* plays = game.plays.data();

  for (int32_t i = 0; i < playCount; ++i) {
    const PlayRecord& play = plays[i];
    if (i > 0 && play.halfInning != plays[i - 1].halfInning) {
      virtualOuts = 0;
      bases = Bases{};
    }
    const bool top = isTopHalf(play.halfInning);
    ReplayTeam& batting = top ? bef : aft;
    ReplayTeam& fielding = top ? aft : bef;
    const int32_t result = play.result;

    switch (play.kind) {
      case PlayKind::Batting: {
        MemberCounters& batter = batting.byNumber(play.batter, sink);
        const int32_t pitcherIndex = pitcherOf(play, fielding);
        MemberCounters& pitcher = fielding.at(pitcherIndex, sink);

        batter.plateAppearances += 1;
        if (!isOneOf(result, PlayResult::Walk, PlayResult::HitByPitch, PlayResult::Sacrifice,
                     PlayResult::BattingInterference))
          batter.atBats += 1;
        if (result < 16) {  // the four hits, and an unset result, count as hits
          batter.hits += 1;
          batter.timesOnBase += 1;
          pitcher.hitsAllowed += 1;
          if (result == PlayResult::Double) batter.doubles += 1;
          if (result == PlayResult::Triple) batter.triples += 1;
          if (result == PlayResult::HomeRun) {
            batter.homeRuns += 1;
            pitcher.homeRunsAllowed += 1;
          }
        } else if (result == PlayResult::Walk) {
          batter.timesOnBase += 1;
          batter.walks += 1;
          pitcher.walksAllowed += 1;
        } else if (result == PlayResult::HitByPitch) {
          batter.timesOnBase += 1;
          batter.hitByPitch += 1;
          pitcher.hitBatsmen += 1;
        }
        if (result != PlayResult::DroppedThirdStrike && result != PlayResult::ReachedOnError &&
            result != PlayResult::DoublePlay)
          addWrapping(batter.rbi, play.rbi);

        // A batter who reached through the defence's failure, or any batter
        // once three outs could have been made, scores unearned.
        bool unearned = false;
        if (isOneOf(result, PlayResult::DroppedThirdStrike, PlayResult::ReachedOnError,
                    PlayResult::FieldersChoice, PlayResult::BattingInterference)) {
          virtualOuts += 1;
          unearned = true;
        }
        if (virtualOuts > 2) unearned = true;
        const int32_t batterSlot = slotValue(pitcherIndex, unearned);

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
            batting.byNumber(play.scored[k], sink).runs += 1;
            if (bases.empty()) {
              pitcher.runsAllowed += 1;
              if (!unearned) pitcher.earnedRuns += 1;
              continue;
            }
            chargeRun(fielding, bases.lead(), !unearned, sink);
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

        switch (result) {
          case PlayResult::DroppedThirdStrike:
          case PlayResult::ReachedOnError:
            batter.timesOnBase += 1;
            fielding.fielder(play.fielder, sink).errors += 1;
            break;
          case PlayResult::FieldersChoice:
          case PlayResult::BattingInterference:
            batter.timesOnBase += 1;
            break;
          case PlayResult::Strikeout:
            pitcher.outsPitched += 1;
            batter.strikeouts += 1;
            pitcher.strikeoutsPitched += 1;
            virtualOuts += 1;
            break;
          case PlayResult::Sacrifice:
            batter.sacrifices += 1;
            pitcher.outsPitched += 1;
            fielding.fielder(play.fielder, sink).chances += 1;
            virtualOuts += 1;
            break;
          case PlayResult::Out:
            pitcher.outsPitched += 1;
            fielding.fielder(play.fielder, sink).chances += 1;
            virtualOuts += 1;
            break;
          case PlayResult::DoublePlay:
            pitcher.outsPitched += 2;
            fielding.fielder(play.fielder, sink).chances += 1;
            virtualOuts += 2;
            break;
          case PlayResult::TriplePlay:
            pitcher.outsPitched += 3;
            fielding.fielder(play.fielder, sink).chances += 1;
            virtualOuts += 3;
            break;
          default:
            break;
        }
        break;
      }

      case PlayKind::Running: {
        const int32_t pitcherIndex = pitcherOf(play, fielding);
        MemberCounters& pitcher = fielding.at(pitcherIndex, sink);
        if (result == PlayResult::RunnerOut) {
          pitcher.outsPitched += 1;
          fielding.fielder(play.fielder, sink).chances += 1;
          virtualOuts += 1;
        }
        // Steals are bits, so a double steal credits both runners.
        if (result & PlayResult::StealSecond)
          batting.byNumber(play.runnerBefore1, sink).stolenBases += 1;
        if (result & PlayResult::StealThird)
          batting.byNumber(play.runnerBefore2, sink).stolenBases += 1;
        if (result & PlayResult::StealHome)
          batting.byNumber(play.runnerBefore3, sink).stolenBases += 1;
        if (result == PlayResult::AdvanceOnError) fielding.fielder(play.fielder, sink).errors += 1;
        if (result == PlayResult::WildPitch) {
          pitcher.wildPitches += 1;
        } else if (result == PlayResult::PassedBall) {
          fielding.fielder(play.fielder, sink).passedBalls += 1;
        }

        // A running play moves no slot: every run goes to the same lead
        // runner. Runs are unearned from the second out on, or when the
        // defence gave them.
        const bool earned = result != PlayResult::AdvanceOnError &&
                            result != PlayResult::BattingInterference &&
                            result != PlayResult::PassedBall && virtualOuts < 2;
        const int32_t lead = bases.lead();
        for (size_t k = 0; k < play.scored.size(); ++k) {
          batting.byNumber(play.scored[k], sink).runs += 1;
          if (lead != 0) chargeRun(fielding, lead, earned, sink);
        }
        break;
      }

      case PlayKind::PinchHitter:
      case PlayKind::PinchRunner:
        batting.applySubstitution(i, outBasedKey(play.halfInning, play.outs));
        break;

      // A defensive change or bench swap records its new entries exactly as
      // a pitching change does, so errors and chances at a changed position
      // go to the player who took it.
      case PlayKind::PitchingChange:
      case PlayKind::DefensiveChange:
      case PlayKind::BenchSwap:
        fielding.applySubstitution(i, outBasedKey(play.halfInning, play.outs));
        break;

      default:
        break;
    }
  }
}

}  // namespace nubara::reference
