/*
 * Plays the user for window tests: each dialog request takes the front answer of its own queue, so
 * a test fills the queues before it triggers the action. An empty queue acts as a cancel or a
 * "no", so an unplanned dialog cannot block a run. The lookup helpers find controls by numeric id
 * through their object names.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QProcess>
#include <cstdlib>
#include <filesystem>

#include "gamefile/game_file_writer.h"
#include "io/file_io.h"
#include "model/codes.h"
#include "text/cp932.h"
#include "ui_text.h"

namespace nubara::testing {

std::vector<std::string> ScriptedDialogs::openGameFiles(QWidget*) {
  ++asked;
  // The request is counted before this check, so a dialog that ends as cancelled still shows in
  // `asked`.
  if (openAnswers.empty()) return {};
  auto answer = openAnswers.front();
  openAnswers.pop_front();
  return answer;
}

std::string ScriptedDialogs::saveGameFile(QWidget*) {
  ++asked;
  if (saveAnswers.empty()) return {};
  auto answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

std::string ScriptedDialogs::exportCsvFile(QWidget*) {
  ++asked;
  if (exportAnswers.empty()) return {};
  auto answer = exportAnswers.front();
  exportAnswers.pop_front();
  return answer;
}

int ScriptedDialogs::runModal(QDialog& dialog) {
  ++asked;
  if (modalAnswers.empty()) return QDialog::Rejected;
  // The answer leaves the queue before it runs, so if driving this dialog opens another modal one,
  // that one gets the next answer and not this one again.
  auto answer = std::move(modalAnswers.front());
  modalAnswers.pop_front();
  return answer(dialog);
}

bool ScriptedDialogs::setUpPrinter(QWidget*, QPrinter& printer) {
  ++asked;
  if (printAnswers.empty()) return false;
  auto answer = printAnswers.front();
  printAnswers.pop_front();
  return answer(printer);
}

SaveChoice ScriptedDialogs::askSaveChanges(QWidget*, const QString& fileName) {
  ++asked;
  // The name is recorded even when no answer is left and the result is Cancel.
  saveChangesAsked.push_back(fileName);
  if (saveChangesAnswers.empty()) return SaveChoice::Cancel;
  const SaveChoice answer = saveChangesAnswers.front();
  saveChangesAnswers.pop_front();
  return answer;
}

void ScriptedDialogs::showFailure(QWidget*, const QString& what, const QString& detail) {
  failures.push_back({what, detail});
}

bool ScriptedDialogs::confirm(QWidget*, const QString& question, const QString& detail) {
  // Questions are logged here but do not add to `asked`; the same holds for failures.
  questions.push_back({question, detail});
  if (confirmAnswers.empty()) return false;
  const bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

std::string gameFile(const GameRecord& game) { return gameFileBytes(game); }

std::string reportOutput(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << fromPath(argument);
  QProcess report;
  report.start(QStringLiteral(NUBARA_REPORT_BIN), list);
  // False after 30 seconds or when the program cannot start; the check is not fatal, so the output
  // read so far is still returned.
  EXPECT_TRUE(report.waitForFinished(30000));
  EXPECT_EQ(report.exitCode(), 0) << report.readAllStandardError().toStdString();
  return report.readAllStandardOutput().toStdString();
}

QPushButton* button(QWidget* window, int id) {
  // Only direct children count, so a control nested in another widget gives null.
  return window->findChild<QPushButton*>(controlName(id), Qt::FindDirectChildrenOnly);
}

QLabel* label(QWidget* window, int id) {
  return window->findChild<QLabel*>(controlName(id), Qt::FindDirectChildrenOnly);
}

QString text(QWidget* window, int id) {
  // Buttons are tried before labels, so a button wins if both carry the id.
  if (QPushButton* found = button(window, id)) return found->text();
  if (QLabel* found = label(window, id)) return found->text();
  ADD_FAILURE() << "no control " << id;
  return QString();
}

int bitmapOf(QWidget* window, int id) {
  QLabel* found = label(window, id);
  if (found == nullptr) {
    ADD_FAILURE() << "no picture " << id;
    return -1;
  }
  // A label without the property gives 0, which differs from the -1 of a missing label.
  return found->property("bitmap").toInt();
}

}  // namespace nubara::testing
