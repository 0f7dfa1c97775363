#pragma once

// The questions the program asks through the platform's own dialogs: which
// files to open or write, and the messages it shows. The windows ask only
// through this interface, so tests can answer in place of a user.

#include <QString>
#include <string>
#include <vector>

#include "common/status.h"

class QDialog;
class QPrinter;
class QWidget;

namespace nubara {

// What to do with a modified game before it is closed or replaced.
enum class SaveChoice { Save, Discard, Cancel };

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // The game files to load (one or several); empty when cancelled.
  virtual std::vector<std::string> openGameFiles(QWidget* owner) = 0;
  // The game file to save to, new or existing (an existing one only after
  // the user agreed to replace it); empty when cancelled.
  virtual std::string saveGameFile(QWidget* owner) = 0;
  // The CSV file to export to, on the same terms; empty when cancelled.
  virtual std::string exportCsvFile(QWidget* owner) = 0;
  // Lets the user set up `printer` for the score sheet: the printer or a PDF
  // file, the paper and the orientation. False when cancelled.
  virtual bool setUpPrinter(QWidget* owner, QPrinter& printer) = 0;
  // The same, with the choice of adding the official box score as a second
  // page in `withBox`; a dialog without that choice leaves it as it is.
  virtual bool setUpPrinterWithBoxChoice(QWidget* owner, QPrinter& printer, bool& withBox) {
    (void)withBox;
    return setUpPrinter(owner, printer);
  }
  // Tells the user that a command failed; `detail` names the file and reason.
  virtual void showFailure(QWidget* owner, const QString& what, const QString& detail) = 0;
  // Tells the user that a command failed for `status` (not ok): by default
  // showFailure() with the status in Japanese (statusText).
  virtual void showStatus(QWidget* owner, const QString& what, const Status& status);
  // Runs one of the program's own dialogs modally (play correction, lineup,
  // player settings) and gives its result, QDialog::Accepted or Rejected.
  virtual int runModal(QDialog& dialog);
  // Asks before a step that cannot be undone; `detail` says what it would do.
  // True when the user answers yes; no is the default answer.
  virtual bool confirm(QWidget* owner, const QString& question, const QString& detail) = 0;
  // Asks whether to save the changes of the game in `fileName` before it is
  // closed or replaced: save, discard them, or cancel (closing the question
  // cancels).
  virtual SaveChoice askSaveChanges(QWidget* owner, const QString& fileName);
};

// The dialogs of a run without a user (nubara --pdf, the benchmarks): every
// question is cancelled and a failure is only remembered.
class NoUserDialogs : public UserDialogs {
 public:
  std::vector<std::string> openGameFiles(QWidget*) override { return {}; }
  std::string saveGameFile(QWidget*) override { return {}; }
  std::string exportCsvFile(QWidget*) override { return {}; }
  bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
  bool confirm(QWidget*, const QString&, const QString&) override { return false; }
  void showFailure(QWidget*, const QString&, const QString&) override { failed_ = true; }
  // Whether a failure was shown.
  bool failed() const { return failed_; }

 protected:
  bool failed_ = false;
};

// The real dialogs: QFileDialog, QPrintDialog and QMessageBox.
class QtUserDialogs : public UserDialogs {
 public:
  std::vector<std::string> openGameFiles(QWidget* owner) override;
  std::string saveGameFile(QWidget* owner) override;
  std::string exportCsvFile(QWidget* owner) override;
  bool setUpPrinter(QWidget* owner, QPrinter& printer) override;
  bool setUpPrinterWithBoxChoice(QWidget* owner, QPrinter& printer, bool& withBox) override;
  void showFailure(QWidget* owner, const QString& what, const QString& detail) override;
  bool confirm(QWidget* owner, const QString& question, const QString& detail) override;
};

}  // namespace nubara
