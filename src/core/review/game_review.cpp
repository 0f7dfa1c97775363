#include "review/game_review.h"

#include <algorithm>
#include <array>

#include "model/codes.h"

namespace nubara {
namespace {

using R = PlayResult;

constexpr int32_t kHome = 4;   // where a runner who scored ends up
constexpr int32_t kGone = -1;  // where a runner put out (or lost) ends up

bool isBattingResult(int32_t result) {
  switch (result) {
    case R::Single:
    case R::Double:
    case R::Triple:
    case R::HomeRun:
    case R::Walk:
    case R::HitByPitch:
    case R::DroppedThirdStrike:
    case R::ReachedOnError:
    case R::Sacrifice:
    case R::Strikeout:
    case R::Out:
    case R::DoublePlay:
    case R::TriplePlay:
    case R::FieldersChoice:
    case R::BattingInterference:
    case R::FieldingInterference:
      return true;
    default:
      return false;
  }
}

// Running plays take one flag, several steal flags at once (a double
// steal), or 0 (an advance with neither out nor error).
bool isRunningResult(int32_t result) {
  constexpr int32_t kSteals = R::StealSecond | R::StealThird | R::StealHome;
  if (result == 0 || (result & ~kSteals) == 0) return result >= 0;
  return result == R::RunnerOut || result == R::AdvanceOnError || result == R::Balk ||
         result == R::WildPitch || result == R::PassedBall;
}

// The outs a result makes by itself.
int32_t outsOfResult(int32_t kind, int32_t result) {
  if (kind == PlayKind::Running) return result == R::RunnerOut ? 1 : 0;
  switch (result) {
    case R::Strikeout:
    case R::Out:
    case R::Sacrifice:
      return 1;
    case R::DoublePlay:
      return 2;
    case R::TriplePlay:
      return 3;
    default:
      return 0;
  }
}

// The fewest outs a result may come with: a sacrifice may be followed by an
// error that puts nobody out.
int32_t leastOutsOfResult(int32_t kind, int32_t result) {
  if (kind == PlayKind::Batting && result == R::Sacrifice) return 0;
  return outsOfResult(kind, result);
}

using Bases = std::array<int32_t, 3>;

Bases basesBefore(const PlayRecord& p) {
  return {p.runnerBefore1, p.runnerBefore2, p.runnerBefore3};
}
Bases basesAfter(const PlayRecord& p) { return {p.runnerAfter1, p.runnerAfter2, p.runnerAfter3}; }
bool isEmpty(const Bases& b) { return b[0] < 0 && b[1] < 0 && b[2] < 0; }
int32_t occupied(const Bases& b) { return (b[0] >= 0) + (b[1] >= 0) + (b[2] >= 0); }
bool holds(const Bases& b, int32_t number) {
  return number >= 0 && (b[0] == number || b[1] == number || b[2] == number);
}
// Runners are compared by number; any negative value is an empty base.
bool sameBases(const Bases& a, const Bases& b) {
  for (size_t i = 0; i < 3; ++i)
    if (a[i] != b[i] && (a[i] >= 0 || b[i] >= 0)) return false;
  return true;
}
// The extra-inning runner: nobody but a man on second.
bool onlyOnSecond(const Bases& b) { return b[0] < 0 && b[1] >= 0 && b[2] < 0; }

bool onRoster(const TeamRecord& team, int32_t number) { return indexOfNumber(team, number) >= 0; }

// Whether some entry of `member` that holds during the moment `key` has
// `wanted`: the entry in force when the moment begins, and those that begin
// at it, since one moment (a key) can see several changes one after the
// other (a pinch hitter, then a pinch runner for him).
template <typename Wanted>
bool holdsDuring(const MemberRecord& member, int32_t key, Wanted wanted) {
  const int32_t used = usedAppearanceCount(member);
  for (int32_t j = 0; j < used; ++j) {
    const Appearance& entry = member.appearances[static_cast<size_t>(j)];
    if (entry.start > key) continue;
    const bool reaches =
        j + 1 == used || member.appearances[static_cast<size_t>(j + 1)].start >= key;
    if (reaches && wanted(entry)) return true;
  }
  return false;
}

bool inTheGame(const Appearance& entry) {
  return isFieldingPosition(entry.position) || (entry.order >= 1 && entry.order <= 9);
}

// What the team's appearances allow the review to look at.
struct TeamFacts {
  KeyEncoding encoding = KeyEncoding::None;
  bool hasPitcher = false;  // some entry at position 1
  bool hasSlots = false;    // some entry in slots 1-9
  int32_t lastKey = 0;      // the latest moment of its plays
  bool keyed = false;       // lastKey is set
};

// One person of a play: where he stood before it (0 the batter, 1-3 a
// base) and where he is after it (1-3, kHome, or kGone).
struct Person {
  int32_t number;
  int32_t from;
  int32_t to;
  bool inserted;  // told already as not on base after the play before
};

class Reviewer {
 public:
  Reviewer(const GameRecord& game, const ReviewSettings& settings, Findings& out)
      : game_(game), settings_(settings), out_(out) {}

