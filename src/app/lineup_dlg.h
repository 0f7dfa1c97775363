#pragma once

#include <QDialog>

#include "lineup/apply_lineup.h"
#include "lineup/lineup_dialog_state.h"

class QLineEdit;
class QListWidget;

namespace nubara {

class CPlayerDlg;
class GameSession;
class UserDialogs;

// The lineup dialog (メンバー表) of one team: the team-name field and the
// list of the working table's lines. A double-click edits a row through the
// one player settings dialog; OK confirms the state with the team-name text.
// The dialog shows what the state gives and changes no game.
class CLineupDlg : public QDialog {
  Q_OBJECT

 public:
  // `state` (filled) and `dialogs` must outlive the dialog.
  CLineupDlg(LineupDialogState& state, UserDialogs& dialogs, QWidget* owner);

  // Edit row, on a double-click of list line `line` (no line: nothing).
  void OnEditRow(int line);
  // OK (button 1, or Enter): confirms the state with the team-name text and
  // closes with Accepted, unless the state refuses the text.
  void accept() override;

  QListWidget* list() const { return list_; }
  CPlayerDlg* playerDlg() const { return player_; }

 private:
  void ShowLines();

  LineupDialogState& state_;
  UserDialogs& dialogs_;
  QListWidget* list_;
  QLineEdit* teamName_;
  CPlayerDlg* player_;  // reused for every row edit
};

// 先攻 (1067) or 後攻 (1068) with a game loaded: runs the lineup dialog of the
// team of `side` through `dialogs`, then hands the whole dialog session to the
// session as one change. Gives whether the game must be shown again: after
// OK, or after a Cancel whose bench normalisation changed the game.
bool RunLineupDialog(GameSession& session, TeamSide side, UserDialogs& dialogs, QWidget* owner);

}  // namespace nubara
