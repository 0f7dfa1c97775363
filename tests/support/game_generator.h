/*
 * Plays a baseball game forward one step at a time and writes each step as one PlayRecord in a
 * GameRecord. Both entry points run a GameSimulator, which owns the random source, the bases, outs
 * and half-inning, and a Side per team with its current lineup and fielders. A step makes a
 * substitution, a running play or an at-bat; the last two go through finishPlay and then
 * afterPlay, which moves to the next half-inning or ends the game. Players are tracked by roster
 * index and mostly written to plays by uniform number. All draws come from one stream, so adding,
 * removing or reordering a draw changes the rest of that seed's game.
 */
#pragma once

// Deterministic generator of plausible games for the benchmarks: two teams
// of sixteen (nine starters, three relief pitchers, four bench players) with
// out-based appearance keys, and a play list that a scorer could have
// recorded: at-bats of every result with their counts, pitch sequences and
// fielding texts, steals, wild pitches and other running plays, pinch
// hitters and runners, pitching changes, defensive changes and bench swaps,
// with consistent half-innings, outs, runners, scored lists, runs per
// half-inning and pitch counts. The substitutions are recorded in the
// rosters by the play correction's own recording (SwapRoles and
// PlaceAtPosition), as a scorer's corrections would record them. The same
// seed always gives the same game.
//
//   generatedGame(n, seed)  exactly n plays, half-innings cycling 0..35
//   typicalGame(seed)       a nine-inning game (about 90 plays) ending with
//                           the pending entry a recording leaves behind

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "correction/apply_choices.h"
#include "model/codes.h"
#include "model/game_record.h"
#include "text/cp932.h"

namespace nubara::bench {

// splitmix64: small, fast and the same on every platform (unlike the
// standard distributions).
class Random {
 public:
  // Any seed works, zero included, because next() adds its constant to the state before mixing.
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n-1, and n must be positive: zero would divide by zero. The modulo favours low
  // values very slightly, which does not matter for the small ranges used here.
  int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint64_t>(n)); }
  // True for p of the 100 equally likely values 0 to 99, so 0 never succeeds and 100 always does.
  // Either way one draw is used up.
  bool percent(int32_t p) { return below(100) < p; }
  template <typename T, size_t N>
  T pick(const std::array<T, N>& values) {
    return values[static_cast<size_t>(below(static_cast<int32_t>(N)))];
  }

 private:
  uint64_t state_;
};

namespace generator_detail {

// Builds every family and given name pair once, on the first call, and converts it to CP932. The
// 14 family and 12 given names make 168 entries, well above the 16 that makeRoster draws for a
// team.
inline const std::vector<std::string>& playerNames() {
  static const std::vector<std::string> names = [] {
    const char* family[] = {"佐野", "久保", "村瀬", "西岡", "大森", "今井", "早川",
                            "柴田", "杉浦", "野口", "宮坂", "堀内", "永井", "小野寺"};
    const char* given[] = {"太一", "健吾", "翔平", "大和", "拓海", "直人",
                           "亮介", "誠",   "隼",   "蓮",   "悠真", "航"};
    std::vector<std::string> built;
    for (const char* f : family)
      for (const char* g : given) built.push_back(utf8ToCp932(std::string(f) + g));
    return built;
  }();
  return names;
}

inline const std::array<std::string, 2>& teamNames() {
  static const std::array<std::string, 2> names = {utf8ToCp932("湊ｼｰｶﾞﾙｽﾞ"),
                                                   utf8ToCp932("青葉フォレスターズ")};
  return names;
}

// Starters are roster 0..8, and the three ranges must stay adjacent: kFirstBench is also where the
// supply of relievers ends, and kRosterSize where the supply of bench players ends.
constexpr int32_t kStarters = 9;
constexpr int32_t kFirstReliever = 9;  // roster 9..11: relief pitchers
constexpr int32_t kFirstBench = 12;    // roster 12..15: bench players
constexpr int32_t kRosterSize = 16;
constexpr int32_t kHalfInnings = 36;

// Position by batting order, 1st to 9th; the pitcher bats ninth.
constexpr std::array<int32_t, 9> kPositionByOrder = {8, 4, 6, 3, 9, 5, 7, 2, 1};

// One team's state during the simulation. The entries of lineup and atPosition are roster indexes,
// and a substitution has to update both, since slotOf and positionOf search them to find a
// player's current role.
struct Side {
  TeamRecord* team = nullptr;
  std::array<int32_t, 9> lineup{};       // roster index per batting slot
  std::array<int32_t, 10> atPosition{};  // roster index per position 1..9
  // Roster index of the current pitcher. It must equal atPosition[1], so a pitching change sets
  // both.
  int32_t pitcher = 0;
  int32_t pitchLimit = 0;
  // Batting slot due up, counted from 0. It is kept while the other team bats, so the order
  // resumes where it stopped.
  int32_t nextSlot = 0;
  // Next unused reliever and, below it, next unused bench player. They only move forward, so
  // nobody enters the game twice.
  int32_t nextReliever = kFirstReliever;
  int32_t nextBench = kFirstBench;
  int32_t runs = 0;