  void run() {
    const int32_t n = game_.playCount();
    count_ = n;
    if (n >= 2) {
      const PlayRecord& last = game_.plays.back();
      const PlayRecord& before = game_.plays[static_cast<size_t>(n - 2)];
      if (last.halfInning != before.halfInning &&
          (last.kind == 0 || last.kind == PlayKind::Running) && last.result == 0 &&
          isEmpty(basesBefore(last)) && isEmpty(basesAfter(last)) && last.scored.empty())
        count_ = n - 1;
    }
    for (int32_t t = 0; t < 2; ++t) describeTeam(t);
    for (int32_t i = 0; i < count_; ++i) reviewPlay(i);
    if (inHalf_) endHalf(true);
    reviewLineScore();
    reviewBoxes();
    for (int32_t t = 0; t < 2; ++t) {
      reviewAppearances(t);
      reviewPitchCounts(t);
    }
  }

 private:
  const TeamRecord& team(int32_t t) const { return t == 0 ? game_.teamBef : game_.teamAft; }

  void add(Rule rule, int32_t play, int32_t first = 0, int32_t second = 0) {
    Finding f;
    f.rule = rule;
    f.play = play;
    if (play >= 0) {
      f.halfInning = game_.plays[static_cast<size_t>(play)].halfInning;
      // A fault of the runs, the outs or the runners upsets the box proof too.
      if (rule <= Rule::SubstitutionMoves && f.severity() == Severity::Error)
        faulty_[isTopHalf(f.halfInning) ? 0 : 1] = true;
    }
    f.values[0] = first;
    f.values[1] = second;
    out_.push_back(f);
  }

  void addMember(Rule rule, int32_t t, int32_t member, int32_t key, int32_t first, int32_t second) {
    Finding f;
    f.rule = rule;
    f.team = t;
    f.member = member;
    f.halfInning = halfOfKey(t, key);
    f.values[0] = first;
    f.values[1] = second;
    out_.push_back(f);
  }

  void addHalf(Rule rule, int32_t halfInning, int32_t first, int32_t second = 0) {
    Finding f;
    f.rule = rule;
    f.halfInning = halfInning;
    f.values[0] = first;
    f.values[1] = second;
    out_.push_back(f);
  }

  int32_t halfOfKey(int32_t t, int32_t key) const {
    if (key < 0) return kNone;
    if (facts_[static_cast<size_t>(t)].encoding == KeyEncoding::OutBased) return key / 3;
    const int32_t play = key - kPlayKeyBase;
    if (play >= 0 && play < game_.playCount())
      return game_.plays[static_cast<size_t>(play)].halfInning;
    return kNone;
  }

  void describeTeam(int32_t t) {
    TeamFacts& facts = facts_[static_cast<size_t>(t)];
    const TeamRecord& tm = team(t);
    facts.encoding = keyEncoding(tm);
    for (int32_t i = 0; i < usedMemberCount(tm); ++i) {
      const MemberRecord& m = tm.members[static_cast<size_t>(i)];
      for (int32_t j = 0; j < usedAppearanceCount(m); ++j) {
        const Appearance& e = m.appearances[static_cast<size_t>(j)];
        facts.hasPitcher |= e.position == 1;
        facts.hasSlots |= e.order >= 1 && e.order <= 9;
      }
    }
  }

  int32_t momentKey(int32_t t, int32_t index, int32_t halfInning, int32_t outsBefore) {
    TeamFacts& facts = facts_[static_cast<size_t>(t)];
    const int32_t key = facts.encoding == KeyEncoding::PlayBased
                            ? kPlayKeyBase + index
                            : outBasedKey(halfInning, outsBefore);
    if (!facts.keyed || key > facts.lastKey) facts.lastKey = key;
    facts.keyed = true;
    return key;
  }

  void startHalf(int32_t halfInning) {
    inHalf_ = true;
    half_ = halfInning;
    prev_ = kNone;
    prevOuts_ = 0;
    thirdOut_ = false;
    toldAfterThird_ = false;
    runnersSeen_ = false;
    prevToldRunners_ = false;
    debt_ = 0;
    debtPlay_ = kNone;
    prevGoneCount_ = 0;
    prevAppearedCount_ = 0;
    lastLob_ = 0;
    badPitcher_ = kNone - 1;
  }

  void endHalf(bool final) {
    const bool unclosed = prev_ >= 0 && !final && prevOuts_ != 3;
    // A half-inning cut short says nothing of the men it leaves on base.
    if (debt_ > 0 && !unclosed) add(Rule::RunnerVanished, debtPlay_, debt_);
    debt_ = 0;
    if (prev_ < 0) return;
    if (unclosed) add(Rule::HalfNotClosed, prev_, prevOuts_);
    const size_t t = isTopHalf(half_) ? 0 : 1;
    boxOuts_[t] += prevOuts_;
    boxLob_[t] += lastLob_;
  }

