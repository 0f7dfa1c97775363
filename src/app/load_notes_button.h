#pragma once

#include <QPushButton>
#include <functional>
#include <string>

#include "common/diagnostics.h"
#include "model/game_record.h"
#include "review/game_review.h"

class QDialog;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace nubara {

class UserDialogs;

// The one place where the main window tells what the last load skipped or
// clipped and where the game contradicts itself: a button that counts them,
// "注意 N 件", and opens a list of them, errors first, then the reader's
// notes (the first ten, then the rest counted per reason), then warnings. A double-click on a line
// of a play shows that play. Hidden when there is nothing to tell.
class LoadNotesButton : public QPushButton {
 public:
  // `dialogs` must outlive the button.
  LoadNotesButton(UserDialogs& dialogs, QWidget* parent);

  // The notes of the game loaded from `path` and the findings of `game` (may
  // be null) as it stands now; shows or hides the button, and fills the
  // list again when it is open.
  void SetNotes(const std::string& path, const Diagnostics& diagnostics, const GameRecord* game);
  // What a double-click on the line of play i calls.
  void SetShowPlay(std::function<void(int32_t)> showPlay) { showPlay_ = std::move(showPlay); }
  // Handler of the button: the list, in a window of its own beside the main one.
  void OnShowNotes();

  // How many reader notes the list gives whole; the rest are counted per reason.
  static constexpr size_t kListedLines = 10;
  // The list, or null before the button was first clicked.
  QListWidget* list() const { return list_; }
  // How many of the counted notes are errors of the game.
  int errorCount() const { return errors_; }

 private:
  void FillList();
  void OnItemActivated(QListWidgetItem* item);

  UserDialogs& dialogs_;
  std::string path_;
  Diagnostics diagnostics_;
  Findings findings_;
  const GameRecord* game_ = nullptr;
  int errors_ = 0;
  std::function<void(int32_t)> showPlay_;
  QDialog* window_ = nullptr;  // the list's window, once made
  QLabel* heading_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace nubara
