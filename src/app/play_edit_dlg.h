#pragma once

#include <QDialog>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

#include "correction/play_edit_choices.h"
#include "correction/play_edit_form.h"
#include "correction/play_list_edits.h"
#include "model/game_record.h"

class QComboBox;
class QListWidget;

namespace nubara {

class GameSession;
class UserDialogs;

// The play correction dialog (結果修正): the lists of one play as the core
// fills them, the fielding team's positions and bench, and the buttons 修正,
// 前に挿入, 後に挿入, 削除 and ｷｬﾝｾﾙ. It changes nothing: a button ends it
// with Accepted and the command and choices to run, ｷｬﾝｾﾙ and Esc with
// Rejected. Every control carries its id as its object name.
class CPlayEditDlg : public QDialog {
  Q_OBJECT

 public:
  // Opens on play `curPlay` of `game`; requires 0 <= curPlay < playCount.
  // `game` need only live while the dialog is built.
  CPlayEditDlg(const GameRecord& game, int32_t curPlay, QWidget* parent = nullptr);

  // After Accepted: the button pressed, and the choices read when it was
  // pressed (none for 削除).
  PlayEditCommand command() const { return command_; }
  const PlayEditChoices& choices() const { return choices_; }

  QComboBox* list(EditList which) const { return lists_[listIndex(which)]; }
  QListWidget* scoredList() const { return scored_; }

  // The buttons: each reads the choices and ends the dialog.
  void OnOK();
  void OnInsertBefore();
  void OnInsertAfter();
  void OnDelete();

 protected:
  // Enter in a list's edit field presses 修正 rather than picking a row.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The lists grow with the dialog's width; the buttons keep to its right.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Which way a control follows the dialog's width: the left column's lists
  // widen; the middle column moves right, its lists widen too; the buttons
  // move right.
  enum class Column { LeftList, Middle, MiddleList, Buttons };
  struct Placed {
    QWidget* widget;
    QRect place;  // at the template's width
    Column column;
  };

  void CreateControls();
  void FillControls();
  // Makes the dialog wide enough that every list shows its widest row whole
  // (at most the screen's width).
  void FitListsToRows();
  void LayOutColumns();
  void UpdateControlStates();
  PlayEditSelection Selection() const;
  void Finish(PlayEditCommand command);

  PlayEditForm form_;
  std::vector<Placed> placed_;  // every control but the left column's labels
  int leftNeed_ = 0;            // pixels the widest row of each column needs
  int middleNeed_ = 0;          // beyond the template's list width
  std::array<QComboBox*, kEditListCount> lists_{};
  QListWidget* scored_ = nullptr;
  PlayEditCommand command_ = PlayEditCommand::Correct;
  PlayEditChoices choices_;
};

// The play line's click: opens the dialog on the session's current play
// through `dialogs` (nothing without a game or a play) and runs the
// session's command of the button pressed. A command the session refuses
// (a 削除 that would leave too few plays) is told with its reason. Gives
// whether a command ran, so that the game must be shown again.
bool runPlayCorrection(QWidget* owner, UserDialogs& dialogs, GameSession& session);

}  // namespace nubara