  void reviewPlay(int32_t i) {
    const PlayRecord& p = game_.plays[static_cast<size_t>(i)];
    if (p.kind < PlayKind::Batting || p.kind > PlayKind::BenchSwap) {
      add(Rule::UnknownKind, i, p.kind);
      return;  // counts nothing, so the review looks past it
    }
    const int32_t h = p.halfInning;
    const bool inScore = h >= 0 && h < kHalfInningSlots;
    if (!inScore && h != toldOutside_) {
      add(Rule::HalfOutsideScore, i, h);
      toldOutside_ = h;
    }
    if (inHalf_ && h != half_) {
      if (h < half_) add(Rule::HalfGoesBack, i, half_);
      endHalf(false);
    }
    if (!inHalf_ || h != half_) startHalf(h);
    if (inScore) {
      hasPlays_[static_cast<size_t>(h)] = true;
      lastOfHalf_[static_cast<size_t>(h)] = i;
      runsOfPlays_[static_cast<size_t>(h)] += p.scoredCount();
    }

    const int32_t bt = isTopHalf(h) ? 0 : 1;
    const int32_t ft = 1 - bt;
    const TeamRecord& bat = team(bt);
    const TeamRecord& fld = team(ft);
    const int32_t outsBefore = prevOuts_;
    const int32_t batKey = momentKey(bt, i, h, outsBefore);
    const int32_t fieldKey = momentKey(ft, i, h, outsBefore);

    // Outs.
    const bool outsInRange = p.outs >= 0 && p.outs <= 3;
    if (!outsInRange) add(Rule::OutsRange, i, p.outs);
    if (thirdOut_ && !toldAfterThird_) {
      add(Rule::PlayAfterThirdOut, i);
      toldAfterThird_ = true;
    }
    const int32_t made = outsInRange ? p.outs - outsBefore : 0;
    if (made < 0) add(Rule::OutsFall, i, outsBefore, p.outs);

    if (p.balls < 0 || p.balls > 3 || p.strikes < 0 || p.strikes > 2)
      add(Rule::CountRange, i, p.balls, p.strikes);

    reviewPitcher(i, p, ft, fld, fieldKey);

    const bool onField = p.kind == PlayKind::Batting || p.kind == PlayKind::Running;
    if (onField) {
      if (p.kind == PlayKind::Batting ? !isBattingResult(p.result) : !isRunningResult(p.result))
        add(Rule::ResultOfKind, i, p.result);
      if (p.fielder < 0 || p.fielder > 9) add(Rule::FielderCode, i, p.fielder);
      if (p.rbi < 0 || p.rbi > p.scoredCount()) add(Rule::RbiAboveRuns, i, p.rbi, p.scoredCount());
      if (!onRoster(bat, p.batter)) add(Rule::BatterUnknown, i, p.batter);
    }
    if (p.kind == PlayKind::Batting) reviewTurn(i, p, bt, bat, batKey);
    reviewSubstitute(i, p, bt, bat, fld, batKey);

    // Runners.
    const Bases before = basesBefore(p);
    const Bases after = basesAfter(p);
    std::array<int32_t, 3> inserted{kNone, kNone, kNone};
    if (prev_ < 0) {
      if (!isEmpty(before)) {
        if (h >= 18 && onlyOnSecond(before)) {
          ++boxPlaced_[static_cast<size_t>(bt)];
        } else {
          add(Rule::StartWithRunners, i,
              before[0] >= 0   ? before[0]
              : before[1] >= 0 ? before[1]
                               : before[2]);
          inserted = before;  // told: where they go is not asked again
        }
        for (const int32_t r : before)
          if (r >= 0 && !onRoster(bat, r)) add(Rule::RunnerUnknown, i, r);
      }
    } else {
      if (!prevToldRunners_) reviewCarry(i, p, before, bt, inserted);
    }
    prevToldRunners_ = false;
    runnersSeen_ |= !isEmpty(before) || !isEmpty(after);
    for (const int32_t r : after)
      if (r >= 0 && !onRoster(bat, r)) add(Rule::RunnerUnknown, i, r);
    for (const int32_t s : p.scored)
      if (!onRoster(bat, s)) add(Rule::ScorerUnknown, i, s);
    boxRuns_[static_cast<size_t>(bt)] += p.scoredCount();

    prevGoneCount_ = 0;
    prevAppearedCount_ = 0;
    if (onField) {
      reviewMoves(i, p, before, after, inserted, outsInRange ? made : 0, outsInRange);
    } else {
      if (made != 0) add(Rule::SubstitutionOuts, i, outsBefore, p.outs);
      if (p.kind == PlayKind::PinchRunner) {
        reviewPinchRunner(i, p, before, after);
      } else if (!sameBases(before, after) || !p.scored.empty()) {
        add(Rule::SubstitutionMoves, i);
        prevToldRunners_ = true;  // the next play's runners are not told again
      }
      lastLob_ = occupied(after);
    }

    prev_ = i;
    prevBefore_ = before;
    prevAfter_ = after;
    prevKind_ = p.kind;
    if (outsInRange && made >= 0)
      prevOuts_ = p.outs;
    else if (!outsInRange)  // what the result makes, so that one bad count is told once
      prevOuts_ = std::clamp(outsBefore + outsOfResult(p.kind, p.result), 0, 3);
    thirdOut_ |= p.outs == 3;
  }

