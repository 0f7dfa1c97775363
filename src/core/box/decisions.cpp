#include "box/decisions.h"

#include <algorithm>
#include <array>

namespace nubara::box {
namespace {

// A starter's win needs five innings, four when his team fielded fewer
// than six (a game called early).
int32_t startersOuts(const GameCourse& course, int32_t team) {
  return course.fieldingOuts[static_cast<size_t>(team)] < 18 ? 12 : 15;
}

const Stint* stintOf(const GameCourse& course, int32_t team, int32_t member) {
  for (const Stint& s : course.stints)
    if (s.team == team && s.member == member) return &s;
  return nullptr;
}

PitcherLine& lineOf(BoxScore& box, const Stint& s) {
  return box.teams[static_cast<size_t>(s.team)].pitchers[static_cast<size_t>(s.line)];
}

// The team's relief pitcher who pitched best among `candidates`: the most
// outs, then the fewest runs, then the earliest.
const Stint* mostEffective(BoxScore& box, const std::vector<const Stint*>& candidates) {
  const Stint* best = nullptr;
  for (const Stint* s : candidates) {
    if (!best) {
      best = s;
      continue;
    }
    const PitcherLine& a = lineOf(box, *s);
    const PitcherLine& b = lineOf(box, *best);
    if (a.outs > b.outs || (a.outs == b.outs && a.runs < b.runs)) best = s;
  }
  return best;
}

// The lowest lead of `team` from the start of stint `s` to its end, after
// every run scored in it, and the lead when it ended.
struct LeadRange {
  int32_t lowest = 0;
  int32_t atEnd = 0;
};
LeadRange leadDuring(const GameCourse& course, const Stint& s) {
  LeadRange range{s.leadAtEntry, s.leadAtEntry};
  for (const ScoredRun& run : course.runs) {
    if (run.playIndex < s.firstPlay || run.playIndex > s.lastPlay) continue;
    const int32_t lead =
        run.score[static_cast<size_t>(s.team)] - run.score[static_cast<size_t>(1 - s.team)];
    range.lowest = std::min(range.lowest, lead);
    range.atEnd = lead;
  }
  return range;
}

// Whether a pitcher came in with the save in reach: a lead of three runs or
// less, or the tying run on base, at bat or on deck.
bool saveSituationAtEntry(const Stint& s) {
  return s.leadAtEntry >= 1 && (s.leadAtEntry <= 3 || s.leadAtEntry <= s.runnersAtEntry + 2);
}

}  // namespace

void decidePitchers(const GameCourse& course, BoxScore& box) {
  const int32_t bef = course.finalScore[0];
  const int32_t aft = course.finalScore[1];
  std::array<const Stint*, 2> finishers{};
  for (const Stint& s : course.stints) {
    const Stint*& last = finishers[static_cast<size_t>(s.team)];
    if (!last || s.lastPlay >= last->lastPlay) last = &s;
  }

  if (bef != aft) {
    const int32_t winner = bef > aft ? 0 : 1;
    const int32_t loser = 1 - winner;
    // The run that gave the winners the lead they kept: the last one that
    // put them ahead.
    const ScoredRun* decisive = nullptr;
    for (const ScoredRun& run : course.runs) {
      if (run.team != winner) continue;
      if (run.score[static_cast<size_t>(winner)] == run.score[static_cast<size_t>(loser)] + 1)
        decisive = &run;
    }
    if (decisive) {
      // Ahead before their first pitcher took the mound: he is on record.
      const Stint* candidate = stintOf(course, winner, decisive->pitcherOfRecord);
      if (decisive->pitcherOfRecord < 0)
        for (const Stint& s : course.stints)
          if (!candidate && s.team == winner) candidate = &s;
      std::vector<const Stint*> relievers;
      for (const Stint& s : course.stints)
        if (s.team == winner && !lineOf(box, s).started) relievers.push_back(&s);
      if (candidate && lineOf(box, *candidate).started &&
          lineOf(box, *candidate).outs < startersOuts(course, winner)) {
        candidate = mostEffective(box, relievers);
      } else if (candidate && !lineOf(box, *candidate).started) {
        // A reliever brief and ineffective gives way to one after him who
        // held the lead.
        const PitcherLine& line = lineOf(box, *candidate);
        if (line.outs < 3 && line.runs >= 2) {
          std::vector<const Stint*> later;
          for (const Stint* s : relievers)
            if (s->firstPlay > candidate->firstPlay && lineOf(box, *s).outs >= 3)
              later.push_back(s);
          if (const Stint* better = mostEffective(box, later)) candidate = better;
        }
      }
      if (candidate) box.win = {winner, candidate->member};
      if (decisive->chargedPitcher >= 0) box.loss = {loser, decisive->chargedPitcher};

      // The save: the winners' last pitcher, not the winner, who came in
      // after the lead was taken for good and kept it, with an out at least,
      // and the save within reach: an inning with a lead of three runs or
      // less, the tying run on base, at bat or on deck, or three innings.
      const Stint* last = finishers[static_cast<size_t>(winner)];
      if (last && !(box.win == Decision{winner, last->member}) && !lineOf(box, *last).started &&
          last->firstPlay > decisive->playIndex) {
        const PitcherLine& line = lineOf(box, *last);
        const bool byLead = last->leadAtEntry >= 1 && last->leadAtEntry <= 3 && line.outs >= 3;
        const bool byTyingRun =
            last->leadAtEntry >= 1 && last->leadAtEntry <= last->runnersAtEntry + 2;
        const bool byLength = last->leadAtEntry >= 1 && line.outs >= 9;
        if (line.outs >= 1 && (byLead || byTyingRun || byLength)) box.save = {winner, last->member};
      }
    }
  }

  // Holds (NPB): a reliever who came in with the save in reach or the
  // score tied, got an out, and left with the lead or the tie kept, who is
  // neither the winner, the loser nor his team's last pitcher.
  if (box.rules == RuleSet::Npb) {
    for (const Stint& s : course.stints) {
      const PitcherLine& line = lineOf(box, s);
      const Decision who{s.team, s.member};
      if (line.started || line.outs < 1 || &s == finishers[static_cast<size_t>(s.team)]) continue;
      if (who == box.win || who == box.loss || who == box.save) continue;
      const LeadRange lead = leadDuring(course, s);
      const bool fromLead = saveSituationAtEntry(s) && lead.lowest >= 1;
      const bool fromTie = s.leadAtEntry == 0 && lead.lowest >= 0;
      if (fromLead || fromTie) box.holds.push_back(who);
    }
  }

  for (const Stint& s : course.stints) {
    PitcherLine& line = lineOf(box, s);
    const Decision who{s.team, s.member};
    line.win = who == box.win;
    line.loss = who == box.loss;
    line.save = who == box.save;
    line.hold = std::find(box.holds.begin(), box.holds.end(), who) != box.holds.end();
    line.holdPoints =
        box.rules == RuleSet::Npb ? (line.hold ? 1 : 0) + (line.win && !line.started ? 1 : 0) : 0;
  }
}

}  // namespace nubara::box
