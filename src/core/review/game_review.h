#pragma once

// The review of a game: every place where the record contradicts itself or
// the rules of scoring, found on the play or the roster member concerned.

#include <cstdint>
#include <string>
#include <vector>

#include "model/game_record.h"
#include "review/review_rules.h"

namespace nubara {

// What the league allows that the review would otherwise call a fault.
struct ReviewSettings {
  // A member who left the game may come back into it.
  bool reentryAllowed = false;
};

// One finding. A play finding has `play` (an index into game.plays) and its
// half-inning; a roster finding has `team` (0 = teamBef, 1 = teamAft) and
// `member` (a roster index); a finding of a half-inning or of a team's total
// has neither play nor member. `values` fill the rule's %1 and %2.
struct Finding {
  Rule rule = Rule::HalfRuns;
  int32_t play = kNone;
  int32_t halfInning = kNone;
  int32_t team = kNone;
  int32_t member = kNone;
  int32_t values[2] = {0, 0};

  Severity severity() const { return ruleInfo(rule).severity; }
  bool operator==(const Finding&) const = default;
};

using Findings = std::vector<Finding>;

// Every finding of `game`, errors and warnings alike, in the order the
// checks meet them. The last entry of the play list is a closing entry, not
// a play, when it stands in a half-inning of its own and records nothing (a
// running play of result 0 or an unfilled play, without runners or runs):
// the game then ends with the entry before it. Any record is safe: values
// outside their ranges are findings, never indexes. Allocates only `out`.
void reviewGame(const GameRecord& game, Findings& out, const ReviewSettings& settings = {});

// The same, as a new list.
Findings reviewGame(const GameRecord& game, const ReviewSettings& settings = {});

// How many of `findings` are errors.
int32_t errorCount(const Findings& findings);

// The finding's text in English or in Japanese (UTF-8), its values filled in.
std::string findingText(const Finding& finding, bool japanese = false);

// Where a finding stands, for a person: "play 12 (3回表 5番)" for a play,
// "先攻 member 3 (18)" (roster index, uniform number) for a roster member, "3回表" for a
// half-inning, "先攻" / "後攻" for a team (UTF-8).
std::string findingPlace(const GameRecord& game, const Finding& finding);

}  // namespace nubara
