/*
 * Paints the button in two steps: the style draws it without text, then the caption is drawn at
 * the left, clipped to the contents.
 */
#include "left_aligned_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace nubara {

void LeftAlignedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // Emptied so that the style does not draw the caption too.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect contents =
      style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
  painter.setClipRect(contents);
  painter.drawItemText(contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       option.palette, isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace nubara
