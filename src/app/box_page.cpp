/*
 * Makes the box score text of a game and sets text on a grid whose column is as wide as the font's
 * digit 0. drawBoxPage() splits its text into a ColumnText, measures it, picks the font size and
 * draws. Measuring and drawing both count with columnsOf(), so a change there moves the two
 * together.
 */
#include "box_page.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "box/box_text.h"
#include "official_box_dlg.h"
#include "score_view_dlg.h"
#include "ui_text.h"

namespace nubara {
namespace {

// 'A' and U+FF71 give 1, U+5B89 gives 2. Looking at single UTF-16 units is enough for text decoded
// from CP932, which has no characters outside the BMP.
int columnsOf(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
}

qreal columnWidth(const QFont& font, const QPaintDevice* device) {
  return device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)).horizontalAdvance('0')
                : QFontMetricsF(font).horizontalAdvance('0');
}

qreal lineSpacing(const QFont& font, const QPaintDevice* device) {
  return device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)).lineSpacing()
                : QFontMetricsF(font).lineSpacing();
}

}  // namespace

QString boxPageText(const CScoreViewDlg& window) {
  if (window.game() == nullptr) return QString();
  const box::RuleSet rules =
      window.officialBox() != nullptr ? window.officialBox()->ruleSet() : box::RuleSet::Npb;
  std::string bytes;
  box::appendBoxText(*window.game(), box::buildBoxScore(*window.game(), rules), bytes);
  return fromCp932(bytes);
}

int textColumns(const QString& line) {
  int columns = 0;
  for (const QChar c : line) columns += columnsOf(c);
  return columns;
}

QSize ColumnText::size(const QPaintDevice* device) const {
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, textColumns(line));
  // The casts cut off the fraction and the 1 makes up for it: 3 columns of 7.4 are 22.2, giving
  // 23. No lines give 1 by 1.
  return QSize(static_cast<int>(widest * columnWidth(font, device)) + 1,
               static_cast<int>(lines.size() * lineSpacing(font, device)) + 1);
}

void ColumnText::draw(QPainter& painter) const {
  painter.setFont(font);
  const QFontMetricsF metrics(font, painter.device());
  const qreal column = metrics.horizontalAdvance('0');
  // drawText() takes the baseline, so the first one lies an ascent below the top.
  qreal y = metrics.ascent();
  for (const QString& line : lines) {
    int at = 0;
    for (const QChar c : line) {
      // Placed one by one, so a glyph's own advance cannot shift those after it; a space draws
      // nothing but still moves `at`.
      if (c != QLatin1Char(' ')) painter.drawText(QPointF(at * column, y), QString(c));
      at += columnsOf(c);
    }
    y += metrics.lineSpacing();
  }
}

void drawBoxPage(QPainter& painter, const QString& text) {
  ColumnText columns{text.split(QLatin1Char('\n')),
                     QFontDatabase::systemFont(QFontDatabase::FixedFont)};
  columns.font.setPointSizeF(10);
  const QPaintDevice& device = *painter.device();
  const QSize at10 = columns.size(&device);
  // Measured at one size, then scaled: the widths grow with the size.
  const qreal scale = std::min(static_cast<qreal>(device.width()) / std::max(1, at10.width()),
                               static_cast<qreal>(device.height()) / std::max(1, at10.height()));
  // If the text takes 500 by 700 at 10 points and the device is 1000 by 1050, the scale is min(2,
  // 1.5) and the size 14.7. The 0.98 leaves a margin for widths that do not grow quite evenly;
  // below 1 point the text is no longer shrunk to fit.
  columns.font.setPointSizeF(std::max<qreal>(1, 10 * scale * 0.98));
  painter.setPen(Qt::black);
  columns.draw(painter);
}

}  // namespace nubara
