#include "elided_button.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace nubara {

ElidedButton::ElidedButton(const QString& caption, Qt::Alignment alignment, QWidget* parent)
    : QPushButton(caption, parent), alignment_(alignment) {}

QRect ElidedButton::captionRect(const QSize& size) const {
  QStyleOptionButton option;
  initStyleOption(&option);
  option.rect = QRect(QPoint(0, 0), size);
  return style()
      ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
      .adjusted(2, 0, -2, 0);
}

int ElidedButton::widthToShow(const QString& caption) const {
  // The room around the caption does not depend on the width.
  const QSize probe(1000, height());
  const int margins = probe.width() - captionRect(probe).width();
  return margins + fontMetrics().horizontalAdvance(caption);
}

QString ElidedButton::shownCaption() const {
  const QString caption = text();
  const int room = captionRect(size()).width();
  const QFontMetrics metrics = fontMetrics();
  if (metrics.horizontalAdvance(caption) <= room) return caption;
  return metrics.elidedText(caption, Qt::ElideRight, room);
}

bool ElidedButton::event(QEvent* event) {
  // The whole caption as the tool tip, only while it is cut: the text
  // changes with every play, so the tip is decided when it is asked for.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    if (isCaptionCut()) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QPushButton::event(event);
}

void ElidedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = shownCaption();
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect contents = captionRect(size());
  painter.setClipRect(contents);
  painter.drawItemText(contents, alignment_ | Qt::AlignVCenter | Qt::TextSingleLine, option.palette,
                       isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace nubara
