#include "stats_dlg.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

#include "dialog_units.h"
#include "stats/stats_lines.h"
#include "ui_text.h"

namespace nubara {
namespace {

// Draws a line with its tabs expanded at fixed stops and cuts it at the
// right edge, like a list box without tab stops of its own.
class TabbedLineDelegate : public QStyledItemDelegate {
 public:
  TabbedLineDelegate(qreal tabStop, QObject* parent)
      : QStyledItemDelegate(parent), tabStop_(tabStop) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabStopDistance(tabStop_);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(QRectF(option.rect).adjusted(2, 0, 0, 0), index.data().toString(), layout);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), option.fontMetrics.height());
  }

 private:
  qreal tabStop_;
};

constexpr int kListId = 1063;
constexpr int kTabStopUnits = 32;  // a list box's default tab stops

}  // namespace

CStatsDlg::CStatsDlg(QWidget* owner) : QDialog(owner) {
  setFont(uiFont());
  const DialogUnits units(font());
  setWindowTitle(QStringLiteral("成績"));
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

  if (owner != nullptr) move(owner->mapToGlobal(QPoint(0, units.y(150))));
}

void CStatsDlg::FillStatistics(const TeamRecord& team) {
  for (const std::string& line : statisticsLines(team)) {
    auto* item = new QListWidgetItem(fromCp932(line), list_);
    item->setFlags(Qt::ItemIsEnabled);
  }
}

}  // namespace nubara
