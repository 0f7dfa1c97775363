#include "box/box_score.h"

#include <algorithm>
#include <span>
#include <utility>

#include "box/decisions.h"
#include "box/plate_texts.h"
#include "model/codes.h"

namespace nubara::box {
namespace {

using R = PlayResult;

// A runner's place in one rebuilt inning.
constexpr int8_t kAbsent = -1;      // not on base there: he would have been out
constexpr int8_t kOut = 0;          // put out there
constexpr int8_t kScoredEarly = 4;  // crossed the plate before the third out
constexpr int8_t kScoredLate = 5;   // crossed it after the third out

// A hit, as the statistics engine counts one (an unset result too).
bool isHitResult(int32_t result) { return result < 16; }

int32_t hitBases(int32_t result) {
  switch (result) {
    case R::Double:
      return 2;
    case R::Triple:
      return 3;
    case R::HomeRun:
      return 4;
    default:
      return 1;
  }
}

// The results after which a batter on base got there by the fielders'
// choice of another out (or of none): he takes the place of a runner put
// out on the play.
bool reachesByChoice(int32_t result) {
  return result == R::Out || result == R::FieldersChoice || result == R::Sacrifice ||
         result == R::DoublePlay || result == R::TriplePlay;
}

// The outs the statistics engine counts for a pitcher on an entry.
int32_t pitcherOuts(const PlayRecord& play) {
  if (play.kind == PlayKind::Batting) {
    switch (play.result) {
      case R::Strikeout:
      case R::Sacrifice:
      case R::Out:
        return 1;
      case R::DoublePlay:
        return 2;
      case R::TriplePlay:
        return 3;
      default:
        return 0;
    }
  }
  return play.kind == PlayKind::Running && play.result == R::RunnerOut ? 1 : 0;
}

bool movesNobody(const PlayRecord& play) {
  return play.runnerBefore1 == play.runnerAfter1 && play.runnerBefore2 == play.runnerAfter2 &&
         play.runnerBefore3 == play.runnerAfter3 && play.scored.empty();
}

std::array<int32_t, 4> runnersBefore(const PlayRecord& play) {
  return {kNone, play.runnerBefore1, play.runnerBefore2, play.runnerBefore3};
}
std::array<int32_t, 4> runnersAfter(const PlayRecord& play) {
  return {kNone, play.runnerAfter1, play.runnerAfter2, play.runnerAfter3};
}

// Whether an entry tells of an error, a passed ball or an interference:
// the advances on its play are then not all the runners' own.
bool taints(const PlayRecord& play) {
  if (play.kind == PlayKind::Batting)
    return play.result == R::ReachedOnError || play.result == R::BattingInterference;
  return play.result == R::AdvanceOnError || play.result == R::PassedBall ||
         play.result == R::BattingInterference;
}

// An entry that changes nothing: the file's closing entry after the last play.
bool isEmptyRunning(const PlayRecord& play) {
  return play.kind == PlayKind::Running && play.result == 0 && movesNobody(play) &&
         play.runnerBefore1 < 0 && play.runnerBefore2 < 0 && play.runnerBefore3 < 0;
}

// One of the innings rebuilt without the errors: from the start of the
// half-inning for the team and its first pitcher, or from a reliever's
// entry with the bases and outs he found.
struct World {
  int32_t pitcher = kNone;  // whose earned runs it decides
  int32_t outs = 0;
  std::vector<int8_t> place;  // by runner id

  // Places past the runners met so far are absent; the list grows by
  // doubling, so that a new runner seldom costs a resize.
  int8_t& at(size_t runner) {
    if (place.size() <= runner) [[unlikely]]
      place.resize(std::max(runner + 1, 2 * place.size()), kAbsent);
    return place[runner];
  }
  int8_t get(size_t runner) const { return runner < place.size() ? place[runner] : kAbsent; }
  bool closed() const { return outs >= 3; }
};

struct Runner {
  int32_t number = kNone;
  int32_t pitcher = kNone;  // the fielding team's roster index charged with him
};

struct RunCharge {
  size_t runner = 0;
  int32_t pitcher = kNone;
};

// The entries that belong to one play: the main entry, and the entries
// without any movement that only tell what else happened on it (a passed
// ball before a walk, the error after a hit).
struct Group {
  int32_t main = 0;
  int32_t first = 0;  // first entry of the group
  int32_t last = 0;   // last entry of the group
};

// What one box score needs while it is worked out, kept per thread from
// game to game: a batch works out thousands, and the memory of the C
// library is shared by several threads.
struct Scratch {
  std::vector<Group> groups;
  std::vector<Runner> runners;
  std::vector<World> worldPool;
  std::vector<RunCharge> charges;
  GameCourse course;
};

// Clears `team` keeping the memory of its lists; its batter lines stay for
// buildBatterLines to fill again.
void resetTeam(TeamBox& team) {
  std::vector<BatterLine> batters = std::move(team.batters);
  std::vector<PitcherLine> pitchers = std::move(team.pitchers);
  std::vector<int32_t> innings = std::move(team.inningRuns);
  team = TeamBox{};
  pitchers.clear();
  innings.clear();
  team.batters = std::move(batters);
  team.pitchers = std::move(pitchers);
  team.inningRuns = std::move(innings);
}

void resetBox(BoxScore& box, RuleSet rules) {
  for (TeamBox& team : box.teams) resetTeam(team);
  box.rules = rules;
  box.innings = 0;
  box.win = box.loss = box.save = Decision{};
  for (auto* list : {&box.stolenBases, &box.caughtStealing, &box.errors, &box.wildPitches,
                     &box.passedBalls, &box.balks})
    list->clear();
  box.holds.clear();
  box.homeRuns.clear();
}

class Builder {
 public:
  Builder(const GameRecord& game, RuleSet rules, BoxScore& box, Scratch& scratch)
      : game_(game),
        box_(box),
        course_(scratch.course),
        groups_(scratch.groups),
        runners_(scratch.runners),
        worldPool_(scratch.worldPool),
        charges_(scratch.charges) {
    resetBox(box_, rules);
    course_.stints.clear();
    course_.runs.clear();
    course_.finalScore = {};
    course_.fieldingOuts = {};
    runners_.clear();
    charges_.clear();
  }

