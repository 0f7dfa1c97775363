#pragma once

// The rules a game is reviewed by: each a code, a severity and its texts in
// Japanese and English, the texts holding %1 and %2 for the finding's values.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nubara {

// Error: the record cannot be so. Warning: unusual, but a game can be so.
enum class Severity : uint8_t { Error, Warning };

// One rule per check; the order is that of reviewRules().
enum class Rule : uint8_t {
  // The line score against the plays.
  HalfRuns,
  RunsWithoutPlay,
  TeamTotal,
  HalfOutsideScore,
  HalfGoesBack,
  HalfWithoutPlay,
  // Outs.
  OutsRange,
  OutsFall,
  HalfNotClosed,
  PlayAfterThirdOut,
  OutsShort,
  OutsExcess,
  SubstitutionOuts,
  // Runners.
  StartWithRunners,
  RunnersDiffer,
  RunnerDropped,
  RunnerInserted,
  TwoBases,
  ScorerNotOnBase,
  ScoredTwice,
  RunnerAppears,
  RunnerPasses,
  RunnerBack,
  RunnerVanished,
  PinchRunnerBases,
  SubstitutionMoves,
  // Batting order.
  OutOfTurn,
  BatterNotInSlot,
  // References.
  BatterUnknown,
  RunnerUnknown,
  ScorerUnknown,
  PitcherUnknown,
  PitcherNotPitching,
  SubstituteUnknown,
  SubstituteMissing,
  FielderCode,
  // Appearances.
  KeysDescend,
  PositionTwice,
  SlotTwice,
  SlotEmpty,
  ComesBack,
  EntryLost,
  KeysMatchNothing,
  // Counts and totals.
  CountRange,
  BoxProof,
  RbiAboveRuns,
  PitchCount,
  PitchesFall,
  // Kinds and results.
  UnknownKind,
  ResultOfKind,
};

inline constexpr size_t kRuleCount = static_cast<size_t>(Rule::ResultOfKind) + 1;

// A rule's fixed facts. `code` is a short lower-case name for scripts
// ("half-runs"); the texts are UTF-8.
struct RuleInfo {
  Rule rule;
  std::string_view code;
  Severity severity;
  std::string_view japanese;
  std::string_view english;
};

// Every rule, in the order of Rule.
std::span<const RuleInfo> reviewRules();

// The facts of `rule`.
const RuleInfo& ruleInfo(Rule rule);

// "error" or "warning".
std::string_view severityName(Severity severity);

// `text` with %1 and %2 replaced by the decimal `first` and `second`.
std::string fillRuleText(std::string_view text, int32_t first, int32_t second);

// The half-inning as the play viewer names it, "3回表" or "3回裏" (UTF-8);
// empty for a negative half-inning.
std::string halfInningName(int32_t halfInning);

}  // namespace nubara