  void reviewPitcher(int32_t i, const PlayRecord& p, int32_t ft, const TeamRecord& fld,
                     int32_t key) {
    const size_t t = static_cast<size_t>(ft);
    if (p.pitcher < 0 || p.pitcher >= usedMemberCount(fld)) {
      if (p.pitcher != badPitcher_) add(Rule::PitcherUnknown, i, p.pitcher);
      badPitcher_ = p.pitcher;
      return;
    }
    badPitcher_ = kNone - 1;
    const MemberRecord& pitcher = fld.members[static_cast<size_t>(p.pitcher)];
    const TeamFacts& facts = facts_[t];
    // A substitution's pitcher names nobody who pitches: the engine counts
    // nothing of it.
    if (p.kind != PlayKind::Batting && p.kind != PlayKind::Running) return;
    if (facts.encoding != KeyEncoding::None && facts.hasPitcher &&
        !holdsDuring(pitcher, key, [](const Appearance& e) { return e.position == 1; })) {
      if (notPitching_[t] != p.pitcher && !toldLost(ft, p.pitcher, pitcher, key, i))
        add(Rule::PitcherNotPitching, i, pitcher.number);
      notPitching_[t] = p.pitcher;
    } else {
      notPitching_[t] = kNone;
    }
    int32_t& last = lastPitches_[t][static_cast<size_t>(p.pitcher)];
    if (last >= 0 && p.pitches < last) add(Rule::PitchesFall, i, last, p.pitches);
    last = p.pitches;
    int32_t& most = mostPitches_[t][static_cast<size_t>(p.pitcher)];
    most = std::max(most, p.pitches);
  }

  void reviewTurn(int32_t i, const PlayRecord& p, int32_t bt, const TeamRecord& bat, int32_t key) {
    const size_t t = static_cast<size_t>(bt);
    ++boxAppearances_[t];
    const int32_t slot = p.battingOrder;
    const int32_t due = dueSlot_[t];
    const int32_t index = indexOfNumber(bat, p.batter);
    const TeamFacts& facts = facts_[t];
    const bool known = index >= 0 && facts.encoding != KeyEncoding::None && facts.hasSlots;
    const MemberRecord* batter = index >= 0 ? &bat.members[static_cast<size_t>(index)] : nullptr;
    const auto batsIn = [&](int32_t s) {
      return holdsDuring(*batter, key, [s](const Appearance& e) { return e.order == s; });
    };
    const bool validSlot = slot >= 1 && slot <= 9;
    if (slot != due && known && batsIn(due)) {
      // The man due is at bat: the play's slot is what is wrong.
      if (!toldLost(bt, index, *batter, key, i)) add(Rule::BatterNotInSlot, i, p.batter, slot);
      dueSlot_[t] = due % 9 + 1;
      return;
    }
    if (slot != due && slot == skipped_[t]) {
      // The man passed over bats right after: the two batted in each
      // other's turn, one fault told on the first of them; the order then
      // goes on where the first left it.
      skipped_[t] = kNone;
    } else {
      if (slot != due) add(Rule::OutOfTurn, i, due, slot);
      skipped_[t] = slot != due ? due : kNone;
      dueSlot_[t] = (validSlot ? slot : due) % 9 + 1;
    }
    if (known && validSlot && !batsIn(slot) && !toldLost(bt, index, *batter, key, i))
      add(Rule::BatterNotInSlot, i, p.batter, slot);
  }

  // Whether `member` (roster index `index` of team `t`) has only his leaving
  // at `key` and nothing of the time he was in the game: a record that keeps
  // one entry per moment loses the coming in of a man who comes and goes
  // within one moment. Told once per member, as a warning, since the entry
  // in force at every moment is the same either way.
  bool toldLost(int32_t t, int32_t index, const MemberRecord& member, int32_t key, int32_t play) {
    bool leavesHere = false;
    for (int32_t j = 0; j < usedAppearanceCount(member); ++j) {
      const Appearance& e = member.appearances[static_cast<size_t>(j)];
      if (e.start > key) continue;
      if (inTheGame(e)) return false;
      leavesHere |= e.start == key;
    }
    if (!leavesHere) return false;
    uint32_t& told = lostTold_[static_cast<size_t>(t)];
    if (!(told & (1u << index))) add(Rule::EntryLost, play, member.number, key);
    told |= 1u << index;
    return true;
  }

