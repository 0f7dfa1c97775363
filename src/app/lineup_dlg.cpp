/*
 * Runs the lineup dialog on a working state and hands that state to the session when the dialog
 * has closed. A double-clicked row goes from the state's table into the player dialog and, if
 * accepted there, back into the table, after which the list is shown again. The team name is read
 * from its field only on OK. List rows and table lines share one index, which the row editing
 * relies on.
 */
#include "lineup_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "dialog_units.h"
#include "lineup/lineup_texts.h"
#include "player_dlg.h"
#include "session/game_session.h"
#include "tabbed_text.h"
#include "ui_text.h"
#include "user_dialogs.h"

namespace nubara {
namespace {

constexpr int kListId = 1068;
constexpr int kTeamNameId = 1069;
constexpr int kHeaderId = 1070;
constexpr int kTabStopUnits = 32;  // the default tab stops of a list box and a static

}  // namespace

CLineupDlg::CLineupDlg(LineupDialogState& state, UserDialogs& dialogs, QWidget* owner)
    : QDialog(owner), state_(state), dialogs_(dialogs) {
  setFont(uiFont());
  const DialogUnits units(font());
  setWindowTitle(QStringLiteral("メンバー表"));
  setFixedSize(units.size(189, 245));
  // One tab stop in pixels serves both the header and the list rows, so that their columns line
  // up.
  const qreal tabStop = units.x(kTabStopUnits);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(controlName(1));
  ok->setGeometry(units.rect(132, 7, 50, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(controlName(2));
  cancel->setGeometry(units.rect(132, 24, 50, 14));
  connect(ok, &QPushButton::clicked, this, &CLineupDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CLineupDlg::reject);

  list_ = new QListWidget(this);
  list_->setObjectName(controlName(kListId));
  list_->setGeometry(units.rect(7, 60, 153, 178));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setUniformItemSizes(true);
  // A view does not take ownership of its delegate; the list as parent is what frees it.
  list_->setItemDelegate(new TabbedLineDelegate(tabStop, list_));
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnEditRow(list_->row(item)); });

  teamName_ = new QLineEdit(QString::fromStdString(state_.teamNameText()), this);
  teamName_->setObjectName(controlName(kTeamNameId));
  teamName_->setGeometry(units.rect(7, 21, 116, 16));

  auto* label = new QLabel(QStringLiteral("チーム名"), this);
  label->setObjectName(controlName(-1));
  label->setGeometry(units.rect(7, 10, 47, 8));

  // The template says "選手"; the open dialog shows the header.
  auto* header = new TabbedLabel(fromCp932(lineupHeaderText()), tabStop, this);
  header->setObjectName(controlName(kHeaderId));
  header->setGeometry(units.rect(7, 49, 153, 9));

  setTabOrder(ok, cancel);
  setTabOrder(cancel, list_);
  setTabOrder(list_, teamName_);

  player_ = new CPlayerDlg(dialogs_, this);
  ShowLines();
}

void CLineupDlg::ShowLines() {
  const std::vector<std::string>& lines = state_.table().lines();
  // Existing rows are rewritten in place and missing ones appended, so the first call fills the
  // list and later ones keep its selection and scroll position. No row is removed, so the table
  // must not have fewer lines than before.
  for (size_t i = 0; i < lines.size(); ++i) {
    const QString text = shownFromCp932(lines[i]);
    if (QListWidgetItem* item = list_->item(static_cast<int>(i)))
      item->setText(text);
    else
      list_->addItem(text);
  }
}

void CLineupDlg::OnEditRow(int line) {
  LineupTable& table = state_.table();
  const std::optional<PlayerTexts> filled = table.playerTexts(line);
  if (!filled) return;
  // The player dialog still holds the texts of the row edited before, so they are replaced before
  // it opens. Unless it is accepted, the table stays as it is.
  player_->setTexts(*filled);
  if (dialogs_.runModal(*player_) != QDialog::Accepted) return;
  if (table.editRow(line, player_->texts()) == LineupTable::RowEdit::TableFull) {
    const LineupMessage message = tableFullMessage();
    dialogs_.showFailure(this, fromCp932(message.what), fromCp932(message.detail));
    return;
  }
  ShowLines();
}

void CLineupDlg::accept() {
  const std::string typed = teamName_->text().toStdString();
  // A refused name leaves the dialog open and the state unconfirmed, with the cursor back in the
  // field.
  if (const auto refusal = state_.refuseTeamName(typed)) {
    dialogs_.showFailure(this, fromCp932(refusal->what), fromCp932(refusal->detail));
    teamName_->setFocus();
    return;
  }
  // Confirmed before the dialog closes, as RunLineupDialog asks the state, not the dialog's
  // result, whether OK was given.
  state_.confirm(typed);
  QDialog::accept();
}

bool RunLineupDialog(GameSession& session, TeamSide side, UserDialogs& dialogs, QWidget* owner) {
  if (!session.hasGame()) return false;
  LineupDialogState state(session.game(), side);
  {
    // The dialog refers to `state`, so the block destroys it before the session is given the
    // state.
    CLineupDlg dialog(state, dialogs, owner);
    dialogs.runModal(dialog);
  }
  // Called after Cancel as well: an unconfirmed state may still have changed the game, and then
  // `changed` alone makes the result true.
  const CommandResult result = session.finishLineup(state);
  return state.confirmed() || result.changed;
}

}  // namespace nubara
