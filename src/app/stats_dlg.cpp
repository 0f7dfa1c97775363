#include "stats_dlg.h"

#include <QFontMetricsF>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <cmath>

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
    // Segment by segment: far cheaper than a full text layout per line.
    const QString line = index.data().toString();
    const QFontMetricsF metrics(option.font);
    const qreal left = option.rect.left() + 2;
    const qreal baseline =
        option.rect.top() + (option.rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    qreal x = 0;
    for (qsizetype start = 0; start <= line.size();) {
      qsizetype end = line.indexOf(QLatin1Char('\t'), start);
      if (end < 0) end = line.size();
      if (end > start) {
        const QString segment = line.mid(start, end - start);
        painter->drawText(QPointF(left + x, baseline), segment);
        x += metrics.horizontalAdvance(segment);
      }
      if (end == line.size() || left + x > option.rect.right()) break;
      x = (std::floor(x / tabStop_) + 1) * tabStop_;  // the next stop after the text
      start = end + 1;
    }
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
  if (list_ != nullptr) list_->resize((size() - listMargins_).expandedTo(QSize(0, 0)));
}

void CStatsDlg::FillStatistics(const TeamRecord& team) {
  for (const std::string& line : statisticsLines(team)) {
    auto* item = new QListWidgetItem(fromCp932(line), list_);
    item->setFlags(Qt::ItemIsEnabled);
  }
}

}  // namespace nubara
