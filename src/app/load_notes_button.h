#pragma once

#include <QPushButton>
#include <string>

#include "common/diagnostics.h"

namespace nubara {

class UserDialogs;

// The one place where the main window tells what the last load skipped or
// clipped: a button that says how many lines, and that opens a message with
// the first of them and their line numbers, then the rest counted per reason,
// in Japanese (noteLines()). Hidden after a load without any.
class LoadNotesButton : public QPushButton {
 public:
  // `dialogs` shows the message and must outlive the button.
  LoadNotesButton(UserDialogs& dialogs, QWidget* parent);

  // The notes of the game just loaded from `path`; shows or hides the button.
  void SetNotes(const std::string& path, const Diagnostics& diagnostics);
  // Handler of the button: the message with the first lines.
  void OnShowNotes();

  // How many lines the message lists whole; the rest are counted per reason.
  static constexpr int kListedLines = 10;

 private:
  UserDialogs& dialogs_;
  std::string path_;
  Diagnostics diagnostics_;
};

}  // namespace nubara
