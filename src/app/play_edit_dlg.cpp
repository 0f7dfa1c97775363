/*
 * Shows one play as a dialog of lists and turns the button pressed into a command for the session.
 * The constructor has form_ built from the game, makes the controls, fills them from form_ and
 * widens the window to suit the rows. The combo boxes hold the rows of form_ in the same order, so
 * Selection can hand plain indexes to ReadChoices. Except for cancelling, the buttons end in
 * Finish, and runPlayCorrection passes the stored command and choices on once the dialog has
 * closed.
 */
#include "play_edit_dlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cstdint>

#include "dialog_units.h"
#include "session/game_session.h"
#include "ui_text.h"
#include "user_dialogs.h"

namespace nubara {
namespace {

// A list and the label to its left, in dialog units.
struct ListLayout {
  EditList list;
  const char* label;
  int labelX, y, labelWidth, listX, listWidth;
};

// In dialog units the columns run left to right without touching: the left lists end at 82 + 80 =
// 162, before the middle labels at 168, and the middle lists end at 216 + 76 = 292, before the
// buttons at 296.
constexpr int kLeftLabel = 7, kLeftLabelWidth = 72, kLeftList = 82, kLeftListWidth = 80;
constexpr int kMidLabel = 168, kMidLabelWidth = 46, kMidList = 216, kMidListWidth = 76;
constexpr int kListHeight = 13;

constexpr ListLayout left(EditList list, const char* label, int y) {
  return {list, label, kLeftLabel, y, kLeftLabelWidth, kLeftList, kLeftListWidth};
}
constexpr ListLayout middle(EditList list, const char* label, int y) {
  return {list, label, kMidLabel, y, kMidLabelWidth, kMidList, kMidListWidth};
}

// The left column from the kind to the third base runner, then (after the
// runs-scored list box) the runs batted in and the fielder; the middle
// column the nine positions by code, the man to the bench and the man to
// the field.
constexpr ListLayout kLists[] = {
    left(EditList::Kind, "打撃／交代", 7),
    left(EditList::Batter, "打者", 22),
    left(EditList::Result, "結果", 37),
    left(EditList::Strikes, "ストライクカウント", 52),
    left(EditList::Balls, "ボールカウント", 67),
    left(EditList::Outs, "アウトカウント", 82),
    left(EditList::Runner1, "1塁ランナー", 97),
    left(EditList::Runner2, "2塁ランナー", 112),
    left(EditList::Runner3, "3塁ランナー", 127),
    left(EditList::Rbi, "打点", 235),
    left(EditList::Fielder, "打球処理守備位置", 250),
    middle(EditList::Pitcher, "ピッチャー", 20),
    middle(EditList::Catcher, "キャッチャー", 35),
    middle(EditList::FirstBase, "ファースト", 50),
    middle(EditList::SecondBase, "セカンド", 65),
    middle(EditList::ThirdBase, "サード", 80),
    middle(EditList::Shortstop, "ショート", 95),
    middle(EditList::LeftField, "レフト", 110),
    middle(EditList::CentreField, "センター", 125),
    middle(EditList::RightField, "ライト", 140),
    middle(EditList::ToBench, "ベンチへ", 173),
    middle(EditList::ToField, "守備へ", 188),
};

// CreateControls names each button by its id and finds it again by that name to connect it, so an
// id must change in both places.
struct ButtonLayout {
  int id;
  const char* caption;
  int y;
};

constexpr int kButtonX = 296, kButtonWidth = 38, kButtonHeight = 14;
constexpr ButtonLayout kButtons[] = {
    {1, "修正", 7},     {1075, "前に挿入", 25}, {1106, "後に挿入", 43},
    {1102, "削除", 61}, {2, "ｷｬﾝｾﾙ", 274},
};

QLabel* addLabel(QWidget* parent, const char* text, const QRect& place) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(controlName(-1));
  label->setGeometry(place);
  return label;
}

// The width at which every row of `combo` shows whole in its edit field.
int widthForRows(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = true;
  option.frame = true;
  // The 1000 pixels are only a trial width and cancel out: what the edit field lacks of them is
  // the room for frame and arrow. With a field of 970 and a widest row of 120, the result is 120 +
  // 30 + 5 = 155.
  option.rect = QRect(0, 0, 1000, combo.height());
  const int field =
      combo.style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
          .width();
  int widest = 0;
  for (int row = 0; row < combo.count(); ++row)
    widest = std::max(widest, combo.fontMetrics().horizontalAdvance(combo.itemText(row)));
  constexpr int kEditMargins = 2 * 2 + 1;  // the edit field's own room each side, the cursor
  return widest + (option.rect.width() - field) + kEditMargins;
}

}  // namespace