  MemberRecord& member(int32_t index) { return team->members[static_cast<size_t>(index)]; }
  int32_t number(int32_t index) const { return team->members[static_cast<size_t>(index)].number; }
  int32_t slotOf(int32_t index) const {
    for (int32_t k = 0; k < 9; ++k)
      if (lineup[static_cast<size_t>(k)] == index) return k;
    return -1;
  }
  // Starts at 1 because entry 0 stands for no position. A player who is not in the field gives -1,
  // which callers reject together with the pitcher by testing for position 2 or higher.
  int32_t positionOf(int32_t index) const {
    for (int32_t p = 1; p <= 9; ++p)
      if (atPosition[static_cast<size_t>(p)] == index) return p;
    return -1;
  }
};

class GameSimulator {
 public:
  GameSimulator(uint64_t seed, int32_t maxPlays, bool nineInnings)
      : random_(seed), maxPlays_(maxPlays), nineInnings_(nineInnings) {}

  // Can be called once per simulator, because it moves game_ out at the end. Every step appends
  // exactly one play, so without an early end the loop stops at exactly maxPlays_.
  GameRecord run() {
    GameRecord& game = game_;
    game.gameTime = 1775034000 + static_cast<int32_t>(random_.below(180)) * 86400;  // 2026 spring
    game.gameset = 1;
    // The sides point into game_, so changes made through a Side land directly in the record. Team
    // 0 bats in the even half-innings and team 1, the home team, in the odd ones.
    sides_[0].team = &game.teamBef;
    sides_[1].team = &game.teamAft;
    makeRoster(0);
    makeRoster(1);
    game.plays.reserve(static_cast<size_t>(maxPlays_) + 1);

    while (game.playCount() < maxPlays_ && !over_) step();
    // endGame has already set pendingHalf_ when the game was decided; this covers a run that
    // stopped at the play limit.
    if (!over_) pendingHalf_ = half_ + 1;

    if (nineInnings_) {
      PlayRecord pending;  // the next at-bat the recording leaves open
      // Half-innings end at 35, so a game that used the last one keeps its pending entry there
      // instead of pointing past the end.
      pending.halfInning = pendingHalf_ < kHalfInnings ? pendingHalf_ : kHalfInnings - 1;
      game.plays.push_back(pending);
    }
    for (int32_t h = 0; h < kHalfInnings; ++h) {
      const int32_t runs = halfRuns_[static_cast<size_t>(h)];
      // The totals are summed from the same per-half figures that are stored, so they cannot
      // disagree. When the half-innings have cycled, one entry holds the runs of all its passes.
      game.halfRuns[static_cast<size_t>(h)] = runs;
      (h % 2 == 0 ? game.befTotal : game.aftTotal) += runs;
    }
    for (Side& side : sides_) {
      side.team->curBatter = side.nextSlot;
      side.team->curPitcher = side.pitcher;
    }
    return std::move(game_);
  }

 private:
  void makeRoster(int32_t s) {
    Side& side = sides_[static_cast<size_t>(s)];
    TeamRecord& team = *side.team;
    team.name = teamNames()[static_cast<size_t>(s)];
    team.hasName = true;
    team.memberCount = kRosterSize;
    // Distinct uniform numbers 0..99 and names, shuffled by the seed.
    std::array<int32_t, 100> numbers{};
    for (int32_t i = 0; i < 100; ++i) numbers[static_cast<size_t>(i)] = i;
    const std::vector<std::string>& names = playerNames();
    std::vector<int32_t> nameOrder(names.size());
    for (size_t i = 0; i < nameOrder.size(); ++i) nameOrder[i] = static_cast<int32_t>(i);
    // A partial shuffle: step i swaps in a random entry from position i onward, so the first 16
    // places hold distinct values and the rest need no shuffling. Each team draws separately, so
    // the two teams may share a number or a name.
    for (int32_t i = 0; i < kRosterSize; ++i) {
      std::swap(numbers[static_cast<size_t>(i)],
                numbers[static_cast<size_t>(i + random_.below(100 - i))]);
      std::swap(nameOrder[static_cast<size_t>(i)],
                nameOrder[static_cast<size_t>(
                    i + random_.below(static_cast<int32_t>(names.size()) - i))]);
    }
    for (int32_t i = 0; i < kRosterSize; ++i) {
      MemberRecord& m = team.members[static_cast<size_t>(i)];
      m.number = numbers[static_cast<size_t>(i)];
      m.name = names[static_cast<size_t>(nameOrder[static_cast<size_t>(i)])];
      m.appearanceCount = 0;
    }
    side.atPosition.fill(kNone);
    // The first team lists its starters in batting order; the second lists
    // its pitcher first, so that roster index 0 pitches.
    for (int32_t order = 1; order <= 9; ++order) {
      // For the second team order 1 maps to index 1, order 8 to index 8 and order 9 to index 0, so
      // the pitcher, who bats ninth, is listed first.
      const int32_t index = s == 0 ? order - 1 : order % 9;
      const int32_t position = kPositionByOrder[static_cast<size_t>(order - 1)];
      enter(side, index, position, order);
      side.lineup[static_cast<size_t>(order - 1)] = index;
      side.atPosition[static_cast<size_t>(position)] = index;
    }
    // Relievers and bench players start on the bench, so that a substitution
    // can give them the role of the man they replace.
    for (int32_t index = kStarters; index < kRosterSize; ++index) enter(side, index, kNone, kNone);
    side.pitcher = side.atPosition[1];
    // The starter becomes due for relief after 90 to 114 pitches.
    side.pitchLimit = 90 + random_.below(25);
  }

