/*
 * Runs the real Qt dialogs and answers them from inside their own modal loops. Each check queues a
 * zero-delay timer, then makes the blocking call; the timer fires once the dialog is up, reads its
 * state and closes it, which lets the call return. The timer must therefore be set before the
 * call. What the callback noted is compared with the expected setup, and the call's result with
 * the expected answer.
 */
#include "user_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "test_support.h"
#include "ui_text.h"

namespace nubara::testing {
namespace {

// What the callback read from a file dialog. If no dialog was found the defaults stay, and the
// empty filter list then fails the comparisons too.
struct Seen {
  QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
  QStringList filters;
  QString suffix;
  bool confirmsOverwrite = false;
};

// Opens a dialog of the real implementation, notes how it is set up and
// answers it with `answer` (cancel when empty).
Seen inspectFileDialog(const std::function<void()>& open, const QString& answer = QString()) {
  Seen seen;
  // Capturing locals by reference works because `open` blocks until the callback has closed the
  // dialog, so they outlive it.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no file dialog";
      return;
    }
    // The values follow the field order of Seen. Qt's option is a negative one, so it is inverted
    // to tell whether overwriting is confirmed.
    seen = {dialog->acceptMode(), dialog->fileMode(), dialog->nameFilters(),
            dialog->defaultSuffix(), !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
    if (answer.isEmpty()) {
      dialog->reject();
    } else {
      dialog->selectFile(answer);
      // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
      // cast still reaches the file dialog's version.
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the name
    }
  });
  open();
  return seen;
}

TEST(QtUserDialogs, FileDialogsOfferTheirFiltersSuffixesAndModes) {
  QtUserDialogs dialogs;
  // Starts with an entry so that the emptiness check below proves the cancelled call returned an
  // empty list.
  std::vector<std::string> opened{"x"};
  const Seen load = inspectFileDialog([&] { opened = dialogs.openGameFiles(nullptr); });
  EXPECT_EQ(load.acceptMode, QFileDialog::AcceptOpen);
  EXPECT_EQ(load.fileMode, QFileDialog::ExistingFiles);  // several files at once
  EXPECT_EQ(load.filters, QStringList({"data Files (*.txt)", "All Files (*.*)"}));
  EXPECT_EQ(load.suffix, QStringLiteral("txt"));
  EXPECT_TRUE(opened.empty()) << "a cancelled dialog gives nothing";

  const Seen save = inspectFileDialog([&] { dialogs.saveGameFile(nullptr); });
  EXPECT_EQ(save.acceptMode, QFileDialog::AcceptSave);
  EXPECT_EQ(save.fileMode, QFileDialog::AnyFile);  // a new name is fine
  EXPECT_TRUE(save.confirmsOverwrite);
  EXPECT_EQ(save.filters, QStringList({"data Files (*.txt)", "All Files (*.*)"}));
  EXPECT_EQ(save.suffix, QStringLiteral("txt"));

  const Seen csv = inspectFileDialog([&] { dialogs.exportCsvFile(nullptr); });
  EXPECT_EQ(csv.acceptMode, QFileDialog::AcceptSave);
  EXPECT_TRUE(csv.confirmsOverwrite);
  EXPECT_EQ(csv.filters, QStringList({"data Files (*.csv)", "All Files (*.*)"}));
  EXPECT_EQ(csv.suffix, QStringLiteral("csv"));
}

TEST(QtUserDialogs, ASaveDialogTakesANewNameAndAddsTheSuffix) {
  TempFolder folder;
  QtUserDialogs dialogs;
  std::string chosen;
  inspectFileDialog([&] { chosen = dialogs.exportCsvFile(nullptr); },
                    fromPath(folder.path("new-export")));
  // The name was typed without an extension, so "new-export" comes back as "new-export.csv"
  // through the default suffix.
  EXPECT_EQ(chosen, folder.path("new-export.csv"));
}

TEST(QtUserDialogs, TheSaveQuestionNamesTheFileAndGivesTheButtonPressed) {
  // One way of closing the question; the caption stays empty for Escape, where no button is read.
  struct Case {
    QMessageBox::StandardButton press;  // NoButton: Escape
    SaveChoice expected;
    QString caption;
  };
  const Case cases[] = {
      {QMessageBox::Save, SaveChoice::Save, QStringLiteral("保存(&S)")},
      {QMessageBox::Discard, SaveChoice::Discard, QStringLiteral("保存しない(&N)")},
      {QMessageBox::Cancel, SaveChoice::Cancel, QStringLiteral("キャンセル")},
      {QMessageBox::NoButton, SaveChoice::Cancel, QString()},
  };
  QtUserDialogs dialogs;
  for (const Case& c : cases) {
    QString question, caption;
    // A single shot fires once, so each case sets its own timer before asking.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        ADD_FAILURE() << "no question";
        return;
      }
      question = box->text();
      if (c.press == QMessageBox::NoButton) {
        box->reject();
      } else {
        // The caption is read before the click, since the click closes the box.
        caption = box->button(c.press)->text();
        box->button(c.press)->click();
      }
    });
    // This call returns only after the callback has closed the box, so `question` and `caption`
    // are filled for the two checks after it.
    EXPECT_EQ(dialogs.askSaveChanges(nullptr, QStringLiteral("game.txt")), c.expected) << c.press;
    EXPECT_EQ(question, QStringLiteral("「game.txt」の変更を保存しますか？"));
    EXPECT_EQ(caption, c.caption);
  }
}

}  // namespace
}  // namespace nubara::testing