// The namespace is spelled out because the member FillControls would hide the free function. The
// font comes before the controls, since dialog units are converted through font().
CPlayEditDlg::CPlayEditDlg(const GameRecord& game, int32_t curPlay, QWidget* parent)
    : QDialog(parent), form_(nubara::FillControls(game, curPlay)) {
  setFont(uiFont());
  setWindowTitle(QStringLiteral("結果修正"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  CreateControls();
  FillControls();
}

void CPlayEditDlg::CreateControls() {
  const DialogUnits units(font());
  resize(units.size(338, 295));  // a resizable frame: the lists grow with it

  // Each EditList needs its entry in kLists, because later loops run over all kEditListCount
  // pointers in lists_ and use them directly.
  for (const ListLayout& entry : kLists) {
    const int labelHeight = 9, labelDrop = 2;
    const bool leftColumn = entry.listX == kLeftList;
    QLabel* label =
        addLabel(this, entry.label,
                 units.rect(entry.labelX, entry.y + labelDrop, entry.labelWidth, labelHeight));
    if (!leftColumn) placed_.push_back({label, label->geometry(), Column::Middle});
    auto* combo = new QComboBox(this);
    combo->setObjectName(controlName(controlId(entry.list)));
    combo->setEditable(true);
    // A typed text must not become a new row, which would have no counterpart in form_.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMaxVisibleItems(12);
    QRect place = units.rect(entry.listX, entry.y, entry.listWidth, kListHeight);
    place.setHeight(std::max(place.height(), combo->sizeHint().height()));
    combo->setGeometry(place);
    placed_.push_back({combo, place, leftColumn ? Column::LeftList : Column::MiddleList});
    QLineEdit* edit = combo->lineEdit();
    edit->installEventFilter(this);
    // Typed text stands for no row of the list.
    connect(edit, &QLineEdit::textEdited, combo, [combo, edit](const QString& text) {
      // Dropping the row empties the edit field and moves the cursor, so both are put back. With
      // row 3 chosen, one typed letter leaves the text as typed but the index at -1, which
      // Selection then reports. setEditText does not emit textEdited, so the handler does not call
      // itself.
      if (combo->currentIndex() < 0) return;
      const int cursor = edit->cursorPosition();
      combo->setCurrentIndex(-1);
      combo->setEditText(text);
      edit->setCursorPosition(cursor);
    });
    // A row longer than the field shows its beginning, as the list does.
    connect(combo, &QComboBox::currentIndexChanged, edit, [edit] { edit->setCursorPosition(0); });
    lists_[listIndex(entry.list)] = combo;
  }

  addLabel(this, "得点", units.rect(kLeftLabel, 144, kLeftLabelWidth, 9));
  scored_ = new QListWidget(this);
  scored_->setObjectName(controlName(kScoredListId));
  scored_->setSelectionMode(QAbstractItemView::MultiSelection);  // a click toggles a row
  scored_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scored_->setGeometry(units.rect(kLeftList, 142, kLeftListWidth, 88));
  placed_.push_back({scored_, scored_->geometry(), Column::LeftList});

  // These headings span a middle label and its list (168 + 124 = 292, the lists' right edge), so
  // they widen with the lists instead of only moving as the labels do.
  for (QLabel* caption :
       {addLabel(this, "守備・投手交代", units.rect(kMidLabel, 7, 124, 9)),
        addLabel(this, "守備・投手交代（ベンチ入替）", units.rect(kMidLabel, 160, 124, 9))}) {
    placed_.push_back({caption, caption->geometry(), Column::MiddleList});
  }

  for (const ButtonLayout& entry : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(entry.caption), this);
    button->setObjectName(controlName(entry.id));
    button->setGeometry(units.rect(kButtonX, entry.y, kButtonWidth, kButtonHeight));
    button->setDefault(entry.id == 1);
    placed_.push_back({button, button->geometry(), Column::Buttons});
  }
  const auto buttonOf = [this](int id) {
    return findChild<QPushButton*>(controlName(id), Qt::FindDirectChildrenOnly);
  };
  connect(buttonOf(1), &QPushButton::clicked, this, &CPlayEditDlg::OnOK);
  connect(buttonOf(1075), &QPushButton::clicked, this, &CPlayEditDlg::OnInsertBefore);
  connect(buttonOf(1106), &QPushButton::clicked, this, &CPlayEditDlg::OnInsertAfter);
  connect(buttonOf(1102), &QPushButton::clicked, this, &CPlayEditDlg::OnDelete);
  connect(buttonOf(2), &QPushButton::clicked, this, &QDialog::reject);
}

void CPlayEditDlg::FillControls() {
  for (size_t i = 0; i < kEditListCount; ++i) {
    QComboBox* combo = lists_[i];
    for (const ListRow& row : form_.lists[i]) combo->addItem(shownFromCp932(row.text));
    // Set after the rows are in, since Qt makes the first row added to an empty list current; -1
    // leaves no row chosen.
    combo->setCurrentIndex(form_.selection.rows[i]);
    // The rows are often wider than the field: the drop-down shows them whole.
    combo->view()->setMinimumWidth(
        std::max(combo->width(), combo->view()->sizeHintForColumn(0) + 24));
  }
  for (size_t row = 0; row < form_.scoredRows.size(); ++row) {
    scored_->addItem(shownFromCp932(form_.scoredRows[row].text));
    scored_->item(static_cast<int>(row))->setSelected(form_.selection.scored[row]);
  }
  // Connected only after the filling, so the row changes above do not run UpdateControlStates; the
  // direct call then sets the states for the opening kind.
  connect(list(EditList::Kind), &QComboBox::currentIndexChanged, this,
          &CPlayEditDlg::UpdateControlStates);
  UpdateControlStates();
  FitListsToRows();
}

void CPlayEditDlg::FitListsToRows() {
  // The room each column's widest row needs beyond the template's width.
  for (const Placed& entry : placed_) {
    auto* combo = qobject_cast<QComboBox*>(entry.widget);
    if (combo == nullptr) continue;
    int& need = entry.column == Column::LeftList ? leftNeed_ : middleNeed_;
    // The need starts at 0 and never goes negative: a list 160 wide whose rows want 200 gives 40,
    // and one whose rows fit adds nothing.
    need = std::max(need, widthForRows(*combo) - entry.place.width());
  }
  const int templateWidth = DialogUnits(font()).x(338);
  int width = templateWidth + leftNeed_ + middleNeed_;
  if (const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen()) {
    // The screen caps the width, but never below the template's. With a template of 700, needs of
    // 300 and 200 and a screen of 1100, the 1200 wanted becomes 1060.
    width = std::min(width, std::max(templateWidth, shown->availableGeometry().width() - 40));
  }
  resize(width, height());
  // Qt holds back a hidden window's resize event until it is shown, so the columns are laid out
  // here at once.
  LayOutColumns();
}

void CPlayEditDlg::LayOutColumns() {
  // The width beyond the template's goes to the two columns of lists, in the
  // shares their widest rows need (half each when every row fits).
  const int extra = std::max(0, width() - DialogUnits(font()).x(338));
  const int needs = leftNeed_ + middleNeed_;
  // With 360 pixels to spare and needs of 300 and 200, the left column gets 360 * 300 / 500 = 216
  // and the middle the remaining 144. Taking the middle as the remainder loses no pixel to
  // rounding, and the 64-bit product cannot overflow.
  const int left =
      needs > 0 ? static_cast<int>(static_cast<int64_t>(extra) * leftNeed_ / needs) : extra / 2;
  const int middle = extra - left;
  for (const Placed& entry : placed_) {
    // Starts from the template place each time, not the current geometry, so repeated resizes do
    // not add up.
    QRect place = entry.place;
    switch (entry.column) {
      case Column::LeftList:
        place.setWidth(place.width() + left);
        break;
      case Column::Middle:
        place.translate(left, 0);
        break;
      case Column::MiddleList:
        place.translate(left, 0);
        place.setWidth(place.width() + middle);
        break;
      case Column::Buttons:
        place.translate(left + middle, 0);
        break;
    }
    entry.widget->setGeometry(place);
  }
}

void CPlayEditDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOutColumns();
}

