#pragma once

// Helpers of the window tests: dialogs answered by the test and control
// lookups by id, with the core test support (scratch folders, the small
// game, byte comparison) at hand.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "byte_compare.h"
#include "model/game_record.h"
#include "small_game.h"
#include "temp_folder.h"
#include "user_dialogs.h"

class QPrinter;

// Failure messages show Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace nubara::testing {

// Answers each dialog with the next scripted answer (cancel when none is
// left) and records every failure shown and every file the save question
// named. A dialog of the program's own is
// handed to the next of `modalAnswers`, which drives it and gives its
// result (QDialog::Rejected when none is left).
class ScriptedDialogs : public UserDialogs {
 public:
  std::deque<std::vector<std::string>> openAnswers;
  std::deque<std::string> saveAnswers;
  std::deque<std::string> exportAnswers;
  std::deque<std::function<int(QDialog&)>> modalAnswers;
  // Each sets up the printer as a user would and returns true, or returns
  // false for a cancelled print dialog.
  std::deque<std::function<bool(QPrinter&)>> printAnswers;
  std::deque<SaveChoice> saveChangesAnswers;
  std::vector<QString> saveChangesAsked;
  struct Failure {
    QString what;
    QString detail;
  };
  std::vector<Failure> failures;
  // Answers of confirm() (no when none is left) and the questions asked.
  std::deque<bool> confirmAnswers;
  std::vector<Failure> questions;
  int asked = 0;

  std::vector<std::string> openGameFiles(QWidget*) override;
  std::string saveGameFile(QWidget*) override;
  std::string exportCsvFile(QWidget*) override;
  bool setUpPrinter(QWidget*, QPrinter& printer) override;
  void showFailure(QWidget*, const QString& what, const QString& detail) override;
  int runModal(QDialog& dialog) override;
  bool confirm(QWidget*, const QString& question, const QString& detail) override;
  SaveChoice askSaveChanges(QWidget*, const QString& fileName) override;
};

using test::kSmallGameTime;
using test::sameBytes;
using test::smallGame;
using test::TempFolder;

// The bytes of `game` as a game file.
std::string gameFile(const GameRecord& game);

// Runs nubara-report with `arguments` and gives its standard output.
std::string reportOutput(const std::vector<std::string>& arguments);

QPushButton* button(QWidget* window, int id);
QLabel* label(QWidget* window, int id);
QString text(QWidget* window, int id);  // caption of a button or label
int bitmapOf(QWidget* window, int id);  // the bitmap a picture shows

}  // namespace nubara::testing
