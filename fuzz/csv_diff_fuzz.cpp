// The CSV export against its reference, the same table written one cell at
// a time with printf's formatting: on every record both give the same bytes,
// and appending to bytes already there keeps them.
//
// The record is built straight from the input, so that every name length,
// every '"' and every counter reaches the writer: values are mostly the
// small ones that take the short roads (-2 to 12), sometimes any int32.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "reference/reference_csv.h"
#include "stats/csv_export.h"

namespace {

int32_t value(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange<int>(0, 7) == 0) return in.ConsumeIntegral<int32_t>();
  return in.ConsumeIntegralInRange<int32_t>(-2, 12);
}

constexpr int32_t nubara::MemberCounters::*kCounters[] = {
    &nubara::MemberCounters::plateAppearances,
    &nubara::MemberCounters::atBats,
    &nubara::MemberCounters::hits,
    &nubara::MemberCounters::doubles,
    &nubara::MemberCounters::triples,
    &nubara::MemberCounters::homeRuns,
    &nubara::MemberCounters::stolenBases,
    &nubara::MemberCounters::walks,
    &nubara::MemberCounters::hitByPitch,
    &nubara::MemberCounters::rbi,
    &nubara::MemberCounters::runs,
    &nubara::MemberCounters::timesOnBase,
    &nubara::MemberCounters::strikeouts,
    &nubara::MemberCounters::sacrifices,
    &nubara::MemberCounters::chances,
    &nubara::MemberCounters::errors,
    &nubara::MemberCounters::passedBalls,
    &nubara::MemberCounters::earnedRuns,
    &nubara::MemberCounters::runsAllowed,
    &nubara::MemberCounters::hitsAllowed,
    &nubara::MemberCounters::walksAllowed,
    &nubara::MemberCounters::hitBatsmen,
    &nubara::MemberCounters::homeRunsAllowed,
    &nubara::MemberCounters::outsPitched,
    &nubara::MemberCounters::wildPitches,
    &nubara::MemberCounters::strikeoutsPitched};

void fillTeam(FuzzedDataProvider& in, nubara::TeamRecord& team) {
  team.name = in.ConsumeRandomLengthString(40);
  team.memberCount = in.ConsumeIntegralInRange<int32_t>(-1, nubara::kMaxMembers + 1);
  for (nubara::MemberRecord& member : team.members) {
    if (in.remaining_bytes() == 0) break;
    member.number = value(in);
    member.name = in.ConsumeRandomLengthString(40);
    member.appearanceCount = in.ConsumeIntegralInRange<int32_t>(-1, nubara::kMaxAppearances + 1);
    for (nubara::Appearance& a : member.appearances) {
      a.order = value(in);
      a.position = value(in);
    }
    member.pitchCount = value(in);
    for (auto counter : kCounters) member.counters.*counter = value(in);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  nubara::GameRecord game;
  // A handful of times only: each new one costs a time zone conversion.
  game.gameTime = 86400 * in.ConsumeIntegralInRange<int32_t>(0, 3);
  for (int32_t& runs : game.halfRuns) runs = value(in);
  game.befTotal = value(in);
  game.aftTotal = value(in);
  game.plays.resize(in.ConsumeIntegralInRange<size_t>(0, 2));
  for (nubara::PlayRecord& play : game.plays)
    play.halfInning = in.ConsumeBool() ? value(in) : in.ConsumeIntegralInRange<int32_t>(-2, 40);
  fillTeam(in, game.teamBef);
  fillTeam(in, game.teamAft);

  const std::string expected = nubara::reference::csvBytes(game);
  const std::string actual = nubara::csvBytes(game);
  std::string appended = "kept";
  nubara::appendCsvBytes(game, appended);
  if (actual != expected || appended != "kept" + expected) {
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    std::fprintf(stderr, "CSV differs from its reference at byte %zu of %zu (reference %zu)\n", at,
                 actual.size(), expected.size());
    std::abort();
  }
  return 0;
}