  void build();

 private:
  const TeamRecord& team(int32_t t) const { return t == 0 ? game_.teamBef : game_.teamAft; }
  // The lowest roster index with `number`, as indexOfNumber() gives it:
  // through a table for the numbers below 256, which plays name all the time.
  int32_t memberOf(int32_t t, int32_t number) const {
    if (static_cast<uint32_t>(number) < kTabledNumbers)
      return numbered_[static_cast<size_t>(t)][static_cast<size_t>(number)];
    return indexOfNumber(team(t), number);
  }
  void tableNumbers() {
    for (int32_t t = 0; t < 2; ++t) {
      std::array<int8_t, kTabledNumbers>& table = numbered_[static_cast<size_t>(t)];
      table.fill(kNone);
      const TeamRecord& side = team(t);
      for (int32_t m = usedMemberCount(side) - 1; m >= 0; --m) {
        const int32_t number = side.members[static_cast<size_t>(m)].number;
        if (static_cast<uint32_t>(number) < kTabledNumbers)
          table[static_cast<size_t>(number)] = static_cast<int8_t>(m);
      }
    }
  }
  static constexpr uint32_t kTabledNumbers = 256;
  bool validPitcher(int32_t t, int32_t index) const {
    return index >= 0 && index < memberCount_[static_cast<size_t>(t)];
  }

  void groupPlays();
  void startHalf(int32_t halfInning);
  void endHalf();
  void applySubstitution(const PlayRecord& play, int32_t index);
  void applyGroup(const Group& group);
  World& worldOf(int32_t pitcher);
  // The line of pitcher `member` of team `t`, made at his first play, or
  // null for an index that names nobody; his stint reaches `playIndex`.
  PitcherLine* pitcherLine(int32_t t, int32_t member, int32_t playIndex) {
    if (!validPitcher(t, member)) return nullptr;
    const int32_t stint = stintOf_[static_cast<size_t>(t)][static_cast<size_t>(member)];
    if (stint < 0) [[unlikely]]
      return newPitcherLine(t, member, playIndex);
    Stint& s = course_.stints[static_cast<size_t>(stint)];
    s.lastPlay = std::max(s.lastPlay, playIndex);
    return &box_.teams[static_cast<size_t>(t)].pitchers[static_cast<size_t>(s.line)];
  }
  PitcherLine* newPitcherLine(int32_t t, int32_t member, int32_t playIndex);
  BatterLine* batterLine(int32_t t, int32_t member);
  int32_t fielderAt(int32_t t, int32_t position, const PlayRecord& play, int32_t index) const;
  void noteError(int32_t fieldingTeam, const PlayRecord& play, int32_t index);
  void chargeRun(size_t runner, int32_t scoringTeam, int32_t playIndex);
  void buildBatterLines(int32_t t);
  void buildLineScore();

  const GameRecord& game_;
  BoxScore& box_;
  GameCourse& course_;
  std::vector<Group>& groups_;

  // The half-inning being replayed.
  int32_t half_ = kNone;
  int32_t batting_ = 0;
  int32_t fielding_ = 1;
  int32_t outs_ = 0;
  std::vector<Runner>& runners_;    // by id, this half-inning
  std::array<int32_t, 4> bases_{};  // runner id on 1..3, -1 empty
  // The rebuilt innings of this half, [0] from its start: the first
  // worldCount_ of a pool that keeps its memory from half to half.
  std::vector<World>& worldPool_;
  size_t worldCount_ = 0;
  std::span<World> worlds() { return {worldPool_.data(), worldCount_}; }
  std::vector<RunCharge>& charges_;  // runs of this half, in order