void CPlayEditDlg::UpdateControlStates() {
  const std::vector<ListRow>& kinds = form_.rows(EditList::Kind);
  const int row = list(EditList::Kind)->currentIndex();
  // Typed text in the kind list leaves its index at -1, which gives kNone here.
  const int32_t kind = row >= 0 && static_cast<size_t>(row) < kinds.size()
                           ? kinds[static_cast<size_t>(row)].data
                           : kNone;
  const std::optional<ListStates> states = nubara::UpdateControlStates(kind);
  // Without states for this kind, the lists stay enabled or disabled as they were.
  if (!states) return;
  for (size_t i = 0; i < kEditListCount; ++i) lists_[i]->setEnabled(states->enabled[i]);
  scored_->setEnabled(states->scoredEnabled);
}

// Reads every list, disabled ones too; a list with typed text or no row gives -1. The scored flags
// follow the order of form_.scoredRows.
PlayEditSelection CPlayEditDlg::Selection() const {
  PlayEditSelection selection;
  for (size_t i = 0; i < kEditListCount; ++i) selection.rows[i] = lists_[i]->currentIndex();
  for (int row = 0; row < scored_->count(); ++row)
    selection.scored.push_back(scored_->item(row)->isSelected());
  return selection;
}

// Command and choices are stored before accept(), because that ends the modal run and the caller
// reads them next. Only row indexes reach ReadChoices, not text typed into a list.
void CPlayEditDlg::Finish(PlayEditCommand command) {
  command_ = command;
  if (command != PlayEditCommand::Delete) choices_ = ReadChoices(form_, Selection());
  accept();
}

