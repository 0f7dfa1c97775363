/*
 * Keeps its own copies of one team's name and table, so edits reach the game only in finish(), and
 * the name and rows only if confirm() ran first.
 */
#include "lineup/lineup_dialog_state.h"

#include "lineup/player_texts.h"
#include "text/cp932.h"

namespace nubara {

LineupDialogState::LineupDialogState(const GameRecord& game, TeamSide side)
    : side_(side),
      teamName_(lineupTeam(game, side).name),
      teamNameText_(cp932ToUtf8(teamName_)),
      table_(lineupTeam(game, side)) {}

std::optional<LineupMessage> LineupDialogState::refuseTeamName(const std::string& typed) const {
  if (typed == teamNameText_) return std::nullopt;  // its bytes are kept as they are
  return refuseName(NameKind::Team, typed);
}

void LineupDialogState::confirm(const std::string& typed) {
  const std::optional<std::string> name = typedName(teamName_, typed);
  confirmedName_ = name ? *name : utf8ToCp932(typed);
}

void LineupDialogState::finish(GameRecord& game) const {
  TeamRecord& team = lineupTeam(game, side_);
  // Must come before applyLineup: a second member with order 3 has a bench row, but benchMember
  // skips him until his order is -1, which would shift the later bench rows.
  table_.benchUnplaced(team);
  if (confirmedName_) applyLineup(game, side_, *confirmedName_, table_.rows());
}

}  // namespace nubara