  void reviewSubstitute(int32_t i, const PlayRecord& p, int32_t bt, const TeamRecord& bat,
                        const TeamRecord& fld, int32_t key) {
    switch (p.kind) {
      case PlayKind::PinchHitter: {
        if (p.subBatter < 0) return add(Rule::SubstituteMissing, i);
        const int32_t index = indexOfNumber(bat, p.subBatter);
        if (index < 0) return add(Rule::SubstituteUnknown, i, p.subBatter);
        const int32_t slot = p.battingOrder;
        const TeamFacts& facts = facts_[static_cast<size_t>(bt)];
        if (slot >= 1 && slot <= 9 && facts.encoding != KeyEncoding::None && facts.hasSlots &&
            !holdsDuring(bat.members[static_cast<size_t>(index)], key,
                         [slot](const Appearance& e) { return e.order == slot; }) &&
            !toldLost(bt, index, bat.members[static_cast<size_t>(index)], key, i))
          add(Rule::BatterNotInSlot, i, p.subBatter, slot);
        return;
      }
      case PlayKind::PinchRunner:
        if (p.subBatter >= 0 && !onRoster(bat, p.subBatter))
          add(Rule::SubstituteUnknown, i, p.subBatter);
        return;
      case PlayKind::PitchingChange:
      case PlayKind::DefensiveChange:
      case PlayKind::BenchSwap:
        if (p.subFielder < 0) return add(Rule::SubstituteMissing, i);
        if (!onRoster(fld, p.subFielder)) add(Rule::SubstituteUnknown, i, p.subFielder);
        return;
      default:
        return;
    }
  }

  // The runners before play i against those after the play before. A
  // difference is told once, on the play that most likely holds it.
  void reviewCarry(int32_t i, const PlayRecord& p, const Bases& before, int32_t bt,
                   std::array<int32_t, 3>& inserted) {
    if (sameBases(before, prevAfter_)) return;
    if (p.halfInning >= 18 && !runnersSeen_ && onlyOnSecond(before)) {
      ++boxPlaced_[static_cast<size_t>(bt)];  // the runner an extra inning starts with
      return;
    }
    // A play that restates the runners before a running play of the same
    // moment (a strikeout during which a runner stole) starts where it did.
    if (prevKind_ == PlayKind::Running && sameBases(before, prevBefore_)) return;
    bool told = false;
    size_t k = 0;
    for (const int32_t r : before) {
      if (r < 0 || holds(prevAfter_, r)) continue;
      const int32_t* gone = std::find(prevGone_.begin(), prevGone_.begin() + prevGoneCount_, r);
      if (gone != prevGone_.begin() + prevGoneCount_ && debtPlay_ == prev_ && debt_ > 0) {
        --debt_;  // the play before lost him from its runners, not from the field
        add(Rule::RunnerDropped, prev_, r);
      } else {
        add(Rule::RunnerInserted, i, r);
        inserted[k++] = r;
      }
      told = true;
    }
    for (const int32_t r : prevAfter_) {
      if (r < 0 || holds(before, r)) continue;
      const auto end = prevAppeared_.begin() + prevAppearedCount_;
      if (std::find(prevAppeared_.begin(), end, r) == end) add(Rule::RunnersDiffer, i, r);
      told = true;
    }
    if (!told) {  // the same men on other bases
      for (size_t b = 0; b < 3; ++b) {
        if (before[b] != prevAfter_[b] && prevAfter_[b] >= 0) {
          add(Rule::RunnersDiffer, i, prevAfter_[b]);
          break;
        }
      }
    }
  }

