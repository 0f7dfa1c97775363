#include "correction/apply_choices.h"

#include <algorithm>
#include <array>

#include "correction/play_keys.h"
#include "model/codes.h"

namespace nubara {
namespace {

bool isPlay(const GameRecord& game, int32_t c) { return c >= 0 && c < game.playCount(); }

// The results that make a batting play a running play.
bool isRunningResult(int32_t result) {
  switch (result) {
    case PlayResult::StealSecond:
    case PlayResult::StealThird:
    case PlayResult::StealHome:
    case PlayResult::RunnerOut:
    case PlayResult::AdvanceOnError:
    case PlayResult::Balk:
    case PlayResult::WildPitch:
    case PlayResult::PassedBall:
      return true;
    default:
      return false;
  }
}

// In the plays from `from` on, the references that `rewrites` picks and
// that name a player of `team`: the number `outgoing` becomes `incoming`,
// and a roster index of the outgoing member (-1 when he is in no entry) the
// incoming one's.
template <typename Rewrites>
void rewriteReferences(GameRecord& game, int32_t from, const TeamRecord& team, Rewrites rewrites,
                       int32_t outgoing, int32_t incoming) {
  const int32_t outgoingIndex = indexOfNumber(team, outgoing);
  const int32_t incomingIndex = indexOfNumber(team, incoming);
  for (int32_t j = std::max(from, 0); j < game.playCount(); ++j) {
    PlayRecord& play = game.plays[static_cast<size_t>(j)];
    const bool teamBats = &battingTeam(game, play.halfInning) == &team;
    forEachPlayerReference(play, [&](int32_t& value, const PlayerReference& reference) {
      if (!rewrites(reference.field) || (reference.side == PlaySide::Batting) != teamBats) return;
      if (reference.rosterIndex) {
        if (value == outgoingIndex) value = incomingIndex;
      } else if (value == outgoing) {
        value = incoming;
      }
    });
  }
}

MemberRecord* memberAt(TeamRecord& team, int32_t r) {
  return r >= 0 && r < usedMemberCount(team) ? &team.members[static_cast<size_t>(r)] : nullptr;
}

// Whether `member` can take a new appearance at `key`: he has one, has
// fewer than ten, and his latest does not start after the key.
bool canOpenAppearance(const MemberRecord& member, int32_t key) {
  const int32_t count = usedAppearanceCount(member);
  return count > 0 && count < kMaxAppearances &&
         member.appearances[static_cast<size_t>(count - 1)].start <= key;
}

Appearance& latestAppearance(MemberRecord& member) {
  return member.appearances[static_cast<size_t>(usedAppearanceCount(member) - 1)];
}

// A substitution of one member for another on `side`: later plays first,
// then the appearances; each only when both are members and not the same man.
void substitute(GameRecord& game, int32_t c, int32_t from, PlaySide side, int32_t outgoing,
                int32_t incoming) {
  if (outgoing == incoming) return;
  ReplaceInLaterPlays(game, c, from, outgoing, incoming, side);
  SwapRoles(game, c, teamOnSide(game, side, game.plays[static_cast<size_t>(c)].halfInning),
            outgoing, incoming);
}

// A substitution play corrected as the kind it is: only what the lists of
// its kind choose changes (the counts, and who comes in), so that the dialog
// opened on it and closed with 修正 leaves it as it was. Composed afresh, it
// would lose its batting slot, its runners on base and who came in.
PlayRecord correctedSubstitution(const PlayRecord& current, const PlayEditChoices& choices,
                                 int32_t pitcherHolder) {
  PlayRecord work = current;
  work.outs = choices.outs;
  work.balls = choices.balls;
  work.strikes = choices.strikes;
  switch (choices.kind) {
    case PlayKind::PinchHitter:
      // The list opens on the batter replaced; he or the pinch hitter again names nobody new.
      if (choices.batter != current.batter && choices.batter != current.subBatter)
        work.subBatter = choices.batter;
      break;
    case PlayKind::PinchRunner:
      work.runnerAfter1 = choices.runnerAfter1;
      work.runnerAfter2 = choices.runnerAfter2;
      work.runnerAfter3 = choices.runnerAfter3;
      break;
    case PlayKind::PitchingChange:
      if (choices.onField[1] != kNone && choices.onField[1] != pitcherHolder)
        work.subFielder = choices.onField[1];
      break;
    case PlayKind::BenchSwap:
      work.kind = PlayKind::DefensiveChange;
      if (choices.toField != kNone) work.subFielder = choices.toField;
      break;
    default:
      break;
  }
  return work;
}

// The working play from the choices and the current play, for a kind 1 to 7.
PlayRecord compose(const PlayRecord& current, ApplyMode mode, const PlayEditChoices& choices,
                   int32_t pitcherHolder) {
  if (mode == ApplyMode::Correct && current.kind == choices.kind &&
      choices.kind >= PlayKind::PinchHitter)
    return correctedSubstitution(current, choices, pitcherHolder);
  PlayRecord work;
  work.halfInning = current.halfInning;
  work.outs = choices.outs;
  work.balls = choices.balls;
  work.strikes = choices.strikes;
  work.pitches = current.pitches;
  work.pitcher = current.pitcher;
  work.runnerBefore1 = current.runnerBefore1;
  work.runnerBefore2 = current.runnerBefore2;
  work.runnerBefore3 = current.runnerBefore3;
  work.batter = current.batter;
  work.fielder = current.fielder;
  work.runnerAfter1 = kNone;
  work.runnerAfter2 = kNone;
  work.runnerAfter3 = kNone;

  switch (choices.kind) {
    case PlayKind::Batting:
    case PlayKind::Running:
      work.kind = choices.kind;
      work.battingOrder = current.battingOrder;
      work.batter = choices.batter;
      // The fielder list has no row for a play without a fielder (0 for a
      // walk or a steal): left so, it keeps the play's fielder.
      work.fielder = choices.fielder == kNone ? current.fielder : choices.fielder;
      work.runnerAfter1 = choices.runnerAfter1;
      work.runnerAfter2 = choices.runnerAfter2;
      work.runnerAfter3 = choices.runnerAfter3;
      // No row chosen reads as -1, every flag at once: the play keeps its result.
      work.result = choices.result == kNone ? current.result : choices.result;
      if (isRunningResult(work.result)) work.kind = PlayKind::Running;
      work.rbi = choices.rbi;
      if (!choices.scoredNone) work.scored = choices.scored;
      work.subBatter = current.subBatter;
      work.subFielder = current.subFielder;
      work.pitchSequence = current.pitchSequence;
      work.fieldingText = current.fieldingText;
      break;
    case PlayKind::PinchHitter:
      work.kind = PlayKind::PinchHitter;
      work.subBatter = choices.batter;
      break;
    case PlayKind::PinchRunner:
      work.kind = PlayKind::PinchRunner;
      work.runnerAfter1 = choices.runnerAfter1;
      work.runnerAfter2 = choices.runnerAfter2;
      work.runnerAfter3 = choices.runnerAfter3;
      break;
    case PlayKind::PitchingChange:
    case PlayKind::DefensiveChange:
      work.kind = choices.kind;
      // A new pitcher is the one who came in.
      if (choices.kind == PlayKind::PitchingChange && choices.onField[1] != kNone &&
          choices.onField[1] != pitcherHolder)
        work.subFielder = choices.onField[1];
      break;
    case PlayKind::BenchSwap:
      work.kind = PlayKind::DefensiveChange;
      work.subFielder = choices.toField;
      break;
  }
  return work;
}

}  // namespace

void ReplaceInLaterPlays(GameRecord& game, int32_t c, int32_t from, int32_t outgoing,
                         int32_t incoming, PlaySide side) {
  if (!isPlay(game, c)) return;
  const TeamRecord& team = teamOnSide(game, side, game.plays[static_cast<size_t>(c)].halfInning);
  if (indexOfNumber(team, outgoing) < 0 || indexOfNumber(team, incoming) < 0) return;
  // Who comes in on a later substitution is never the man who left.
  rewriteReferences(
      game, from, team,
      [](PlayerField field) {
        return field != PlayerField::SubBatter && field != PlayerField::SubFielder;
      },
      outgoing, incoming);
}

void ReplacePitcherInLaterPlays(GameRecord& game, int32_t c, int32_t from, int32_t incoming,
                                int32_t outgoing) {
  if (!isPlay(game, c)) return;
  const TeamRecord& fielding = fieldingTeam(game, game.plays[static_cast<size_t>(c)].halfInning);
  // A pitcher list left without a choice names nobody to put on the mound.
  if (indexOfNumber(fielding, incoming) < 0) return;
  rewriteReferences(
      game, from, fielding, [](PlayerField field) { return field == PlayerField::Pitcher; },
      outgoing, incoming);
}

int32_t OpenAppearance(GameRecord& game, int32_t c, TeamRecord& team, int32_t r) {
  MemberRecord* member = memberAt(team, r);
  const std::optional<int32_t> key = playStartKey(game, team, c);
  if (member == nullptr || !key || !canOpenAppearance(*member, *key)) return kNone;
  const int32_t entry = usedAppearanceCount(*member);
  member->appearanceCount = entry + 1;
  member->appearances[static_cast<size_t>(entry)].start = *key;
  return entry;
}

bool SwapRoles(GameRecord& game, int32_t c, TeamRecord& team, int32_t outgoing, int32_t incoming) {
  if (outgoing == incoming) return false;
  MemberRecord* out = memberAt(team, indexOfNumber(team, outgoing));
  MemberRecord* in = memberAt(team, indexOfNumber(team, incoming));
  const std::optional<int32_t> key = playStartKey(game, team, c);
  if (out == nullptr || in == nullptr || !key || !canOpenAppearance(*out, *key) ||
      !canOpenAppearance(*in, *key))
    return false;
  const Appearance outBefore = latestAppearance(*out);
  const Appearance inBefore = latestAppearance(*in);
  OpenAppearance(game, c, team, indexOfNumber(team, outgoing));
  OpenAppearance(game, c, team, indexOfNumber(team, incoming));
  latestAppearance(*out) = Appearance{*key, inBefore.position, inBefore.order};
  latestAppearance(*in) = Appearance{*key, outBefore.position, outBefore.order};
  return true;
}

bool PlaceAtPosition(GameRecord& game, int32_t c, TeamRecord& team, int32_t number,
                     int32_t position) {
  MemberRecord* member = memberAt(team, indexOfNumber(team, number));
  const std::optional<int32_t> key = playStartKey(game, team, c);
  if (member == nullptr || !key) return false;
  const int32_t count = usedAppearanceCount(*member);
  const int32_t inForce = appearanceInForce(*member, *key);
  if (inForce >= count || count >= kMaxAppearances) return false;
  auto& entries = member->appearances;
  for (int32_t k = count; k > inForce + 1; --k)
    entries[static_cast<size_t>(k)] = entries[static_cast<size_t>(k - 1)];
  entries[static_cast<size_t>(inForce + 1)] =
      Appearance{*key, position, entries[static_cast<size_t>(inForce)].order};
  member->appearanceCount = count + 1;
  return true;
}

std::optional<PlayRecord> ApplyChoices(GameRecord& game, int32_t c, ApplyMode mode,
                                       const PlayEditChoices& choices) {
  if (!isPlay(game, c) || choices.kind < PlayKind::Batting || choices.kind > PlayKind::BenchSwap)
    return std::nullopt;
  const PlayRecord current = game.plays[static_cast<size_t>(c)];
  const int32_t from = mode == ApplyMode::Correct ? c + 1 : c;
  const bool keepsKind = mode == ApplyMode::Correct && current.kind == choices.kind;
  TeamRecord& fielding = fieldingTeam(game, current.halfInning);

  // Every holder is found before anything moves.
  std::array<int32_t, 10> holders;
  holders.fill(kNone);
  for (int32_t p = 1; p <= 9; ++p) {
    const int32_t r = FindByPosition(game, fielding, p, c);
    if (r >= 0) holders[static_cast<size_t>(p)] = fielding.members[static_cast<size_t>(r)].number;
  }
  PlayRecord work = compose(current, mode, choices, holders[1]);

  switch (choices.kind) {
    case PlayKind::PinchHitter:
      // A pinch hitter the play already records is not recorded again.
      if (keepsKind && choices.batter == current.subBatter) break;
      substitute(game, c, from, PlaySide::Batting, current.batter, choices.batter);
      break;
    case PlayKind::PinchRunner: {
      const std::array<int32_t, 3> chosen = {choices.runnerAfter1, choices.runnerAfter2,
                                             choices.runnerAfter3};
      const std::array<int32_t, 3> recorded = {current.runnerAfter1, current.runnerAfter2,
                                               current.runnerAfter3};
      for (size_t base = 0; base < 3; ++base) {
        // Read as it stands now: an insert may have rewritten the runner already.
        const PlayRecord& play = game.plays[static_cast<size_t>(c)];
        const int32_t outgoing =
            base == 0 ? play.runnerBefore1 : (base == 1 ? play.runnerBefore2 : play.runnerBefore3);
        const int32_t incoming = chosen[base];
        if (incoming < 0 || incoming == outgoing) continue;
        if (keepsKind && incoming == recorded[base]) continue;  // recorded by this play already
        substitute(game, c, from, PlaySide::Batting, outgoing, incoming);
      }
      break;
    }
    case PlayKind::PitchingChange:
    case PlayKind::DefensiveChange:
      for (int32_t p = 1; p <= 9; ++p) {
        const int32_t chosen = choices.onField[static_cast<size_t>(p)];
        if (chosen != holders[static_cast<size_t>(p)])
          PlaceAtPosition(game, c, fielding, chosen, p);
      }
      if (choices.onField[1] != holders[1])
        ReplacePitcherInLaterPlays(game, c, from, choices.onField[1], holders[1]);
      break;
    case PlayKind::BenchSwap:
      substitute(game, c, from, PlaySide::Fielding, choices.toBench, choices.toField);
      break;
    default:
      break;
  }
  // A reading of the saved file takes the fielder from the fielding text:
  // the text must give the fielder chosen, or the correction is lost.
  matchFieldingTextToFielder(work);
  return work;
}

}  // namespace nubara