  // The generator changes a member's role at most once per moment, so that
  // every member's keys rise.
  static bool canChange(const MemberRecord& m, int32_t key) {
    // The count must be above 0 before the last entry is read, and below the maximum so that one
    // more entry fits. The strict comparison refuses a second change at the same moment. Starters
    // enter at key 0, so nobody can be replaced before the first out of the game.
    const int32_t count = m.appearanceCount;
    return count > 0 && count < kMaxAppearances &&
           m.appearances[static_cast<size_t>(count - 1)].start < key;
  }
  // The starting lineup: an entry from the first moment of the game.
  static void enter(Side& side, int32_t index, int32_t position, int32_t order) {
    // Adds one entry with start 0. Bench players get one too, with no position or order, because
    // canChange refuses a member without entries.
    MemberRecord& m = side.member(index);
    m.appearances[static_cast<size_t>(m.appearanceCount++)] = Appearance{0, position, order};
  }
  // Stores a substitution play and records it as the correction dialog
  // does: `incoming` takes the role of `outgoing` from this play on.
  void pushSwap(PlayRecord play, Side& side, int32_t outgoing, int32_t incoming) {
    // The play has to be in the list first, since SwapRoles is given its index, the last one, as
    // the moment of the change.
    game_.plays.push_back(std::move(play));
    SwapRoles(game_, game_.playCount() - 1, *side.team, side.number(outgoing),
              side.number(incoming));
  }

  // Moment of the game as one rising number: half-inning 12 with one out gives 12 * 3 + 1 = 37.
  // Outs are 0 to 2 whenever this is asked, so two half-innings never share a key.
  int32_t key() const { return half_ * 3 + outs_; }
  // After half-inning 35 the count returns to 0 and keys would fall, so later cycles make no
  // substitutions.
  bool substitutionsAllowed() const { return cycle_ == 0; }

  // Fills a play from the state at the moment of the call, with the runners after the play equal
  // to those before. Callers choose whether to call it before or after changing the lineup, and
  // that decides which player the play names. The batter is stored as a uniform number but the
  // pitcher as a roster index.
  PlayRecord basePlay(int32_t kind) {
    Side& bat = batting();
    Side& fld = fielding();
    PlayRecord play;
    play.kind = kind;
    play.halfInning = half_;
    play.outs = outs_;
    play.battingOrder = bat.nextSlot + 1;
    play.batter = bat.number(bat.lineup[static_cast<size_t>(bat.nextSlot)]);
    play.pitcher = fld.pitcher;
    play.pitches = fld.member(fld.pitcher).pitchCount;
    setRunners(play, true);
    setRunners(play, false);
    return play;
  }
  // Translates the roster indexes on the bases to uniform numbers. Empty bases are recognised by a
  // negative value, here and in all the base checks, so kNone has to stay negative.
  void setRunners(PlayRecord& play, bool before) {
    Side& bat = batting();
    int32_t numbers[3];
    for (int32_t b = 0; b < 3; ++b) {
      const int32_t runner = bases_[static_cast<size_t>(b)];
      numbers[b] = runner < 0 ? kNone : bat.number(runner);
    }
    if (before) {
      play.runnerBefore1 = numbers[0];
      play.runnerBefore2 = numbers[1];
      play.runnerBefore3 = numbers[2];
    } else {
      play.runnerAfter1 = numbers[0];
      play.runnerAfter2 = numbers[1];
      play.runnerAfter3 = numbers[2];
    }
  }

  Side& batting() { return sides_[static_cast<size_t>(half_ % 2)]; }
  Side& fielding() { return sides_[static_cast<size_t>(1 - half_ % 2)]; }

  void step() {
    // A substitution returns without afterPlay because it changes neither outs nor score. The flag
    // it set makes the next step a running play or an at-bat.
    if (substitutionsAllowed() && trySubstitution()) return;
    if ((bases_[0] >= 0 || bases_[1] >= 0 || bases_[2] >= 0) && random_.percent(9)) {
      runningPlay();
    } else {
      atBat();
    }
    afterPlay();
  }