  // Everybody on base and the batter of a batting or running play against
  // the runners after it, the scored list and the outs it makes.
  void reviewMoves(int32_t i, const PlayRecord& p, const Bases& before, const Bases& after,
                   const std::array<int32_t, 3>& inserted, int32_t made, bool outsKnown) {
    std::array<Person, 4> people{};
    int32_t count = 0;
    const auto find = [&](int32_t number) -> Person* {
      for (int32_t k = 0; k < count; ++k)
        if (people[static_cast<size_t>(k)].number == number) return &people[static_cast<size_t>(k)];
      return nullptr;
    };
    for (int32_t b = 0; b < 3; ++b) {
      const int32_t r = before[static_cast<size_t>(b)];
      if (r < 0) continue;
      if (find(r)) {
        add(Rule::TwoBases, i, r);
        continue;
      }
      const bool told = std::find(inserted.begin(), inserted.end(), r) != inserted.end();
      people[static_cast<size_t>(count++)] = {r, b + 1, kGone, told};
    }
    if (p.kind == PlayKind::Batting) {
      if (find(p.batter))
        add(Rule::TwoBases, i, p.batter);
      else
        people[static_cast<size_t>(count++)] = {p.batter, 0, kGone, false};
    }
    for (const int32_t s : p.scored) {
      Person* person = find(s);
      if (!person) {
        add(Rule::ScorerNotOnBase, i, s);
      } else if (person->to == kHome) {
        add(Rule::ScoredTwice, i, s);
      } else {
        person->to = kHome;
      }
    }
    for (int32_t b = 0; b < 3; ++b) {
      const int32_t r = after[static_cast<size_t>(b)];
      if (r < 0) continue;
      Person* person = find(r);
      if (!person) {
        add(Rule::RunnerAppears, i, r);
        if (prevAppearedCount_ < 3) prevAppeared_[static_cast<size_t>(prevAppearedCount_++)] = r;
      } else if (person->to != kGone) {
        add(Rule::TwoBases, i, r);
      } else {
        person->to = b + 1;
      }
    }
    bool toldOrder = false;
    for (int32_t a = 0; a < count && !toldOrder; ++a) {
      const Person& x = people[static_cast<size_t>(a)];
      if (x.to == kGone) continue;
      if (x.from >= 1 && x.to < x.from) {
        add(Rule::RunnerBack, i, x.number);
        toldOrder = true;
        break;
      }
      for (int32_t c = 0; c < count; ++c) {
        const Person& y = people[static_cast<size_t>(c)];
        if (y.to == kGone || y.from <= x.from) continue;
        if (x.to > y.to) {
          add(Rule::RunnerPasses, i, x.number, y.number);
          toldOrder = true;
          break;
        }
      }
    }

    int32_t gone = 0;
    for (int32_t k = 0; k < count; ++k) {
      const Person& person = people[static_cast<size_t>(k)];
      if (person.to != kGone) continue;
      if (prevGoneCount_ < 4) prevGone_[static_cast<size_t>(prevGoneCount_++)] = person.number;
      if (!person.inserted) ++gone;
    }

    const int32_t carried = debt_;
    const int32_t carriedFrom = debtPlay_;
    debt_ = 0;
    debtPlay_ = kNone;
    int32_t scorers = 0;
    for (int32_t k = 0; k < count; ++k) scorers += people[static_cast<size_t>(k)].to == kHome;
    // Once the third out is made the runners after the play say nothing: the
    // men neither out nor home were left on base.
    const bool closes = p.outs == 3;
    lastLob_ = closes ? std::max(0, count - scorers - made + carried) : occupied(after);
    if (!outsKnown || made < 0) return;
    const int32_t least = leastOutsOfResult(p.kind, p.result);
    const int32_t most = std::max(outsOfResult(p.kind, p.result), gone + carried);
    if (made < least) add(Rule::OutsShort, i, outsOfResult(p.kind, p.result), made);
    if (made > most) {
      add(Rule::OutsExcess, i, most, made);
      return;
    }
    // Men who left the bases are put out on this play or on the plays right
    // after it: a record may give each runner's out an entry of its own.
    int32_t balance = gone - made;
    int32_t owed = carried;
    bool paid = false;
    if (balance < 0) {
      const int32_t used = std::min(owed, -balance);
      owed -= used;
      balance += used;
      paid = used > 0;
    }
    if (owed > 0 && (!paid || closes)) {
      add(Rule::RunnerVanished, carriedFrom, owed);
      owed = 0;
    }
    if (owed > 0) {
      debt_ = owed;
      debtPlay_ = carriedFrom;
    }
    if (balance > 0 && !closes) {
      if (debt_ == 0) debtPlay_ = i;
      debt_ += balance;
    }
  }

  void reviewPinchRunner(int32_t i, const PlayRecord& p, const Bases& before, const Bases& after) {
    bool changed = false;
    bool sound = p.scored.empty();
    bool named = p.subBatter < 0;  // a record may leave the incoming man to the bases
    for (size_t b = 0; b < 3; ++b) {
      if (before[b] == after[b] || (before[b] < 0 && after[b] < 0)) continue;
      changed = true;
      if (before[b] < 0 || after[b] < 0 || holds(before, after[b])) sound = false;
      named |= after[b] == p.subBatter;
    }
    if (!changed || !sound || !named) {
      add(Rule::PinchRunnerBases, i);
      prevToldRunners_ = true;
    }
  }

  void reviewLineScore() {
    int32_t lastHalf = kNone;
    for (int32_t i = count_ - 1; i >= 0; --i) {
      const PlayRecord& p = game_.plays[static_cast<size_t>(i)];
      if (p.kind >= PlayKind::Batting && p.kind <= PlayKind::BenchSwap) {
        lastHalf = p.halfInning;
        break;
      }
    }
    for (int32_t h = 0; h < kHalfInningSlots; ++h) {
      const size_t s = static_cast<size_t>(h);
      const int32_t runs = game_.halfRuns[s];
      if (runs == runsOfPlays_[s]) {
        if (!hasPlays_[s] && h < lastHalf) addHalf(Rule::HalfWithoutPlay, h, 0);
        continue;
      }
      if (hasPlays_[s])
        add(Rule::HalfRuns, lastOfHalf_[s], runs, runsOfPlays_[s]);
      else
        addHalf(Rule::RunsWithoutPlay, h, runs);
    }
    for (int32_t t = 0; t < 2; ++t) {
      int64_t sum = 0;
      for (int32_t h = t; h < kHalfInningSlots; h += 2)
        sum += game_.halfRuns[static_cast<size_t>(h)];
      const int32_t total = t == 0 ? game_.befTotal : game_.aftTotal;
      if (sum != total) {
        Finding f;
        f.rule = Rule::TeamTotal;
        f.team = t;
        f.values[0] = total;
        f.values[1] = static_cast<int32_t>(sum);
        out_.push_back(f);
      }
    }
  }

