#pragma once

// One opening of the lineup dialog, from the fill to OK or Cancel. It reads
// the game as the dialog opens and changes nothing until it closes; then
// finish() is the whole session's one change of the game: the fill's bench
// normalisation and, when confirmed, applyLineup. The game session runs it
// as one undo step (GameSession::finishLineup), and a cancelled dialog
// whose fill normalised the team is one too.

#include <optional>
#include <string>
#include <string_view>

#include "lineup/apply_lineup.h"
#include "lineup/lineup_table.h"
#include "lineup/lineup_texts.h"
#include "model/game_record.h"

namespace nubara {

class LineupDialogState {
 public:
  // The team of `side` as the dialog opens: the team-name text and the fill.
  LineupDialogState(const GameRecord& game, TeamSide side);

  TeamSide side() const { return side_; }
  // The team-name text the dialog opens with (edit 1069), UTF-8.
  const std::string& teamNameText() const { return teamNameText_; }
  LineupTable& table() { return table_; }
  const LineupTable& table() const { return table_; }

  // Why OK is refused for the team-name text `typed` (UTF-8): a changed name
  // that refuseName refuses (an unchanged one keeps its bytes). Nullopt: OK
  // can close.
  std::optional<LineupMessage> refuseTeamName(const std::string& typed) const;
  // OK with the team-name text `typed`, which refuseTeamName let through.
  void confirm(const std::string& typed);
  bool confirmed() const { return confirmedName_.has_value(); }

  // The dialog session's change of `game`, which must be the game the state
  // was made from, unchanged since: the fill's bench normalisation, then,
  // after confirm(), applyLineup with the team name and the table.
  void finish(GameRecord& game) const;

 private:
  TeamSide side_;
  std::string teamName_;  // CP932, as the team had it
  std::string teamNameText_;
  LineupTable table_;
  std::optional<std::string> confirmedName_;  // CP932
};

}  // namespace nubara