  // At most one substitution before each at-bat.
  bool trySubstitution() {
    if (substitutedBeforeAtBat_) return false;
    // Set even when nothing comes of the attempt, so the chances below are drawn once per batter.
    // Running plays do not reset it; the end of an at-bat or of the half-inning does.
    substitutedBeforeAtBat_ = true;
    Side& bat = batting();
    Side& fld = fielding();
    const int32_t t = key();
    // Half-inning 12 is the top of the 7th, as 12 / 2 + 1 = 7. By the same count the 10 used below
    // is the top of the 6th.
    const bool late = half_ >= 12;

    if (fld.member(fld.pitcher).pitchCount >= fld.pitchLimit && fld.nextReliever < kFirstBench) {
      const int32_t old = fld.pitcher;
      const int32_t slot = fld.slotOf(old);
      const int32_t fresh = fld.nextReliever;
      // Checked before anything is changed, so a refused substitution leaves the side as it was
      // and the reliever still available.
      if (slot >= 0 && canChange(fld.member(old), t) && canChange(fld.member(fresh), t)) {
        ++fld.nextReliever;
        fld.lineup[static_cast<size_t>(slot)] = fresh;
        fld.atPosition[1] = fresh;
        fld.pitcher = fresh;
        // The reliever may throw 15 to 44 pitches beyond his present count before he is due for
        // relief himself.
        fld.pitchLimit = fld.member(fresh).pitchCount + 15 + random_.below(30);
        // Made after fld.pitcher is changed, so the play already carries the new pitcher and his
        // pitch count.
        PlayRecord play = basePlay(PlayKind::PitchingChange);
        play.subFielder = fld.number(fresh);
        pushSwap(std::move(play), fld, old, fresh);
        return true;
      }
    }
    if (late && bat.nextBench < kRosterSize && random_.percent(6)) {
      const int32_t slot = bat.nextSlot;
      const int32_t old = bat.lineup[static_cast<size_t>(slot)];
      const int32_t position = bat.positionOf(old);
      const int32_t fresh = bat.nextBench;
      // Position 2 or higher leaves out the pitcher. Replacing him here would leave side.pitcher
      // naming a man who is no longer in the game.
      if (position >= 2 && canChange(bat.member(old), t) && canChange(bat.member(fresh), t)) {
        // Made before the lineup changes, so batter still names the man being replaced while
        // subBatter names the one coming in.
        PlayRecord play = basePlay(PlayKind::PinchHitter);
        ++bat.nextBench;
        bat.lineup[static_cast<size_t>(slot)] = fresh;  // stays in the game at that position
        bat.atPosition[static_cast<size_t>(position)] = fresh;
        play.subBatter = bat.number(fresh);
        pushSwap(std::move(play), bat, old, fresh);
        return true;
      }
    }
    if (late && bat.nextBench < kRosterSize && random_.percent(4)) {
      for (int32_t b = 0; b < 3; ++b) {
        const int32_t old = bases_[static_cast<size_t>(b)];
        if (old < 0) continue;
        const int32_t position = bat.positionOf(old);
        const int32_t slot = bat.slotOf(old);
        const int32_t fresh = bat.nextBench;
        // Only the first occupied base, counted from first, is considered. If that runner cannot
        // be replaced the search ends and no other runner is tried.
        if (position < 2 || slot < 0 || !canChange(bat.member(old), t) ||
            !canChange(bat.member(fresh), t))
          break;
        PlayRecord play = basePlay(PlayKind::PinchRunner);
        ++bat.nextBench;
        bat.lineup[static_cast<size_t>(slot)] = fresh;
        bat.atPosition[static_cast<size_t>(position)] = fresh;
        // The play was made with the old runner on base, so the after side is set again once the
        // new man stands there. The before side keeps the old runner's number.
        bases_[static_cast<size_t>(b)] = fresh;
        setRunners(play, false);
        play.subBatter = bat.number(fresh);
        pushSwap(std::move(play), bat, old, fresh);
        return true;
      }
    }
    if (half_ >= 10 && random_.percent(2)) {
      // Two outfielders trade places.
      const int32_t a = fld.atPosition[7], b = fld.atPosition[9];
      if (canChange(fld.member(a), t) && canChange(fld.member(b), t)) {
        // Only the positions change hands; both men keep their batting slots, so lineup stays as
        // it is.
        fld.atPosition[7] = b;
        fld.atPosition[9] = a;
        PlayRecord play = basePlay(PlayKind::DefensiveChange);
        play.subFielder = fld.number(a);
        game_.plays.push_back(std::move(play));
        // Both moves are recorded at the index of the one play just stored, so they take effect at
        // the same moment.
        const int32_t c = game_.playCount() - 1;
        PlaceAtPosition(game_, c, *fld.team, fld.number(a), 9);
        PlaceAtPosition(game_, c, *fld.team, fld.number(b), 7);
        return true;
      }
    }
    if (half_ >= 10 && fld.nextBench < kRosterSize && random_.percent(2)) {
      // Gives 2 to 9, so the pitcher is never chosen; he is replaced by the pitching change above,
      // which also sets his pitch limit.
      const int32_t position = 2 + random_.below(8);
      const int32_t old = fld.atPosition[static_cast<size_t>(position)];
      const int32_t slot = fld.slotOf(old);
      const int32_t fresh = fld.nextBench;
      if (slot >= 0 && canChange(fld.member(old), t) && canChange(fld.member(fresh), t)) {
        ++fld.nextBench;
        fld.lineup[static_cast<size_t>(slot)] = fresh;
        fld.atPosition[static_cast<size_t>(position)] = fresh;
        PlayRecord play = basePlay(PlayKind::BenchSwap);
        play.subFielder = fld.number(fresh);
        pushSwap(std::move(play), fld, old, fresh);
        return true;
      }
    }
    return false;
  }

