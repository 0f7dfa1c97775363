/*
 * Draws single lines of text with tabs expanded at evenly spaced stops. The list delegate and the
 * label both work out a baseline that centres the text vertically, set font and pen on the
 * painter, and hand over to the same drawing function. That function uses the painter as it finds
 * it, so font and metrics must match or the stops drift from the text.
 */
#include "tabbed_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace nubara {
namespace {

// The baseline that centres a line of `metrics` in `rect`.
qreal centredBaseline(const QRectF& rect, const QFontMetricsF& metrics) {
  // For a top of 10, a height of 20, and metrics of height 14 and ascent 11, the baseline is 10 +
  // 3 + 11 = 24.
  return rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
}

}  // namespace

void drawTabbedLine(QPainter& painter, const QFontMetricsF& metrics, qreal left, qreal baseline,
                    qreal right, const QString& text, qreal tabStop) {
  // Segment by segment: far cheaper than a full text layout per line.
  qreal x = 0;
  // The x position counts from `left`, so the stops do too. The condition allows start to equal
  // the size, which happens for empty text or after a trailing tab; nothing is drawn then and the
  // break below ends the loop.
  for (qsizetype start = 0; start <= text.size();) {
    qsizetype end = text.indexOf(QLatin1Char('\t'), start);
    if (end < 0) end = text.size();
    if (end > start) {
      const QString segment = text.mid(start, end - start);
      painter.drawText(QPointF(left + x, baseline), segment);
      x += metrics.horizontalAdvance(segment);
    }
    if (end == text.size() || left + x > right) break;
    // With stops every 40 pixels, text ending at 39 moves on to 40, but text ending exactly at 40
    // moves to 80, so a tab always advances. The stop distance must be above zero, as it is a
    // divisor.
    x = (std::floor(x / tabStop) + 1) * tabStop;  // the next stop after the text
    start = end + 1;
  }
}

TabbedLineDelegate::TabbedLineDelegate(qreal tabStop, QObject* parent)
    : QStyledItemDelegate(parent), tabStop_(tabStop) {}

void TabbedLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  painter->save();
  painter->setClipRect(option.rect);
  if (selected) painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
  const QFontMetricsF metrics(option.font);
  painter->setFont(option.font);
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  drawTabbedLine(*painter, metrics, option.rect.left() + 2, centredBaseline(option.rect, metrics),
                 option.rect.right(), index.data().toString(), tabStop_);
  painter->restore();
}

QSize TabbedLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), option.fontMetrics.height());
}

TabbedLabel::TabbedLabel(const QString& text, qreal tabStop, QWidget* parent)
    : QLabel(text, parent), tabStop_(tabStop) {}

void TabbedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetricsF metrics(font());
  drawTabbedLine(painter, metrics, 0, centredBaseline(QRectF(rect()), metrics), width(), text(),
                 tabStop_);
}

}  // namespace nubara