  // Each team's roster entries in use, usedMemberCount().
  std::array<int32_t, 2> memberCount_{usedMemberCount(game_.teamBef),
                                      usedMemberCount(game_.teamAft)};
  std::array<int32_t, 2> score_{};
  std::array<int32_t, 2> currentPitcher_{kNone, kNone};
  // Per team, the stint index of each roster member, -1 when he has none.
  std::array<std::array<int32_t, kMaxMembers>, 2> stintOf_{};
  std::array<std::array<int32_t, kMaxMembers>, 2> batterOf_{};
  // A pitching change in the middle of a turn at bat: the pitcher who left,
  // the count he left and the batter.
  struct MidCount {
    int32_t pitcher = kNone;
    int32_t balls = 0;
    int32_t strikes = 0;
    int32_t batter = kNone;
  } midCount_;
  // A pinch hitter sent up on two strikes: the batter he replaced.
  struct TwoStrikes {
    int32_t replaced = kNone;
    int32_t hitter = kNone;
  } twoStrikes_;
  std::array<std::array<int32_t, kMaxMembers>, 2> homeRunsOf_{};
  std::array<std::array<int8_t, kTabledNumbers>, 2> numbered_;
};

void Builder::groupPlays() {
  const std::vector<PlayRecord>& plays = game_.plays;
  const int32_t count = game_.playCount();
  std::vector<Group>& groups = groups_;
  groups.clear();
  int32_t i = 0;
  while (i < count) {
    const PlayRecord& play = plays[static_cast<size_t>(i)];
    if (play.kind != PlayKind::Batting && play.kind != PlayKind::Running) {
      groups.push_back({i, i, i});
      ++i;
      continue;
    }
    // Entries without movement before a batting entry of the same batter
    // (a steal, wild pitch or passed ball on the pitch that ended the turn)
    // belong to it.
    int32_t main = i;
    if (play.kind == PlayKind::Running && movesNobody(play) && play.result != R::AdvanceOnError &&
        play.result != R::RunnerOut) {
      int32_t j = i;
      while (j < count) {
        const PlayRecord& next = plays[static_cast<size_t>(j)];
        if (next.kind != PlayKind::Running || !movesNobody(next) ||
            next.halfInning != play.halfInning || next.batter != play.batter)
          break;
        ++j;
      }
      if (j < count) {
        const PlayRecord& next = plays[static_cast<size_t>(j)];
        if (next.kind == PlayKind::Batting && next.halfInning == play.halfInning &&
            next.batter == play.batter && runnersBefore(next) == runnersBefore(play))
          main = j;
      }
    }
    int32_t last = main;
    const PlayRecord& mainPlay = plays[static_cast<size_t>(main)];
    // Entries without movement after it, of the same batter and bases,
    // tell the errors and the outs that came with it.
    while (last + 1 < count) {
      const PlayRecord& next = plays[static_cast<size_t>(last + 1)];
      if (next.kind != PlayKind::Running || !movesNobody(next) ||
          next.halfInning != mainPlay.halfInning || next.batter != mainPlay.batter ||
          runnersBefore(next) != runnersAfter(mainPlay))
        break;
      if (next.result != R::AdvanceOnError && next.result != R::RunnerOut) break;
      ++last;
    }
    groups.push_back({main, i, last});
    i = last + 1;
  }
}

void Builder::startHalf(int32_t halfInning) {
  half_ = halfInning;
  batting_ = isTopHalf(halfInning) ? 0 : 1;
  fielding_ = 1 - batting_;
  outs_ = 0;
  runners_.clear();
  bases_ = {kNone, kNone, kNone, kNone};
  worldCount_ = 0;
  charges_.clear();
}

World& Builder::worldOf(int32_t pitcher) {
  for (World& world : worlds())
    if (world.pitcher == pitcher) return world;
  // A pitcher new to this half-inning gets the bases and outs he found; the
  // first one's inning is also the team's.
  if (worldCount_ == worldPool_.size()) worldPool_.emplace_back();
  World& world = worldPool_[worldCount_++];
  world.pitcher = pitcher;
  world.outs = outs_;
  world.place.assign(std::max<size_t>(16, runners_.size()), kAbsent);
  for (int32_t base = 1; base <= 3; ++base)
    if (bases_[static_cast<size_t>(base)] >= 0)
      world.at(static_cast<size_t>(bases_[static_cast<size_t>(base)])) = static_cast<int8_t>(base);
  return world;
}

void Builder::endHalf() {
  if (half_ < 0) return;
  int32_t left = 0;
  for (int32_t base = 1; base <= 3; ++base) left += bases_[static_cast<size_t>(base)] >= 0;
  box_.teams[static_cast<size_t>(batting_)].leftOnBase += left;
  TeamBox& field = box_.teams[static_cast<size_t>(fielding_)];
  const World* teamWorld = worldCount_ == 0 ? nullptr : &worldPool_.front();
  for (const RunCharge& charge : charges_) {
    if (teamWorld && teamWorld->get(charge.runner) == kScoredEarly) field.earnedRuns += 1;
    if (charge.pitcher < 0) continue;
    const World* own = nullptr;
    for (const World& world : worlds())
      if (world.pitcher == charge.pitcher) own = &world;
    const int32_t stint =
        stintOf_[static_cast<size_t>(fielding_)][static_cast<size_t>(charge.pitcher)];
    if (stint < 0) continue;
    PitcherLine& line =
        field.pitchers[static_cast<size_t>(course_.stints[static_cast<size_t>(stint)].line)];
    if (own && own->get(charge.runner) == kScoredEarly) {
      line.earnedRuns += 1;
      field.pitchersEarnedRuns += 1;
    }
  }
  half_ = kNone;
}

PitcherLine* Builder::newPitcherLine(int32_t t, int32_t member, int32_t playIndex) {
  TeamBox& side = box_.teams[static_cast<size_t>(t)];
  PitcherLine line;
  line.member = member;
  line.started = side.pitchers.empty();
  line.pitches = team(t).members[static_cast<size_t>(member)].pitchCount;
  side.pitchers.push_back(line);
  Stint s;
  s.team = t;
  s.member = member;
  s.line = static_cast<int32_t>(side.pitchers.size()) - 1;
  s.firstPlay = playIndex;
  s.lastPlay = playIndex;
  s.leadAtEntry = score_[static_cast<size_t>(t)] - score_[static_cast<size_t>(1 - t)];
  for (int32_t base = 1; base <= 3; ++base)
    s.runnersAtEntry += t == fielding_ && bases_[static_cast<size_t>(base)] >= 0;
  course_.stints.push_back(s);
  stintOf_[static_cast<size_t>(t)][static_cast<size_t>(member)] =
      static_cast<int32_t>(course_.stints.size()) - 1;
  return &side.pitchers.back();
}

BatterLine* Builder::batterLine(int32_t t, int32_t member) {
  if (member < 0 || member >= memberCount_[static_cast<size_t>(t)]) return nullptr;
  const int32_t at = batterOf_[static_cast<size_t>(t)][static_cast<size_t>(member)];
  if (at < 0) return nullptr;
  return &box_.teams[static_cast<size_t>(t)].batters[static_cast<size_t>(at)];
}

int32_t Builder::fielderAt(int32_t t, int32_t position, const PlayRecord& play,
                           int32_t index) const {
  if (!isFieldingPosition(position)) return kNone;
  const TeamRecord& side = team(t);
  const KeyEncoding encoding = keyEncoding(side);
  const int32_t key = encoding == KeyEncoding::PlayBased ? kPlayKeyBase + index
                                                         : outBasedKey(play.halfInning, outs_);
  const int32_t count = usedMemberCount(side);
  if (encoding != KeyEncoding::None) {
    for (int32_t m = 0; m < count; ++m) {
      const MemberRecord& member = side.members[static_cast<size_t>(m)];
      if (usedAppearanceCount(member) == 0) continue;
      if (appearanceAt(member, appearanceInForce(member, key)).position == position) return m;
    }
  }
  for (int32_t m = 0; m < count; ++m)
    if (side.members[static_cast<size_t>(m)].appearances[0].position == position) return m;
  return kNone;
}

void Builder::noteError(int32_t t, const PlayRecord& play, int32_t index) {
  const int32_t member = fielderAt(t, play.fielder, play, index);
  box_.teams[static_cast<size_t>(t)].errors += 1;
  if (member < 0) return;
  box_.errors.push_back({t, member, play.halfInning});
  if (BatterLine* line = batterLine(t, member)) line->errors += 1;
}

void Builder::chargeRun(size_t runner, int32_t scoringTeam, int32_t playIndex) {
  const int32_t pitcher = runner < runners_.size() ? runners_[runner].pitcher : kNone;
  charges_.push_back({runner, pitcher});
  score_[static_cast<size_t>(scoringTeam)] += 1;
  TeamBox& side = box_.teams[static_cast<size_t>(scoringTeam)];
  side.runs += 1;
  const size_t inning = static_cast<size_t>(half_ / 2);
  if (side.inningRuns.size() <= inning) side.inningRuns.resize(inning + 1, 0);
  side.inningRuns[inning] += 1;
  if (runner < runners_.size()) {
    if (BatterLine* line = batterLine(scoringTeam, memberOf(scoringTeam, runners_[runner].number)))
      line->runs += 1;
  }
  if (pitcher >= 0) {
    const int32_t stint = stintOf_[static_cast<size_t>(fielding_)][static_cast<size_t>(pitcher)];
    if (stint >= 0)
      box_.teams[static_cast<size_t>(fielding_)]
          .pitchers[static_cast<size_t>(course_.stints[static_cast<size_t>(stint)].line)]
          .runs += 1;
  }
  course_.runs.push_back(
      {playIndex, scoringTeam, score_, pitcher, currentPitcher_[static_cast<size_t>(scoringTeam)]});
}

void Builder::applySubstitution(const PlayRecord& play, int32_t index) {
  if (play.kind == PlayKind::PinchRunner) {
    // The runner keeps his place in every count; only his number changes.
    const std::array<int32_t, 4> before = runnersBefore(play);
    const std::array<int32_t, 4> after = runnersAfter(play);
    for (size_t base = 1; base <= 3; ++base) {
      const int32_t id = bases_[base];
      if (id >= 0 && before[base] != after[base] && after[base] >= 0 &&
          runners_[static_cast<size_t>(id)].number == before[base])
        runners_[static_cast<size_t>(id)].number = after[base];
    }
  } else if (play.kind == PlayKind::PinchHitter) {
    if (play.strikes == 2 && play.subBatter >= 0) twoStrikes_ = {play.batter, play.subBatter};
  } else if (play.kind == PlayKind::PitchingChange) {
    if (play.balls > 0 || play.strikes > 0)
      midCount_ = {currentPitcher_[static_cast<size_t>(fielding_)], play.balls, play.strikes,
                   play.batter};
    else
      midCount_ = {};
    // A pitcher who comes in is on record from here, even before a pitch.
    const int32_t incoming = memberOf(fielding_, play.subFielder);
    if (incoming >= 0 && incoming < kMaxMembers) pitcherLine(fielding_, incoming, index);
  }
}

void Builder::applyGroup(const Group& group) {
  const std::vector<PlayRecord>& plays = game_.plays;
  const PlayRecord& main = plays[static_cast<size_t>(group.main)];
  const int32_t pitcherIndex = validPitcher(fielding_, main.pitcher) ? main.pitcher : kNone;
  TeamBox& bat = box_.teams[static_cast<size_t>(batting_)];
  TeamBox& field = box_.teams[static_cast<size_t>(fielding_)];
  const bool batting = main.kind == PlayKind::Batting;

  // The pitcher charged with this batter: a walk on a count the previous
  // pitcher left is his.
  int32_t responsible = pitcherIndex;
  if (batting && main.result == R::Walk && midCount_.pitcher >= 0 &&
      midCount_.batter == main.batter && midCount_.balls > midCount_.strikes &&
      midCount_.balls >= 2)
    responsible = midCount_.pitcher;
  if (batting) midCount_ = {};

  if (pitcherIndex >= 0) {
    pitcherLine(fielding_, pitcherIndex, group.main);
    currentPitcher_[static_cast<size_t>(fielding_)] = pitcherIndex;
  }
  if (responsible >= 0 && responsible != pitcherIndex)
    pitcherLine(fielding_, responsible, group.main);
  // Every pitcher in this half-inning has his rebuilt inning from the moment
  // he came in, made before the play changes anything; a runner
  // new to the bases is on base in none of them.
  if (pitcherIndex >= 0) worldOf(pitcherIndex);
  if (worldCount_ == 0) worldOf(kNone);

  // The bases as the file gives them before the play: a runner the replay
  // does not know (the runner an extra inning starts with) is charged to
  // the pitcher, and is on base in no rebuilt inning.
  const std::array<int32_t, 4> before = runnersBefore(main);
  const std::array<int32_t, 4> after = runnersAfter(main);
  std::array<int32_t, 4> onBase{kNone, kNone, kNone, kNone};
  for (size_t base = 1; base <= 3; ++base) {
    if (before[base] < 0) continue;
    int32_t found = kNone;
    for (size_t b = 1; b <= 3; ++b)
      if (bases_[b] >= 0 && runners_[static_cast<size_t>(bases_[b])].number == before[base])
        found = bases_[b];
    if (found < 0) {
      runners_.push_back({before[base], pitcherIndex});
      found = static_cast<int32_t>(runners_.size()) - 1;
    }
    onBase[base] = found;
  }
  for (size_t b = 1; b <= 3; ++b) {
    const int32_t id = bases_[b];
    if (id >= 0 && std::find(onBase.begin() + 1, onBase.end(), id) == onBase.end())
      for (World& world : worlds()) world.at(static_cast<size_t>(id)) = kAbsent;
  }
  bases_ = onBase;

  // What came with the play.
  bool tainted = taints(main);
  bool wildPitchToo = false;
  for (int32_t k = group.first; k <= group.last; ++k) {
    const PlayRecord& entry = plays[static_cast<size_t>(k)];
    if (k != group.main) tainted = tainted || taints(entry);
    if (entry.result == R::WildPitch) wildPitchToo = true;
  }

  // Where each runner and the batter went.
  auto destination = [&](int32_t number) {
    if (number < 0) return kNone;
    if (std::find(main.scored.begin(), main.scored.end(), number) != main.scored.end()) return 4;
    for (int32_t b = 1; b <= 3; ++b)
      if (after[static_cast<size_t>(b)] == number) return b;
    return 0;
  };
  std::array<int32_t, 4> to{kNone, kNone, kNone, kNone};
  for (size_t base = 1; base <= 3; ++base)
    if (onBase[base] >= 0) to[base] = destination(before[base]);
  size_t batterId = 0;
  int32_t batterTo = kNone;
  const int32_t batterMember = batting ? memberOf(batting_, main.batter) : kNone;
  if (batting) {
    batterTo = destination(main.batter);
    runners_.push_back({main.batter, responsible});
    batterId = runners_.size() - 1;
    // A batter who reached when a runner was put out takes that runner's
    // place in the count of the pitcher who put the runner on.
    if (batterTo >= 1 && reachesByChoice(main.result)) {
      for (size_t base = 3; base >= 1; --base) {
        if (onBase[base] >= 0 && to[base] == 0) {
          const int32_t owner = runners_[static_cast<size_t>(onBase[base])].pitcher;
          if (owner != responsible) runners_[batterId].pitcher = owner;
          break;
        }
      }
    }
  }

  // The runs the batter is credited with driving in came without the
  // error: the first runners over the plate, as many as his runs batted in.
  int32_t rbiRunners = batting && main.rbi > 0 ? main.rbi - (batterTo == 4 ? 1 : 0) : 0;
  std::array<bool, 4> drivenIn{};
  for (const int32_t number : main.scored) {
    for (size_t base = 3; base >= 1 && rbiRunners > 0; --base) {
      if (before[base] == number && !drivenIn[base]) {
        drivenIn[base] = true;
        --rbiRunners;
        break;
      }
    }
  }

  // The least advance the play gives every runner: the bases of a hit, one
  // on a wild pitch or a balk, one for the runners a sacrifice moves.
  int32_t floor = 0;
  if (batting && isHitResult(main.result)) floor = hitBases(main.result);
  if (batting && main.result == R::Sacrifice && tainted) floor = 1;
  if (!batting && (main.result == R::WildPitch || main.result == R::Balk)) floor = 1;
  if (!batting && tainted && wildPitchToo) floor = 1;

  // Each rebuilt inning follows the play the least way it allows.
  for (World& world : worlds()) {
    if (world.closed()) continue;
    struct Mover {
      size_t id;
      int32_t from;
      int32_t target;
    };
    // A rebuilt inning has at most three runners on base; any more (from
    // data no game has) are left where they stand.
    struct Movers {
      std::array<Mover, 8> items;
      size_t count = 0;
      void push_back(const Mover& mover) {
        if (count < items.size()) items[count++] = mover;
      }
      Mover* begin() { return items.data(); }
      Mover* end() { return items.data() + count; }
      size_t size() const { return count; }
      Mover& operator[](size_t k) { return items[k]; }
    } movers;
    // An insertion sort, which keeps equal movers in their order: as
    // std::sort does for a list this short, without its call.
    auto sortMovers = [&movers](auto before) {
      for (size_t i = 1; i < movers.size(); ++i) {
        const Mover mover = movers[i];
        size_t j = i;
        for (; j > 0 && before(mover, movers[j - 1]); --j) movers[j] = movers[j - 1];
        movers[j] = mover;
      }
    };
    int32_t madeOuts = 0;
    bool absentRunnerOut = false;
    for (size_t base = 3; base >= 1; --base) {
      if (onBase[base] < 0) continue;
      const size_t id = static_cast<size_t>(onBase[base]);
      int8_t& place = world.at(id);
      if (place < 1 || place > 3) {
        if (to[base] == 0) absentRunnerOut = true;
        continue;
      }
      if (to[base] == 0) {
        place = kOut;
        ++madeOuts;
        continue;
      }
      const int32_t advance = std::max(0, to[base] - static_cast<int32_t>(base));
      int32_t target = place;
      if (!tainted) {
        // A runner behind where he stands in fact gets at least what the
        // play gives every runner.
        target = place + (place < static_cast<int32_t>(base) ? std::max(advance, floor) : advance);
      } else if (drivenIn[base]) {
        target = 4;
      } else {
        const bool stole = !batting && ((base == 1 && (main.result & R::StealSecond)) ||
                                        (base == 2 && (main.result & R::StealThird)) ||
                                        (base == 3 && (main.result & R::StealHome)));
        target = place + std::min(advance, stole ? 1 : floor);
      }
      target = std::min(4, target);
      movers.push_back({id, place, target});
    }
    // Runners who crossed the plate in fact but not yet here move as far as
    // the play takes every runner, and further only when forced.
    const size_t known = std::min(world.place.size(), runners_.size());
    for (size_t id = 0; id < known; ++id) {
      const int8_t place = world.place[id];
      if (place < 1 || place > 3) continue;
      if (std::find(onBase.begin() + 1, onBase.end(), static_cast<int32_t>(id)) != onBase.end())
        continue;
      movers.push_back({id, place, std::min(4, place + floor)});
    }
    // No runner passes the one ahead of him.
    sortMovers([](const Mover& a, const Mover& b) { return a.from > b.from; });
    for (size_t k = 1; k < movers.size(); ++k)
      if (movers[k - 1].target <= 3)
        movers[k].target = std::min(movers[k].target, movers[k - 1].target - 1);
    for (Mover& mover : movers) mover.target = std::max(mover.target, mover.from);

    int32_t batterTarget = kNone;
    if (batting) {
      if (batterTo <= 0) {
        batterTarget = 0;
      } else if (!tainted) {
        batterTarget = batterTo;
      } else if (isHitResult(main.result)) {
        batterTarget = std::min(batterTo, hitBases(main.result));
      } else if (main.result == R::Walk || main.result == R::HitByPitch) {
        batterTarget = 1;
      } else if (main.result == R::DroppedThirdStrike && wildPitchToo) {
        batterTarget = 1;
      } else {
        batterTarget = 0;  // the out the error or the passed ball saved
      }
      if (!tainted && (main.result == R::ReachedOnError || main.result == R::BattingInterference ||
                       (main.result == R::DroppedThirdStrike && !wildPitchToo)))
        batterTarget = 0;
      // Put out on the bases in fact, a runner who was not on base here
      // leaves the batter to be the out.
      if (batterTarget > 0 && absentRunnerOut && reachesByChoice(main.result)) batterTarget = 0;
      if (batterTarget == 0) ++madeOuts;
    }
    // A batter who reaches forces the runners ahead of him on.
    if (batterTarget > 0) {
      sortMovers([](const Mover& a, const Mover& b) { return a.target < b.target; });
      int32_t need = batterTarget;
      for (Mover& mover : movers) {
        if (mover.target > need) break;
        mover.target = std::min(4, need + 1);
        need = mover.target;
      }
    }
    world.outs += madeOuts;
    // Runs on the play that makes the third out count unless the batter
    // is that out.
    const int8_t scoredPlace = world.closed() && (batterTarget == 0 || world.outs - madeOuts >= 3)
                                   ? kScoredLate
                                   : kScoredEarly;
    for (const Mover& mover : movers)
      world.at(mover.id) = mover.target >= 4 ? scoredPlace : static_cast<int8_t>(mover.target);
    if (batting) {
      int8_t& place = world.at(batterId);
      place = batterTarget >= 4 ? scoredPlace
                                : (batterTarget > 0 ? static_cast<int8_t>(batterTarget) : kAbsent);
    }
  }

  // The bases in fact, and the runs.
  std::array<int32_t, 4> next{kNone, kNone, kNone, kNone};
  for (size_t base = 1; base <= 3; ++base) {
    if (onBase[base] < 0) continue;
    if (to[base] >= 1 && to[base] <= 3) next[static_cast<size_t>(to[base])] = onBase[base];
  }
  if (batting && batterTo >= 1 && batterTo <= 3)
    next[static_cast<size_t>(batterTo)] = static_cast<int32_t>(batterId);
  for (const int32_t number : main.scored) {
    size_t id = runners_.size();
    for (size_t base = 3; base >= 1; --base)
      if (onBase[base] >= 0 && before[base] == number && to[base] == 4)
        id = static_cast<size_t>(onBase[base]);
    if (id == runners_.size() && batting && number == main.batter) id = batterId;
    if (id == runners_.size()) {
      // A scorer the bases did not hold: charged to the pitcher, unearned.
      runners_.push_back({number, pitcherIndex});
    }
    chargeRun(id, batting_, group.main);
  }
  bases_ = next;

  // The figures.
  int32_t outsAfter = outs_;
  for (int32_t k = group.first; k <= group.last; ++k)
    outsAfter = std::max(outsAfter, plays[static_cast<size_t>(k)].outs);
  if (outsAfter - outs_ >= 3)
    field.triplePlays += 1;
  else if (outsAfter - outs_ == 2)
    field.doublePlays += 1;

  // A sacrifice on which nobody is out (the batter safe on an error) is an
  // out for the statistics engine but none for the official record: the
  // group's outs are its rise in the out count, a sacrifice giving way first.
  int32_t sacrificeOutsOver = -(outsAfter - outs_);
  for (int32_t k = group.first; k <= group.last; ++k)
    sacrificeOutsOver += pitcherOuts(plays[static_cast<size_t>(k)]);
  for (int32_t k = group.first; k <= group.last; ++k) {
    const PlayRecord& entry = plays[static_cast<size_t>(k)];
    const int32_t entryPitcher = validPitcher(fielding_, entry.pitcher) ? entry.pitcher : kNone;
    const int32_t who = k == group.main && batting ? responsible : entryPitcher;
    PitcherLine* pitcher = pitcherLine(fielding_, who, k);
    const int32_t result = entry.result;
    if (pitcher) {
      int32_t outs = pitcherOuts(entry);
      if (sacrificeOutsOver > 0 && entry.kind == PlayKind::Batting && result == R::Sacrifice) {
        outs -= 1;
        sacrificeOutsOver -= 1;
      }
      pitcher->outs += outs;
      // The outs of his latest half-inning, for the "+" of a pitcher who
      // faced batters in it and retired none.
      Stint& s = course_.stints[static_cast<size_t>(
          stintOf_[static_cast<size_t>(fielding_)][static_cast<size_t>(who)])];
      if (entry.kind == PlayKind::Batting && s.lastHalf != half_) {
        s.lastHalf = half_;
        s.outsInLastHalf = 0;
      }
      if (s.lastHalf == half_) s.outsInLastHalf += outs;
    }
    if (entry.kind == PlayKind::Running) {
      if (result == R::WildPitch) {
        if (pitcher) pitcher->wildPitches += 1;
        if (entryPitcher >= 0) box_.wildPitches.push_back({fielding_, entryPitcher, half_});
      } else if (result == R::Balk) {
        if (pitcher) pitcher->balks += 1;
        if (entryPitcher >= 0) box_.balks.push_back({fielding_, entryPitcher, half_});
      } else if (result == R::PassedBall) {
        const int32_t catcher = fielderAt(fielding_, 2, entry, k);
        if (catcher >= 0) box_.passedBalls.push_back({fielding_, catcher, half_});
      } else if (result == R::AdvanceOnError) {
        noteError(fielding_, entry, k);
      }
      const std::array<int32_t, 4> stealers = runnersBefore(entry);
      const int32_t bits[4] = {0, R::StealSecond, R::StealThird, R::StealHome};
      for (size_t base = 1; base <= 3; ++base) {
        if (!(result & bits[base]) || result < 0) continue;
        const int32_t member = memberOf(batting_, stealers[base]);
        bat.stolenBases += 1;
        if (member >= 0) {
          box_.stolenBases.push_back({batting_, member, half_});
          if (BatterLine* line = batterLine(batting_, member)) line->stolenBases += 1;
        }
      }
      // Caught stealing: a runner thrown out by the catcher on a play of
      // his own.
      if (result == R::RunnerOut && k == group.main && !entry.fieldingText.empty() &&
          entry.fieldingText.view()[0] == '2') {
        for (size_t base = 1; base <= 3; ++base) {
          if (onBase[base] < 0 || to[base] != 0) continue;
          const int32_t member = memberOf(batting_, before[base]);
          bat.caughtStealing += 1;
          if (member >= 0) {
            box_.caughtStealing.push_back({batting_, member, half_});
            if (BatterLine* line = batterLine(batting_, member)) line->caughtStealing += 1;
          }
          break;
        }
      }
      continue;
    }
    // The batting entry.
    int32_t hitter = batterMember;
    if (twoStrikes_.hitter >= 0 && twoStrikes_.hitter == entry.batter && result == R::Strikeout) {
      const int32_t replaced = memberOf(batting_, twoStrikes_.replaced);
      if (replaced >= 0) hitter = replaced;
    }
    twoStrikes_ = {};
    BatterLine* line = batterLine(batting_, hitter);
    if (pitcher) pitcher->battersFaced += 1;
    if (line) {
      line->plateAppearances += 1;
      if (result != R::Walk && result != R::HitByPitch && result != R::Sacrifice &&
          result != R::BattingInterference)
        line->atBats += 1;
      if (result != R::DroppedThirdStrike && result != R::ReachedOnError && result != R::DoublePlay)
        line->rbi = static_cast<int32_t>(static_cast<uint32_t>(line->rbi) +
                                         static_cast<uint32_t>(entry.rbi));
      line->results.push_back({half_, plateText(entry)});
    }
    if (result < 16) {
      bat.hits += 1;
      if (pitcher) pitcher->hits += 1;
      if (line) {
        line->hits += 1;
        line->doubles += result == R::Double;
        line->triples += result == R::Triple;
      }
      if (result == R::HomeRun) {
        if (pitcher) pitcher->homeRuns += 1;
        if (line) line->homeRuns += 1;
        if (hitter >= 0) {
          int32_t& count = homeRunsOf_[static_cast<size_t>(batting_)][static_cast<size_t>(hitter)];
          count += 1;
          box_.homeRuns.push_back({batting_, hitter, count, half_,
                                   pitcher ? pitcher->member : kNone, entry.scoredCount()});
        }
      }
    } else if (result == R::Walk) {
      if (pitcher) pitcher->walks += 1;
      if (line) line->walks += 1;
    } else if (result == R::HitByPitch) {
      if (pitcher) pitcher->hitBatsmen += 1;
      if (line) line->hitByPitch += 1;
    } else if (result == R::Strikeout) {
      if (pitcher) pitcher->strikeouts += 1;
      if (line) line->strikeouts += 1;
    } else if (result == R::Sacrifice) {
      const bool fly = entry.fielder >= 7 && entry.fielder <= 9;
      (fly ? bat.sacrificeFlies : bat.sacrificeBunts) += 1;
      if (line) (fly ? line->sacrificeFlies : line->sacrificeBunts) += 1;
    }
    if (result == R::ReachedOnError || result == R::DroppedThirdStrike)
      noteError(fielding_, entry, k);
  }

  outs_ = outsAfter;
}

void Builder::buildBatterLines(int32_t t) {
  const TeamRecord& side = team(t);
  const int32_t count = usedMemberCount(side);
  batterOf_[static_cast<size_t>(t)].fill(kNone);
  TeamBox& box = box_.teams[static_cast<size_t>(t)];
  const int32_t startKey = keyEncoding(side) == KeyEncoding::PlayBased ? kPlayKeyBase : 0;

  // From the plays, in one pass: how each substitute came in (the first
  // pinch-hitter or pinch-runner play that names him) and the slot of his
  // first turn at bat.
  std::array<EntryRole, kMaxMembers> cameAs;
  cameAs.fill(EntryRole::Fielder);
  std::array<bool, kMaxMembers> cameKnown{};
  std::array<int32_t, kMaxMembers> battedIn{};
  for (const PlayRecord& play : game_.plays) {
    if ((isTopHalf(play.halfInning) ? 0 : 1) != t) continue;
    auto slotOf = [&](int32_t number) {
      const int32_t m = memberOf(t, number);
      if (m >= 0 && battedIn[static_cast<size_t>(m)] == 0 && play.battingOrder >= 1 &&
          play.battingOrder <= 9)
        battedIn[static_cast<size_t>(m)] = play.battingOrder;
      return m;
    };
    auto came = [&](int32_t m, EntryRole role) {
      if (m < 0 || cameKnown[static_cast<size_t>(m)]) return;
      cameKnown[static_cast<size_t>(m)] = true;
      cameAs[static_cast<size_t>(m)] = role;
    };
    if (play.kind == PlayKind::Batting) {
      slotOf(play.batter);
    } else if (play.kind == PlayKind::PinchHitter) {
      came(slotOf(play.subBatter), EntryRole::PinchHitter);
    } else if (play.kind == PlayKind::PinchRunner) {
      const std::array<int32_t, 4> before = runnersBefore(play);
      for (const int32_t runner : runnersAfter(play)) {
        if (runner < 0 || std::find(before.begin() + 1, before.end(), runner) != before.end())
          continue;
        came(memberOf(t, runner), EntryRole::PinchRunner);
      }
    }
  }

  struct Entry {
    int32_t order;
    int32_t start;
    int32_t member;
  };
  struct Entries {
    std::array<Entry, kMaxMembers> items;
    size_t count = 0;
    void push_back(const Entry& entry) {
      if (count < items.size()) items[count++] = entry;
    }
    Entry* begin() { return items.data(); }
    Entry* end() { return items.data() + count; }
  } entries;
  for (int32_t m = 0; m < count; ++m) {
    const MemberRecord& member = side.members[static_cast<size_t>(m)];
    const int32_t used = usedAppearanceCount(member);
    bool listed = false;
    for (int32_t e = 0; e < used && !listed; ++e) {
      const Appearance& a = member.appearances[static_cast<size_t>(e)];
      if (a.order >= 1 && a.order <= 9) {
        entries.push_back({a.order, e == 0 ? std::min(a.start, startKey) : a.start, m});
        listed = true;
      }
    }
    // A pinch hitter replaced at once keeps no slot in his entries: the
    // slot he batted in is the play's.
    if (!listed && battedIn[static_cast<size_t>(m)] > 0)
      entries.push_back(
          {battedIn[static_cast<size_t>(m)], used > 0 ? member.appearances[0].start : startKey, m});
  }
  // By slot, then by entry, equal ones in roster order: an insertion sort,
  // which for a roster's two dozen needs none of std::stable_sort's buffer.
  auto before = [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.start < b.start;
  };
  for (size_t i = 1; i < entries.count; ++i) {
    const Entry entry = entries.items[i];
    size_t j = i;
    for (; j > 0 && before(entry, entries.items[j - 1]); --j)
      entries.items[j] = entries.items[j - 1];
    entries.items[j] = entry;
  }
  // The lines of the game before are filled again, keeping their lists'
  // memory.
  std::vector<BatterLine>& lines = box.batters;
  size_t filled = 0;
  for (const Entry& entry : entries) {
    if (filled == lines.size()) lines.emplace_back();
    BatterLine& line = lines[filled];
    {
      std::vector<int32_t> positions = std::move(line.positions);
      std::vector<PlateResult> results = std::move(line.results);
      line = BatterLine{};
      positions.clear();
      results.clear();
      line.positions = std::move(positions);
      line.results = std::move(results);
    }
    line.member = entry.member;
    line.order = entry.order;
    const MemberRecord& member = side.members[static_cast<size_t>(entry.member)];
    const bool starter =
        member.appearances[0].order == entry.order && member.appearances[0].start <= startKey;
    line.role = starter ? EntryRole::Starter : cameAs[static_cast<size_t>(entry.member)];
    const int32_t used = usedAppearanceCount(member);
    for (int32_t e = 0; e < used; ++e) {
      const Appearance& a = member.appearances[static_cast<size_t>(e)];
      if (a.position < 0 || a.position > 9) continue;
      if (!line.positions.empty() && line.positions.back() == a.position) continue;
      line.positions.push_back(a.position);
    }
    batterOf_[static_cast<size_t>(t)][static_cast<size_t>(entry.member)] =
        static_cast<int32_t>(filled);
    ++filled;
  }
  lines.resize(filled);
}

void Builder::buildLineScore() {
  // The innings played: up to the last half-inning in which a batter came
  // up (the file's closing entry stands after it).
  int32_t lastHalf = kNone;
  int32_t lastOuts = 0;
  for (const PlayRecord& play : game_.plays) {
    if (play.kind == PlayKind::Batting && play.halfInning >= 0 &&
        play.halfInning < kHalfInningSlots && play.halfInning >= lastHalf) {
      lastHalf = play.halfInning;
    }
  }
  for (const PlayRecord& play : game_.plays)
    if (play.halfInning == lastHalf &&
        (play.kind == PlayKind::Batting || play.kind == PlayKind::Running))
      lastOuts = std::max(lastOuts, play.outs);
  if (lastHalf < 0) return;
  box_.innings = lastHalf / 2 + 1;
  for (size_t t = 0; t < 2; ++t)
    box_.teams[t].inningRuns.resize(static_cast<size_t>(box_.innings), 0);
  if (isTopHalf(lastHalf)) {
    // The home team did not bat in the last inning.
    box_.teams[1].inningRuns.resize(static_cast<size_t>(box_.innings - 1));
    box_.teams[1].lastHalfNotPlayed = true;
  } else if (lastOuts < 3 && score_[1] > score_[0]) {
    box_.teams[1].walkOff = true;
  }
}

void Builder::build() {
  tableNumbers();
  for (auto& team : stintOf_) team.fill(kNone);
  for (auto& team : homeRunsOf_) team.fill(0);
  buildBatterLines(0);
  buildBatterLines(1);
  groupPlays();
  for (const Group& group : groups_) {
    const PlayRecord& play = game_.plays[static_cast<size_t>(group.main)];
    if (play.halfInning < 0 || play.halfInning >= kHalfInningSlots) continue;
    if (play.halfInning != half_) {
      endHalf();
      startHalf(play.halfInning);
    }
    if (isEmptyRunning(play) && group.first == group.last) continue;
    if (play.kind == PlayKind::Batting || play.kind == PlayKind::Running)
      applyGroup(group);
    else
      applySubstitution(play, group.main);
  }
  endHalf();
  buildLineScore();
  for (size_t t = 0; t < 2; ++t)
    for (const PitcherLine& line : box_.teams[t].pitchers) course_.fieldingOuts[t] += line.outs;
  course_.finalScore = score_;
  for (const Stint& s : course_.stints) {
    PitcherLine& line =
        box_.teams[static_cast<size_t>(s.team)].pitchers[static_cast<size_t>(s.line)];
    line.facedBattersAfterLastOut =
        line.outs % 3 == 0 && s.lastHalf >= 0 && s.outsInLastHalf == 0 && line.outs > 0;
  }
  decidePitchers(course_, box_);
}

}  // namespace

void buildBoxScore(const GameRecord& game, RuleSet rules, BoxScore& box) {
  thread_local Scratch scratch;
  Builder(game, rules, box, scratch).build();
}

BoxScore buildBoxScore(const GameRecord& game, RuleSet rules) {
  BoxScore box;
  buildBoxScore(game, rules, box);
  return box;
}

const PitcherLine* findPitcher(const BoxScore& box, const Decision& who) {
  if (!who.exists() || who.team > 1) return nullptr;
  for (const PitcherLine& line : box.teams[static_cast<size_t>(who.team)].pitchers)
    if (line.member == who.member) return &line;
  return nullptr;
}

}  // namespace nubara::box