  void score(std::vector<int32_t>& scored, int32_t runner) {
    scored.push_back(batting().number(runner));
  }

  // The batter (or runner) reaches first and forces the runners ahead.
  void force(std::vector<int32_t>& scored, int32_t batter) {
    // Runners move only as far as they are pushed. With men on first and third, the one on first
    // goes to second and third stays put; with the bases loaded the man on third scores. The lead
    // runner moves first so that nobody is overwritten.
    if (bases_[0] >= 0) {
      if (bases_[1] >= 0) {
        if (bases_[2] >= 0) score(scored, bases_[2]);
        bases_[2] = bases_[1];
      }
      bases_[1] = bases_[0];
    }
    bases_[0] = batter;
  }

  void runningPlay() {
    Side& fld = fielding();
    PlayRecord play = basePlay(PlayKind::Running);
    std::vector<int32_t> scored;
    // Most running plays happen on a pitch. The pickoff, balk and error branches set this to 0, so
    // they add nothing to the pitcher's count.
    int32_t pitches = 1;
    const bool first = bases_[0] >= 0, second = bases_[1] >= 0, third = bases_[2] >= 0;
    if (first && second && !third && random_.percent(15)) {
      play.result = PlayResult::StealSecond | PlayResult::StealThird;
      bases_[2] = bases_[1];
      bases_[1] = bases_[0];
      bases_[0] = kNone;
    } else if (third && random_.percent(6)) {
      play.result = PlayResult::StealHome;
      score(scored, bases_[2]);
      bases_[2] = kNone;
    } else if (first && !second && random_.percent(60)) {
      if (random_.percent(75)) {
        play.result = PlayResult::StealSecond;
        bases_[1] = bases_[0];
      } else {
        play.result = PlayResult::RunnerOut;
        play.fielder = 6;
        play.fieldingText = "2-6*";
        ++outs_;
      }
      bases_[0] = kNone;
    } else if (second && !third && random_.percent(40)) {
      if (random_.percent(70)) {
        play.result = PlayResult::StealThird;
        bases_[2] = bases_[1];
      } else {
        play.result = PlayResult::RunnerOut;
        play.fielder = 5;
        play.fieldingText = "2-5*";
        ++outs_;
      }
      bases_[1] = kNone;
    } else {
      // The roll splits 100 into pickoff 15, wild pitch 40, passed ball 20, balk 10 and error 15;
      // a roll of 60, for example, is a passed ball.
      const int32_t roll = random_.below(100);
      if (roll < 15) {
        // Picked off at the lead base.
        play.result = PlayResult::RunnerOut;
        const int32_t lead = third ? 2 : (second ? 1 : 0);
        play.fielder = lead == 0 ? 3 : (lead == 1 ? 6 : 5);
        play.fieldingText = "1-" + std::to_string(play.fielder) + "*";
        bases_[static_cast<size_t>(lead)] = kNone;
        pitches = 0;
        ++outs_;
      } else {
        if (roll < 55) {
          play.result = PlayResult::WildPitch;
        } else if (roll < 75) {
          play.result = PlayResult::PassedBall;
          play.fielder = 2;
          play.fieldingText = "2*";
        } else if (roll < 85) {
          play.result = PlayResult::Balk;
          pitches = 0;
        } else {
          play.result = PlayResult::AdvanceOnError;
          play.fielder = 1;
          play.fieldingText = "1*3";
          pitches = 0;
        }
        // Every runner moves up one base, taken from third backward so that each base is empty
        // before the next man arrives.
        if (third) score(scored, bases_[2]);
        bases_[2] = bases_[1];
        bases_[1] = bases_[0];
        bases_[0] = kNone;
      }
    }
    fld.member(fld.pitcher).pitchCount += pitches;
    // basePlay stored the count from before this play, so it is written again with the pitch
    // included.
    play.pitches = fld.member(fld.pitcher).pitchCount;
    finishPlay(play, scored);
  }

