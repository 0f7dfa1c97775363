#pragma once

// nubara-report box: the official box score of a game, as text for people
// (CP932, which the caller turns into UTF-8 unless asked for CP932) or as
// JSON (UTF-8) for scripts.

#include <string>
#include <string_view>

#include "box/box_score.h"
#include "session/game_session.h"

namespace nubara::report {

// Parses a rule set name ("npb", "mlb").
bool parseRuleSet(std::string_view name, box::RuleSet& rules);

// Appends the box score of the game of `session` (which must hold one) to
// `out`: the newspaper text as CP932 bytes, or with `json` the JSON object
// as UTF-8.
void appendBoxOutput(const GameSession& session, bool json, box::RuleSet rules, std::string& out);

}  // namespace nubara::report
