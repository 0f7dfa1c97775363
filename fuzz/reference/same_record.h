/*
 * Walks two records in step and hands pairs of values to same(), which returns only if they are
 * equal; code after a call may rely on that. List lengths are therefore compared before the
 * elements they bound. The game overload of check() goes through team() and play(), while the
 * diagnostics overloads set one reading against the earlier reader's list or against a second
 * reading. No state is kept between calls, so a temporary object is enough.
 */
#pragma once

// Field by field comparison of two game records and two diagnostics lists,
// for the differential fuzz target. On the first difference it prints the
// field and aborts, so the fuzzer keeps the input.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "common/diagnostics.h"
#include "model/game_record.h"
#include "reference_reader.h"

namespace nubara::reference {

// Fields are listed by hand: one added to a record goes uncompared until it gets a line here.
class SameRecord {
 public:
  void check(const GameRecord& a, const GameRecord& b) {
    same("gameTime", a.gameTime, b.gameTime);
    team("teamBef", a.teamBef, b.teamBef);
    team("teamAft", a.teamAft, b.teamAft);
    // Must come before the loop, which indexes b.plays by a's length: with 3 plays against 2 the
    // process stops here, not at b.plays[2].
    same("plays.size", a.plays.size(), b.plays.size());
    for (size_t i = 0; i < a.plays.size(); ++i) play(i, a.plays[i], b.plays[i]);
    same("gameset", a.gameset, b.gameset);
    // Bounded by a's length alone, so both records must hold equally many slots.
    for (size_t i = 0; i < a.halfRuns.size(); ++i) same("halfRuns", a.halfRuns[i], b.halfRuns[i]);
    same("befTotal", a.befTotal, b.befTotal);
    same("aftTotal", a.aftTotal, b.aftTotal);
    same("viewOuts", a.viewOuts, b.viewOuts);
    same("viewStrikes", a.viewStrikes, b.viewStrikes);
    same("viewBalls", a.viewBalls, b.viewBalls);
    same("viewRunner1", a.viewRunner1, b.viewRunner1);
    same("viewRunner2", a.viewRunner2, b.viewRunner2);
    same("viewRunner3", a.viewRunner3, b.viewRunner3);
  }

  // The listed diagnostics of `a` against the first of `b`, their English
  // text against the text the reader kept before, and the count of the rest.
  void check(const Diagnostics& a, const ReferenceDiagnostics& b) {
    // The cast gives both arguments one type, as same() deduces a single T from the two.
    same("diagnostics.total", a.total(), static_cast<int64_t>(b.size()));
    // The new list is capped, the old one is not: with 5 entries over kListedLimit, a.size() must
    // be the limit while a.total() counts the 5 as well. Once this holds, b[i] exists for each i
    // below.
    same("diagnostics.size", a.size(), std::min(b.size(), Diagnostics::kListedLimit));
    for (size_t i = 0; i < a.size(); ++i) {
      same("diagnostic.line", a[i].line, b[i].line);
      same("diagnostic.reason", diagnosticReason(a[i], Language::English), b[i].reason);
      same("diagnostic.dropsContent", a[i].dropsContent, b[i].dropsContent);
    }
  }

  // Two readings by the present reader.
  void check(const Diagnostics& a, const Diagnostics& b) { same("diagnostics", a, b); }

  // Needs only operator== of T.
  template <typename T>
  void same(const char* field, const T& a, const T& b) {
    if (a == b) return;
    std::fprintf(stderr, "differs: %s\n", field);
    // Decided at compile time, since c_str() would not compile for the numeric fields; those print
    // the field name alone.
    if constexpr (std::is_same_v<T, std::string>)
      std::fprintf(stderr, "  new: '%s'\n  old: '%s'\n", a.c_str(), b.c_str());
    std::abort();
  }

 private:
  // `which` labels the name only; the other fields print the same label for either team.
  void team(const char* which, const TeamRecord& a, const TeamRecord& b) {
    same(which, a.name, b.name);
    same("hasName", a.hasName, b.hasName);
    same("memberCount", a.memberCount, b.memberCount);
    same("curBatter", a.curBatter, b.curBatter);
    same("curPitcher", a.curPitcher, b.curPitcher);
    // Goes over the whole array, not just the first memberCount entries, so a stray write to an
    // unused slot shows up too. The appearances below are treated alike.
    for (size_t i = 0; i < a.members.size(); ++i) {
      const MemberRecord& m = a.members[i];
      const MemberRecord& n = b.members[i];
      same("member.name", m.name, n.name);
      same("member.number", m.number, n.number);
      same("member.appearanceCount", m.appearanceCount, n.appearanceCount);
      same("member.pitchCount", m.pitchCount, n.pitchCount);
      for (size_t j = 0; j < m.appearances.size(); ++j) {
        same("appearance.start", m.appearances[j].start, n.appearances[j].start);
        same("appearance.position", m.appearances[j].position, n.appearances[j].position);
        same("appearance.order", m.appearances[j].order, n.appearances[j].order);
      }
      // Every counter is an int32 and the struct has no padding.
      same("member.counters", std::memcmp(&m.counters, &n.counters, sizeof m.counters), 0);
    }
  }

  void play(size_t, const PlayRecord& a, const PlayRecord& b) {
    same("kind", a.kind, b.kind);
    same("halfInning", a.halfInning, b.halfInning);
    same("outs", a.outs, b.outs);
    same("balls", a.balls, b.balls);
    same("strikes", a.strikes, b.strikes);
    same("battingOrder", a.battingOrder, b.battingOrder);
    same("pitches", a.pitches, b.pitches);
    same("batter", a.batter, b.batter);
    same("fielder", a.fielder, b.fielder);
    same("pitcher", a.pitcher, b.pitcher);
    same("runnerBefore1", a.runnerBefore1, b.runnerBefore1);
    same("runnerBefore2", a.runnerBefore2, b.runnerBefore2);
    same("runnerBefore3", a.runnerBefore3, b.runnerBefore3);
    same("runnerAfter1", a.runnerAfter1, b.runnerAfter1);
    same("runnerAfter2", a.runnerAfter2, b.runnerAfter2);
    same("runnerAfter3", a.runnerAfter3, b.runnerAfter3);
    same("result", a.result, b.result);
    same("rbi", a.rbi, b.rbi);
    // Compares length and order as well: 11, 12 against 12, 11 is a difference.
    same("scored", a.scored, b.scored);
    same("subBatter", a.subBatter, b.subBatter);
    same("subFielder", a.subFielder, b.subFielder);
    same("pitchSequence", a.pitchSequence, b.pitchSequence);
    same("fieldingText", a.fieldingText, b.fieldingText);
  }
};

}  // namespace nubara::reference