void CPlayEditDlg::OnOK() { Finish(PlayEditCommand::Correct); }
void CPlayEditDlg::OnInsertBefore() { Finish(PlayEditCommand::InsertBefore); }
void CPlayEditDlg::OnInsertAfter() { Finish(PlayEditCommand::InsertAfter); }
void CPlayEditDlg::OnDelete() { Finish(PlayEditCommand::Delete); }

bool CPlayEditDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true swallows the key, so it does not go on to the dialog's default button, which
    // is 修正 as well.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OnOK();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool runPlayCorrection(QWidget* owner, UserDialogs& dialogs, GameSession& session) {
  // Without a game or a play the line does nothing.
  if (session.refusePlayEdit(PlayEditCommand::Correct) != Refusal::None) return false;
  // The check above has to come first, since the constructor requires a current play.
  CPlayEditDlg dialog(session.game(), session.curPlay(), owner);
  if (dialogs.runModal(dialog) != QDialog::Accepted) return false;
  const CommandResult result = session.runPlayEdit(dialog.command(), dialog.choices());
  if (!result.done()) {
    const RefusalText text = refusalText(result.refusal, Language::Japanese);
    dialogs.showFailure(owner, QString::fromStdString(text.what), QString::fromStdString(text.why));
    return false;
  }
  return true;
}

}  // namespace nubara
