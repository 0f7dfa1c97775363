/*
 * Builds a window around one list, sized in dialog units of the window's font, and fills it with a
 * team's statistics lines. The constructor records the gap between window and list, and each later
 * resize gives the list the window's size less that gap. Filling only appends, so a second call on
 * the same window would add its lines below the first.
 */
#include "stats_dlg.h"

#include <QListWidget>

#include "dialog_units.h"
#include "stats/stats_lines.h"
#include "tabbed_text.h"
#include "ui_text.h"

namespace nubara {
namespace {

constexpr int kListId = 1063;
constexpr int kTabStopUnits = 32;  // a list box's default tab stops

}  // namespace

CStatsDlg::CStatsDlg(QWidget* owner) : QDialog(owner) {
  setFont(uiFont());
  const DialogUnits units(font());
  setWindowTitle(QStringLiteral("成績"));
  // The main window keeps the keyboard: a refresh must not move it away.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(units.size(423, 231));

  list_ = new QListWidget(this);
  list_->setObjectName(controlName(kListId));
  list_->setGeometry(units.rect(7, 7, 409, 217));
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new TabbedLineDelegate(units.x(kTabStopUnits), list_));
  listMargins_ = size() - list_->size();

  if (owner != nullptr) move(owner->mapToGlobal(QPoint(0, units.y(150))));
}

void CStatsDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The margins mean something only once the constructor has made the list, hence the null test.
  // expandedTo raises negative differences to 0.
  if (list_ != nullptr) list_->resize((size() - listMargins_).expandedTo(QSize(0, 0)));
}

void CStatsDlg::FillStatistics(const TeamRecord& team) {
  for (const std::string& line : statisticsLines(team)) {
    auto* item = new QListWidgetItem(shownFromCp932(line), list_);
    item->setFlags(Qt::ItemIsEnabled);
  }
}

}  // namespace nubara
