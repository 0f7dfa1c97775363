#pragma once

// Helpers of the window tests: dialogs answered by the test, a scratch
// folder, a small game of known content, and control lookups by id.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/game_record.h"
#include "user_dialogs.h"

class QPrinter;

// Failure messages show Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace nubara::testing {

// Answers each dialog with the next scripted answer (cancel when none is
// left) and records every failure shown.
class ScriptedDialogs : public UserDialogs {
 public:
  std::deque<std::vector<std::string>> openAnswers;
  std::deque<std::string> saveAnswers;
  std::deque<std::string> exportAnswers;
  // Each sets up the printer as a user would and returns true, or returns
  // false for a cancelled print dialog.
  std::deque<std::function<bool(QPrinter&)>> printAnswers;
  struct Failure {
    QString what;
    QString detail;
  };
  std::vector<Failure> failures;
  int asked = 0;

  std::vector<std::string> openGameFiles(QWidget*) override;
  std::string saveGameFile(QWidget*) override;
  std::string exportCsvFile(QWidget*) override;
  bool setUpPrinter(QWidget*, QPrinter& printer) override;
  void showFailure(QWidget*, const QString& what, const QString& detail) override;
};

// A fresh folder, removed with its contents at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::string folder_;
};

// A short game with hand-checked views (see test_support.cpp):
// 2026-05-04 13:05 JST, the top of the second inning still open.
GameRecord smallGame();
inline constexpr int32_t kSmallGameTime = 1777867500;

// The bytes of `game` as a game file.
std::string gameFile(const GameRecord& game);

// Compares two byte strings and, when they differ, says where: the offset
// and the bytes around the first difference.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected);

// Runs nubara-report with `arguments` and gives its standard output.
std::string reportOutput(const std::vector<std::string>& arguments);

QPushButton* button(QWidget* window, int id);
QLabel* label(QWidget* window, int id);
QString text(QWidget* window, int id);  // caption of a button or label
int bitmapOf(QWidget* window, int id);  // the bitmap a picture shows

}  // namespace nubara::testing