  // A pitch sequence of S (strike), B (ball), F (foul with two strikes) and
  // X (ball in play) that gives the count `balls`-`strikes` before `last`.
  std::string sequence(int32_t balls, int32_t strikes, char last) {
    std::string text;
    int32_t b = balls, s = strikes;
    // Spends the strikes and balls in random order until both are used up. With 1 ball, 2 strikes
    // and last 'X' the result can be "SBSFX", which is five pitches.
    while (b > 0 || s > 0) {
      if (s > 0 && (b == 0 || random_.percent(50))) {
        text += 'S';
        --s;
      } else {
        text += 'B';
        --b;
      }
    }
    // Zero to two fouls are added only at two strikes, where a foul leaves the count unchanged. At
    // fewer strikes they would make the text disagree with the recorded count.
    if (strikes == 2)
      for (int32_t f = random_.below(3); f > 0; --f) text += 'F';
    text += last;
    return text;
  }

  int32_t chooseResult() {
    const bool first = bases_[0] >= 0, second = bases_[1] >= 0;
    struct Weight {
      int32_t result;
      int32_t weight;
    };
    // Relative weights, not percentages. Results that need runners or fewer outs get weight 0 when
    // the situation rules them out, and a weight of 0 can never be picked.
    const Weight weights[] = {
        {PlayResult::Out, 350},
        {PlayResult::Strikeout, 210},
        {PlayResult::Single, 140},
        {PlayResult::Walk, 72},
        {PlayResult::Double, 45},
        {PlayResult::HomeRun, 22},
        {PlayResult::HitByPitch, 10},
        {PlayResult::Triple, 5},
        {PlayResult::ReachedOnError, 15},
        {PlayResult::DroppedThirdStrike, 4},
        {PlayResult::BattingInterference, 1},
        {PlayResult::Sacrifice, (first || second) && outs_ < 2 ? 15 : 0},
        {PlayResult::DoublePlay, first && outs_ < 2 ? 25 : 0},
        {PlayResult::FieldersChoice, first && outs_ < 2 ? 15 : 0},
        {PlayResult::TriplePlay, first && second && outs_ == 0 ? 4 : 0},
    };
    int32_t total = 0;
    for (const Weight& w : weights) total += w.weight;
    int32_t roll = random_.below(total);
    // Subtracts weights until the roll falls inside one. With empty bases the total is 874; a roll
    // of 600 leaves 250 after Out and 40 after Strikeout, which is below 140, so it is a Single.
    for (const Weight& w : weights) {
      if (roll < w.weight) return w.result;
      roll -= w.weight;
    }
    return PlayResult::Out;
  }

