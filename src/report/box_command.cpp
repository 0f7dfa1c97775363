#include "box_command.h"

#include "box/box_text.h"

namespace nubara::report {

bool parseRuleSet(std::string_view name, box::RuleSet& rules) {
  if (name == "npb" || name == "NPB") {
    rules = box::RuleSet::Npb;
    return true;
  }
  if (name == "mlb" || name == "MLB") {
    rules = box::RuleSet::Mlb;
    return true;
  }
  return false;
}

void appendBoxOutput(const GameSession& session, bool json, box::RuleSet rules, std::string& out) {
  const GameRecord& game = session.game();
  // Each thread of a batch works out its games in the memory of the one before.
  thread_local box::BoxScore score;
  box::buildBoxScore(game, rules, score);
  if (json)
    box::appendBoxJson(game, score, out);
  else
    box::appendBoxText(game, score, out);
}

}  // namespace nubara::report
