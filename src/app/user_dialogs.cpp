/*
 * Puts the program's questions to the user through Qt's file, print and message dialogs and turns
 * the answers into plain values. Chosen files come back as platform path bytes, and a cancelled
 * file dialog gives an empty result, which callers must test before using it. The defaults of the
 * UserDialogs base class are here too, so another implementation inherits them unless it overrides
 * them.
 */
#include "user_dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "qt_japanese.h"
#include "status_text.h"
#include "ui_text.h"

namespace nubara {
namespace {

// Qt takes the patterns from the last parentheses of each filter name.
const QStringList& gameFileFilters() {
  // Built at the first call and shared afterwards, which is why a reference can be returned. The
  // first entry is the filter a new dialog starts with.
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
  // Added only when the typed name has no suffix: with "txt", game becomes game.txt while game.dat
  // stays as typed.
  dialog.setDefaultSuffix(suffix);
  fitFileDialog(dialog);
  // Cancelling and an accepted dialog without a file both give the empty string, so the caller has
  // one case to test.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return toPath(dialog.selectedFiles().front());
}

}  // namespace

std::vector<std::string> QtUserDialogs::openGameFiles(QWidget* owner) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Lets the user pick several files at once, but only ones that exist.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(gameFileFilters());
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  fitFileDialog(dialog);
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

void UserDialogs::showStatus(QWidget* owner, const QString& what, const Status& status) {
  // Goes through the virtual showFailure, so a class that overrides only that method also receives
  // the failures reported as a Status.
  showFailure(owner, what, statusText(status));
}

bool QtUserDialogs::setUpPrinter(QWidget* owner, QPrinter& printer) {
  QPrintDialog dialog(&printer, owner);
  // The sheet is one page: there is no range to choose.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  // The dialog works on the caller's printer itself, so the settings need no copying back; the
  // result only says whether to go on.
  return dialog.exec() == QDialog::Accepted;
}

bool QtUserDialogs::setUpPrinterWithBoxChoice(QWidget* owner, QPrinter& printer, bool& withBox) {
  QPrintDialog dialog(&printer, owner);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  // The box score's page is the dialog's one option of the program's own.
  auto* options = new QWidget;
  // Qt uses the widget's window title as the caption of its tab.
  options->setWindowTitle(QStringLiteral("公式記録"));
  auto* box = new QCheckBox(QStringLiteral("公式記録を2ページ目に印刷する(&K)"), options);
  box->setObjectName(QStringLiteral("printOfficialBox"));
  box->setChecked(withBox);
  (new QVBoxLayout(options))->addWidget(box);
  dialog.setOptionTabs({options});
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Read while the dialog and its check box still exist, and only after acceptance, so cancelling
  // leaves the caller's earlier choice as it was.
  if (accepted) withBox = box->isChecked();
  return accepted;
}

SaveChoice UserDialogs::askSaveChanges(QWidget* owner, const QString& fileName) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Nubara"),
                  QStringLiteral("「%1」の変更を保存しますか？").arg(fileName),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
  box.setInformativeText(QStringLiteral("保存しないと、変更は失われます。"));
  // New labels do not change which standard button this is, so the switch on exec() can still
  // compare with Save, Discard and Cancel.
  box.button(QMessageBox::Save)->setText(QStringLiteral("保存(&S)"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("保存しない(&N)"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  box.setDefaultButton(QMessageBox::Save);
  // Escape and the close box then count as Cancel, the answer that neither saves nor drops the
  // changes.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    // Whatever is not clearly Save or Discard counts as Cancel, so no unexpected result can lose
    // the changes.
    default:
      return SaveChoice::Cancel;
  }
}

void QtUserDialogs::showFailure(QWidget* owner, const QString& what, const QString& detail) {
  QMessageBox::warning(owner, QStringLiteral("Nubara"), what + QLatin1Char('\n') + detail);
}

bool QtUserDialogs::confirm(QWidget* owner, const QString& question, const QString& detail) {
  // No is the default button, so pressing Enter without choosing does not agree to the step. Only
  // an explicit Yes gives true.
  return QMessageBox::question(
             owner, QStringLiteral("Nubara"), question + QLatin1Char('\n') + detail,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace nubara