  void atBat() {
    Side& bat = batting();
    Side& fld = fielding();
    PlayRecord play = basePlay(PlayKind::Batting);
    // The roster index is taken now because nextSlot moves on before the at-bat ends; the bases
    // hold indexes, not numbers.
    const int32_t batter = bat.lineup[static_cast<size_t>(bat.nextSlot)];
    std::vector<int32_t> scored;
    int32_t result = chooseResult();
    if (result == PlayResult::DroppedThirdStrike && bases_[0] >= 0 && outs_ < 2)
      result = PlayResult::Strikeout;  // first base occupied: the batter is out anyway
    play.result = result;
    int32_t outsOnPlay = 0;
    bool rbiCounts = true;
    auto fielded = [&](int32_t position, std::string text) {
      play.fielder = position;
      play.fieldingText = std::move(text);
    };
    const std::string digit[] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

    switch (result) {
      case PlayResult::Single: {
        const int32_t to = random_.pick(std::array<int32_t, 5>{7, 8, 9, 4, 6});
        fielded(to, digit[to]);
        // Runners are moved from third backward, since each base must be read before the man
        // behind is placed on it.
        if (bases_[2] >= 0) score(scored, bases_[2]);
        bases_[2] = kNone;
        if (bases_[1] >= 0) {
          if (random_.percent(60)) {
            score(scored, bases_[1]);
          } else {
            bases_[2] = bases_[1];
          }
          bases_[1] = kNone;
        }
        if (bases_[0] >= 0) {
          // The man from first can take third only if the runner from second did not stop there;
          // otherwise both would stand on one base.
          if (bases_[2] < 0 && random_.percent(25)) {
            bases_[2] = bases_[0];
          } else {
            bases_[1] = bases_[0];
          }
        }
        bases_[0] = batter;
        break;
      }
      case PlayResult::Double: {
        const int32_t to = random_.pick(std::array<int32_t, 3>{7, 8, 9});
        fielded(to, digit[to]);
        if (bases_[2] >= 0) score(scored, bases_[2]);
        if (bases_[1] >= 0) score(scored, bases_[1]);
        bases_[2] = kNone;
        if (bases_[0] >= 0) {
          if (random_.percent(40)) {
            score(scored, bases_[0]);
          } else {
            bases_[2] = bases_[0];
          }
        }
        bases_[1] = batter;
        bases_[0] = kNone;
        break;
      }
      case PlayResult::Triple:
      case PlayResult::HomeRun: {
        const int32_t to = random_.pick(std::array<int32_t, 3>{7, 8, 9});
        if (result == PlayResult::Triple) fielded(to, digit[to]);
        // Scores from third down to first, so the scored list names the lead runner first and, on
        // a home run, the batter last.
        for (int32_t b = 2; b >= 0; --b)
          if (bases_[static_cast<size_t>(b)] >= 0) score(scored, bases_[static_cast<size_t>(b)]);
        bases_ = {kNone, kNone, kNone};
        if (result == PlayResult::HomeRun) {
          score(scored, batter);
        } else {
          bases_[2] = batter;
        }
        break;
      }
      case PlayResult::Walk:
      case PlayResult::HitByPitch:
        force(scored, batter);
        break;
      case PlayResult::BattingInterference:
        fielded(2, "2*");
        force(scored, batter);
        break;
      case PlayResult::Strikeout:
        play.fielder = 2;
        outsOnPlay = 1;
        break;
      case PlayResult::DroppedThirdStrike:
        fielded(2, "2*");
        force(scored, batter);
        rbiCounts = false;
        break;
      case PlayResult::Out: {
        const int32_t to = random_.pick(std::array<int32_t, 8>{1, 3, 4, 5, 6, 7, 8, 9});
        outsOnPlay = 1;
        // Outfielders catch fly balls, recorded with a single digit. Infield outs are throws to
        // first such as "6-3", or just "3" when the first baseman makes the play alone.
        if (to >= 7) {
          fielded(to, digit[to]);
          if (bases_[2] >= 0 && outs_ < 2 && random_.percent(40)) {  // sacrifice fly
            score(scored, bases_[2]);
            bases_[2] = kNone;
          }
        } else {
          fielded(to, to == 3 ? std::string("3") : digit[to] + "-3");
          // On some infield outs the runners on second and third move up one base, while a man on
          // first stays there.
          if (outs_ < 2 && random_.percent(30)) {
            if (bases_[2] >= 0) score(scored, bases_[2]);
            bases_[2] = bases_[1];
            bases_[1] = kNone;
          }
        }
        break;
      }
      case PlayResult::DoublePlay: {
        const bool shortstop = random_.percent(50);
        fielded(shortstop ? 6 : 4, shortstop ? "6-4-3" : "4-6-3");
        bases_[0] = kNone;
        // A runner on second moves up only when third is free. Nobody scores here, so a man on
        // third holds.
        if (bases_[1] >= 0 && bases_[2] < 0) {
          bases_[2] = bases_[1];
          bases_[1] = kNone;
        }
        outsOnPlay = 2;
        rbiCounts = false;
        break;
      }
      case PlayResult::TriplePlay:
        fielded(5, "5-4-3");
        bases_[0] = kNone;
        bases_[1] = kNone;
        outsOnPlay = 3;
        break;
      case PlayResult::Sacrifice: {
        const int32_t to = random_.pick(std::array<int32_t, 3>{1, 3, 5});
        fielded(to, to == 3 ? std::string("3") : digit[to] + "-3");
        if (bases_[2] >= 0) score(scored, bases_[2]);
        bases_[2] = bases_[1];
        bases_[1] = bases_[0];
        bases_[0] = kNone;
        outsOnPlay = 1;
        break;
      }
      case PlayResult::ReachedOnError: {
        const int32_t to = random_.pick(std::array<int32_t, 3>{4, 5, 6});
        fielded(to, digit[to] + "*3");
        force(scored, batter);
        rbiCounts = false;
        break;
      }
      case PlayResult::FieldersChoice: {
        const int32_t to = random_.pick(std::array<int32_t, 3>{4, 5, 6});
        fielded(to, digit[to] + (to == 4 ? "-6" : "-4"));
        bases_[0] = batter;  // the runner from first is out at second
        outsOnPlay = 1;
        rbiCounts = false;
        break;
      }
      default:
        break;
    }

    // Both counts are drawn before the result overrides them, so every at-bat uses the same two
    // draws here. They are the count before the last pitch: a walk has balls set to 3 and ends in
    // 'B', a strikeout has strikes set to 2 and ends in 'S'.
    int32_t balls = random_.below(4), strikes = random_.below(3);
    char last = 'X';
    if (result == PlayResult::Walk) {
      balls = 3;
      last = 'B';
    } else if (result == PlayResult::Strikeout || result == PlayResult::DroppedThirdStrike) {
      strikes = 2;
      last = 'S';
    } else if (result == PlayResult::HitByPitch) {
      last = 'B';
    }
    play.pitchSequence = sequence(balls, strikes, last);
    play.balls = balls;
    play.strikes = strikes;
    // The sequence length is the number of pitches thrown, fouls and last pitch included, so the
    // pitcher's count always matches the text.
    fld.member(fld.pitcher).pitchCount += static_cast<int32_t>(play.pitchSequence.size());
    play.pitches = fld.member(fld.pitcher).pitchCount;

    outs_ += outsOnPlay;
    // Must come before the runs batted in are counted and before finishPlay, as both take the
    // number of runs from the size of this list.
    if (outs_ >= 3) scored.clear();  // no run counts on the third out
    play.rbi = rbiCounts ? static_cast<int32_t>(scored.size()) : 0;
    bat.nextSlot = (bat.nextSlot + 1) % 9;
    substitutedBeforeAtBat_ = false;
    finishPlay(play, scored);
  }

