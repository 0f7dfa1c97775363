#include "user_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStringList>

#include "ui_text.h"

namespace nubara {
namespace {

// Qt takes the patterns from the last parentheses of each filter name.
const QStringList& gameFileFilters() {
  static const QStringList filters = {QStringLiteral("data Files (*.txt)"),
                                      QStringLiteral("All Files (*.*)")};
  return filters;
}

const QStringList& csvFileFilters() {
  static const QStringList filters = {QStringLiteral("data Files (*.csv)"),
                                      QStringLiteral("All Files (*.*)")};
  return filters;
}

// A save dialog that takes a new name, adds the suffix the filter implies
// and asks before it replaces an existing file.
std::string askSavePath(QWidget* owner, const QStringList& filters, const QString& suffix) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return toPath(dialog.selectedFiles().front());
}

}  // namespace

std::vector<std::string> QtUserDialogs::openGameFiles(QWidget* owner) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(gameFileFilters());
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  std::vector<std::string> paths;
  if (dialog.exec() != QDialog::Accepted) return paths;
  for (const QString& file : dialog.selectedFiles()) paths.push_back(toPath(file));
  return paths;
}

std::string QtUserDialogs::saveGameFile(QWidget* owner) {
  return askSavePath(owner, gameFileFilters(), QStringLiteral("txt"));
}

std::string QtUserDialogs::exportCsvFile(QWidget* owner) {
  return askSavePath(owner, csvFileFilters(), QStringLiteral("csv"));
}

int UserDialogs::runModal(QDialog& dialog) { return dialog.exec(); }
bool QtUserDialogs::setUpPrinter(QWidget* owner, QPrinter& printer) {
  QPrintDialog dialog(&printer, owner);
  // The sheet is one page: there is no range to choose.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return dialog.exec() == QDialog::Accepted;
}

void QtUserDialogs::showFailure(QWidget* owner, const QString& what, const QString& detail) {
  QMessageBox::warning(owner, QStringLiteral("Nubara"), what + QLatin1Char('\n') + detail);
}

bool QtUserDialogs::confirm(QWidget* owner, const QString& question, const QString& detail) {
  return QMessageBox::question(
             owner, QStringLiteral("Nubara"), question + QLatin1Char('\n') + detail,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace nubara