  // Every man who came to the plate (and every runner an extra inning put
  // on base) scored, was left on base or was put out.
  void reviewBoxes() {
    for (size_t t = 0; t < 2; ++t) {
      if (faulty_[t]) continue;  // the plays' own findings say where
      const int32_t came = boxAppearances_[t] + boxPlaced_[t];
      const int32_t went = boxRuns_[t] + boxLob_[t] + boxOuts_[t];
      if (came == went) continue;
      Finding f;
      f.rule = Rule::BoxProof;
      f.team = static_cast<int32_t>(t);
      f.values[0] = came;
      f.values[1] = went;
      out_.push_back(f);
    }
  }

  void reviewAppearances(int32_t t) {
    const TeamRecord& tm = team(t);
    const int32_t members = usedMemberCount(tm);
    if (members == 0) return;
    const TeamFacts& facts = facts_[static_cast<size_t>(t)];
    if (facts.encoding == KeyEncoding::None) addMember(Rule::KeysMatchNothing, t, 0, kNone, 0, 0);

    std::array<int32_t, kMaxMembers * kMaxAppearances> keys{};
    size_t keyCount = 0;
    for (int32_t i = 0; i < members; ++i) {
      const MemberRecord& m = tm.members[static_cast<size_t>(i)];
      const int32_t used = usedAppearanceCount(m);
      bool wasIn = false;
      bool left = false;
      bool toldBack = false;
      for (int32_t j = 0; j < used; ++j) {
        const Appearance& e = m.appearances[static_cast<size_t>(j)];
        keys[keyCount++] = e.start;
        if (j > 0 && e.start < m.appearances[static_cast<size_t>(j - 1)].start)
          addMember(Rule::KeysDescend, t, i, e.start, e.start,
                    m.appearances[static_cast<size_t>(j - 1)].start);
        if (inTheGame(e)) {
          if (left && !toldBack && !settings_.reentryAllowed) {
            addMember(Rule::ComesBack, t, i, e.start, e.start, 0);
            toldBack = true;
          }
          wasIn = true;
        } else if (wasIn) {
          left = true;
        }
      }
    }
    if (facts.encoding == KeyEncoding::None) return;
    std::sort(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(keyCount));
    uint32_t positionClashes = 0;
    uint32_t slotClashes = 0;
    uint32_t emptySlots = 0;
    for (size_t k = 0; k < keyCount; ++k) {
      const int32_t key = keys[k];
      if (k > 0 && key == keys[k - 1]) continue;
      if (facts.keyed && key > facts.lastKey) break;
      std::array<int32_t, 10> atPosition;
      std::array<int32_t, 10> inSlot;
      atPosition.fill(kNone);
      inSlot.fill(kNone);
      uint32_t positionNow = 0;
      uint32_t slotNow = 0;
      for (int32_t i = 0; i < members; ++i) {
        const MemberRecord& m = tm.members[static_cast<size_t>(i)];
        if (usedAppearanceCount(m) == 0) continue;
        const Appearance e = appearanceAt(m, appearanceInForce(m, key));
        if (isFieldingPosition(e.position)) {
          const size_t p = static_cast<size_t>(e.position);
          if (atPosition[p] >= 0) {
            positionNow |= 1u << p;
            if (!(positionClashes & (1u << p)))
              addMember(Rule::PositionTwice, t, i, key, e.position, key);
          }
          atPosition[p] = i;
        }
        if (e.order >= 1 && e.order <= 9) {
          const size_t s = static_cast<size_t>(e.order);
          if (inSlot[s] >= 0) {
            slotNow |= 1u << s;
            if (!(slotClashes & (1u << s))) addMember(Rule::SlotTwice, t, i, key, e.order, key);
          }
          inSlot[s] = i;
        }
      }
      positionClashes = positionNow;
      slotClashes = slotNow;
      if (!facts.hasSlots) continue;
      uint32_t emptyNow = 0;
      for (int32_t s = 1; s <= 9; ++s) {
        if (inSlot[static_cast<size_t>(s)] >= 0) continue;
        emptyNow |= 1u << s;
        if (!(emptySlots & (1u << s)))
          addMember(Rule::SlotEmpty, t, leaverOfSlot(tm, s, key), key, s, key);
      }
      emptySlots = emptyNow;
    }
  }

  // The member whose entry at `key` takes him out of slot `slot`, or -1.
  static int32_t leaverOfSlot(const TeamRecord& tm, int32_t slot, int32_t key) {
    for (int32_t i = 0; i < usedMemberCount(tm); ++i) {
      const MemberRecord& m = tm.members[static_cast<size_t>(i)];
      for (int32_t j = 1; j < usedAppearanceCount(m); ++j) {
        if (m.appearances[static_cast<size_t>(j)].start == key &&
            m.appearances[static_cast<size_t>(j - 1)].order == slot)
          return i;
      }
    }
    return kNone;
  }

