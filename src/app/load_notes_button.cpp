/*
 * Joins two sources into one list: the reader's diagnostics, copied in, and the findings of a
 * review of the game made at each SetNotes. SetNotes updates the button's count and refills the
 * list if its window was already made; the first click makes the window. Each line carries a play
 * index, which activating it passes to the showPlay callback. The game is kept only as a pointer
 * and read again when the list is filled, so it must live until the next SetNotes.
 */
#include "load_notes_button.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "io/file_io.h"
#include "session/load_report.h"
#include "ui_text.h"
#include "user_dialogs.h"

namespace nubara {
namespace {

constexpr int kPlayRole = Qt::UserRole;  // the play index of a line, -1 for none

// Where a finding stands, as the play viewer names it.
QString placeOf(const GameRecord& game, const Finding& finding) {
  // The most exact place wins: a play within the game, then a team's member, then the team, then
  // the half-inning. A finding with play -1, team 1 and a member whose number is 18 gives "後攻 背番号
  // 18".
  if (finding.play >= 0 && finding.play < game.playCount()) {
    const PlayRecord& play = game.plays[static_cast<size_t>(finding.play)];
    QString place = QString::fromStdString(halfInningName(play.halfInning));
    if (play.battingOrder >= 1 && play.battingOrder <= 9)
      place += QStringLiteral(" %1番").arg(play.battingOrder);
    return place + QStringLiteral(" (プレー %1)").arg(finding.play);
  }
  const QString team = finding.team == 0   ? QStringLiteral("先攻")
                       : finding.team == 1 ? QStringLiteral("後攻")
                                           : QString();
  if (finding.member >= 0 && finding.member < kMaxMembers && !team.isEmpty()) {
    const TeamRecord& t = finding.team == 0 ? game.teamBef : game.teamAft;
    return team +
           QStringLiteral(" 背番号 %1").arg(t.members[static_cast<size_t>(finding.member)].number);
  }
  if (!team.isEmpty()) return team;
  return QString::fromStdString(halfInningName(finding.halfInning));
}

// A count as the list's lines write theirs: 1,999,990.
QString grouped(int64_t count) { return QString::fromStdString(groupedNumber(count)); }

}  // namespace

LoadNotesButton::LoadNotesButton(UserDialogs& dialogs, QWidget* parent)
    : QPushButton(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("loadNotes"));
  setAutoDefault(false);
  hide();
  connect(this, &QPushButton::clicked, this, &LoadNotesButton::OnShowNotes);
}

void LoadNotesButton::SetNotes(const std::string& path, const Diagnostics& diagnostics,
                               const GameRecord* game) {
  path_ = path;
  diagnostics_ = diagnostics;
  game_ = game;
  findings_.clear();
  // Without a game there are no findings, which is why FillList may dereference game_ for each
  // finding without a test.
  if (game) reviewGame(*game, findings_);
  // Qualified because the member function errorCount() hides the free one inside the class.
  errors_ = nubara::errorCount(findings_);
  // With 3 reader lines, 2 errors and 1 warning the button says "注意 6 件" and the tool tip gives 3,
  // 2 and 1, the warnings being the findings less the errors.
  const int64_t count = diagnostics_.total() + static_cast<int64_t>(findings_.size());
  setText(QStringLiteral("注意 %1 件").arg(grouped(count)));
  setToolTip(QStringLiteral("読み込みの注意 %1 行、記録の誤り %2 件、注意 %3 件を表示します")
                 .arg(grouped(diagnostics_.total()))
                 .arg(grouped(errors_))
                 .arg(grouped(static_cast<int64_t>(findings_.size()) - errors_)));
  setVisible(count != 0);
  // The window stays in being when closed, so it is refilled even while hidden.
  if (window_) FillList();
}

void LoadNotesButton::OnShowNotes() {
  if (diagnostics_.empty() && findings_.empty()) return;
  if (!window_) {
    // Beside the main window, so that the user can correct play after play.
    window_ = new QDialog(window());
    window_->setObjectName(QStringLiteral("notesWindow"));
    window_->setWindowTitle(QStringLiteral("注意"));
    auto* layout = new QVBoxLayout(window_);
    heading_ = new QLabel(window_);
    heading_->setWordWrap(true);
    list_ = new QListWidget(window_);
    list_->setObjectName(QStringLiteral("notesList"));
    layout->addWidget(heading_);
    layout->addWidget(list_);
    window_->resize(520, 300);
    connect(list_, &QListWidget::itemActivated, this, &LoadNotesButton::OnItemActivated);
  }
  // Needed for the first opening: SetNotes fills the list only when the window exists.
  FillList();
  window_->show();
  window_->raise();
}

void LoadNotesButton::FillList() {
  heading_->setText(QStringLiteral("%1: 読み込みの注意 %2 行、記録の誤り %3 件、注意 %4 件")
                        .arg(fromPath(path_))
                        .arg(grouped(diagnostics_.total()))
                        .arg(grouped(errors_))
                        .arg(grouped(static_cast<int64_t>(findings_.size()) - errors_)));
  list_->clear();
  // Within errors and within warnings, the plays in game order, then the
  // half-innings, the totals and the rosters.
  std::vector<const Finding*> ordered;
  for (const Finding& finding : findings_) ordered.push_back(&finding);
  // Findings without a play get the largest key and go last: plays 7, -1, 2 become 2, 7, -1. The
  // sort must be stable, since findings with equal keys keep the order in which the review gave
  // them.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Finding* a, const Finding* b) {
    const int32_t left = a->play >= 0 ? a->play : INT32_MAX;
    const int32_t right = b->play >= 0 ? b->play : INT32_MAX;
    return left < right;
  });
  // Runs over the sorted findings once per severity, so that the reader's notes can be put between
  // errors and warnings.
  const auto addFindings = [&](Severity severity, const QString& label) {
    for (const Finding* found : ordered) {
      const Finding& finding = *found;
      if (finding.severity() != severity) continue;
      auto* item = new QListWidgetItem(label + placeOf(*game_, finding) + QStringLiteral(": ") +
                                       QString::fromStdString(findingText(finding, true)));
      item->setData(kPlayRole, finding.play);
      list_->addItem(item);
    }
  };
  addFindings(Severity::Error, QStringLiteral("誤り "));
  // The full path stands above the lines; each says its line number.
  for (const std::string& line : noteLines(diagnostics_, kListedLines)) {
    auto* item = new QListWidgetItem(QStringLiteral("読込 ") + QString::fromStdString(line));
    // A reader's note belongs to no play, so activating it does nothing.
    item->setData(kPlayRole, -1);
    list_->addItem(item);
  }
  addFindings(Severity::Warning, QStringLiteral("注意 "));
}

void LoadNotesButton::OnItemActivated(QListWidgetItem* item) {
  const int play = item ? item->data(kPlayRole).toInt() : -1;
  // The callback may not have been set, and calling an empty std::function throws.
  if (play >= 0 && showPlay_) showPlay_(play);
}

}  // namespace nubara