  // Completes and stores a running play or an at-bat; substitutions bypass it. It must run before
  // half_ advances, because the runs are credited through half_ and batting(). A third out empties
  // the bases first, so that play shows no runners afterwards. It empties the caller's scored list
  // by moving it.
  void finishPlay(PlayRecord& play, std::vector<int32_t>& scored) {
    if (outs_ >= 3) {
      outs_ = 3;
      bases_ = {kNone, kNone, kNone};
    }
    play.outs = outs_;
    setRunners(play, false);
    const int32_t runs = static_cast<int32_t>(scored.size());
    halfRuns_[static_cast<size_t>(half_)] += runs;
    batting().runs += runs;
    play.scored = std::move(scored);
    game_.plays.push_back(std::move(play));
  }

  void afterPlay() {
    const int32_t bef = sides_[0].runs, aft = sides_[1].runs;
    // Tested before the outs, since a winning run ends the game at once. Half-inning 17 is the
    // bottom of the 9th, and later odd ones are the bottoms of extra innings.
    if (nineInnings_ && half_ >= 17 && half_ % 2 == 1 && aft > bef) {  // the home team walks off
      endGame();
      return;
    }
    if (outs_ < 3) return;
    if (nineInnings_) {
      // After the top of the 9th, half-inning 16, a home team in front does not bat again. In
      // extra innings this cannot arise, because each one starts tied.
      const bool homeLeadsAfterTop = half_ == 16 && aft > bef;
      const bool decided = half_ >= 17 && half_ % 2 == 1 && aft != bef;
      // A home lead in a bottom half has already returned above, so decided means the visitors
      // won. A game still tied after half-inning 35 ends as a tie.
      if (homeLeadsAfterTop || decided || half_ == kHalfInnings - 1) {
        endGame();
        return;
      }
    }
    half_ += 1;
    // Reached only without the nine-inning rule, which stops at the last half-inning. Counting the
    // cycle here is what switches substitutions off.
    if (half_ == kHalfInnings) {
      half_ = 0;
      ++cycle_;
    }
    outs_ = 0;
    bases_ = {kNone, kNone, kNone};
    substitutedBeforeAtBat_ = false;
  }

  void endGame() {
    over_ = true;
    // If the home team leads after half-inning 16, the pending entry goes to 17, the half that is
    // not played.
    pendingHalf_ = half_ + 1;
  }

  Random random_;
  int32_t maxPlays_;
  bool nineInnings_;
  // Their team pointers refer to this object's own game_, so a copy of a running simulator would
  // keep writing to the original's record.
  std::array<Side, 2> sides_{};
  GameRecord game_;  // built here, so that the recording sees the plays so far
  std::array<int32_t, kHalfInnings> halfRuns_{};
  std::array<int32_t, 3> bases_ = {kNone, kNone, kNone};  // roster indexes of the batting team
  int32_t half_ = 0;
  int32_t outs_ = 0;
  int32_t cycle_ = 0;
  bool substitutedBeforeAtBat_ = false;
  bool over_ = false;
  int32_t pendingHalf_ = 0;
};

}  // namespace generator_detail

// A game of exactly `playCount` plays (0 to 100,000 and beyond): innings
// are played on and the half-innings cycle through 0..35. Substitutions
// happen in the first 36 half-innings only, so that appearance keys rise.
inline GameRecord generatedGame(int32_t playCount, uint64_t seed = 1) {
  // Without the nine-inning rule nothing ends the game early and no pending entry is added, so the
  // count is exact. A negative count is treated as 0 and gives rosters with no plays.
  return generator_detail::GameSimulator(seed, playCount < 0 ? 0 : playCount, false).run();
}

// A typical nine-inning game (extra innings when tied, the bottom of the
// 9th skipped when the home team leads), about 90 plays, followed by the
// pending entry of kind 0 in the half-inning after the last one.
inline GameRecord typicalGame(uint64_t seed) {
  // The 1000 is only an upper limit on plays; the game normally ends by its own rules long before
  // it.
  return generator_detail::GameSimulator(seed, 1000, true).run();
}

}  // namespace nubara::bench