  void reviewPitchCounts(int32_t t) {
    const TeamRecord& tm = team(t);
    for (int32_t i = 0; i < usedMemberCount(tm); ++i) {
      const int32_t most = mostPitches_[static_cast<size_t>(t)][static_cast<size_t>(i)];
      const int32_t count = tm.members[static_cast<size_t>(i)].pitchCount;
      if (most < 0 && count <= 0) continue;
      if (count != std::max(most, 0))
        addMember(Rule::PitchCount, t, i, kNone, count, std::max(most, 0));
    }
  }

  const GameRecord& game_;
  const ReviewSettings& settings_;
  Findings& out_;
  int32_t count_ = 0;
  std::array<TeamFacts, 2> facts_{};

  // The half-inning being reviewed.
  bool inHalf_ = false;
  int32_t half_ = 0;
  int32_t prev_ = kNone;  // the play before in this half-inning
  int32_t prevOuts_ = 0;
  int32_t prevKind_ = 0;
  Bases prevBefore_{};
  Bases prevAfter_{};
  bool thirdOut_ = false;
  bool toldAfterThird_ = false;
  bool runnersSeen_ = false;
  bool prevToldRunners_ = false;  // the play before was told for its runners
  int32_t debt_ = 0;              // men who left the bases without an out yet
  int32_t debtPlay_ = kNone;
  std::array<int32_t, 4> prevGone_{};
  int32_t prevGoneCount_ = 0;
  std::array<int32_t, 3> prevAppeared_{};
  int32_t prevAppearedCount_ = 0;
  int32_t lastLob_ = 0;
  int32_t badPitcher_ = kNone - 1;
  int32_t toldOutside_ = kNone;

  std::array<int32_t, 2> dueSlot_{1, 1};
  std::array<int32_t, 2> skipped_{kNone, kNone};  // the slot passed over by the last batter
  std::array<int32_t, 2> notPitching_{kNone, kNone};
  std::array<uint32_t, 2> lostTold_{};
  std::array<std::array<int32_t, kMaxMembers>, 2> lastPitches_ = [] {
    std::array<std::array<int32_t, kMaxMembers>, 2> a{};
    for (auto& row : a) row.fill(kNone);
    return a;
  }();
  std::array<std::array<int32_t, kMaxMembers>, 2> mostPitches_ = lastPitches_;

  std::array<bool, kHalfInningSlots> hasPlays_{};
  std::array<int32_t, kHalfInningSlots> lastOfHalf_{};
  std::array<int32_t, kHalfInningSlots> runsOfPlays_{};

  std::array<int32_t, 2> boxAppearances_{};
  std::array<int32_t, 2> boxPlaced_{};
  std::array<int32_t, 2> boxRuns_{};
  std::array<int32_t, 2> boxLob_{};
  std::array<int32_t, 2> boxOuts_{};
  std::array<bool, 2> faulty_{};
};

}  // namespace

void reviewGame(const GameRecord& game, Findings& out, const ReviewSettings& settings) {
  out.clear();
  Reviewer(game, settings, out).run();
}

Findings reviewGame(const GameRecord& game, const ReviewSettings& settings) {
  Findings out;
  reviewGame(game, out, settings);
  return out;
}

int32_t errorCount(const Findings& findings) {
  return static_cast<int32_t>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
    return f.severity() == Severity::Error;
  }));
}

std::string findingText(const Finding& finding, bool japanese) {
  const RuleInfo& info = ruleInfo(finding.rule);
  return fillRuleText(japanese ? info.japanese : info.english, finding.values[0],
                      finding.values[1]);
}

std::string findingPlace(const GameRecord& game, const Finding& finding) {
  if (finding.play >= 0 && finding.play < game.playCount()) {
    const PlayRecord& p = game.plays[static_cast<size_t>(finding.play)];
    std::string within = halfInningName(p.halfInning);
    if (p.battingOrder >= 1 && p.battingOrder <= 9)
      within += (within.empty() ? "" : " ") + std::to_string(p.battingOrder) + "番";
    return "play " + std::to_string(finding.play) + (within.empty() ? "" : " (" + within + ")");
  }
  const std::string teamName = finding.team == 0 ? "先攻" : finding.team == 1 ? "後攻" : "";
  if (finding.member >= 0 && finding.member < kMaxMembers && !teamName.empty()) {
    const TeamRecord& team = finding.team == 0 ? game.teamBef : game.teamAft;
    return teamName + " member " + std::to_string(finding.member) + " (" +
           std::to_string(team.members[static_cast<size_t>(finding.member)].number) + ")";
  }
  if (!teamName.empty()) return teamName;
  return halfInningName(finding.halfInning);
}

}  // namespace nubara
