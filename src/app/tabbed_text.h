#pragma once

// Lines with their tabs expanded at fixed stops, as a list box or a static
// without tab stops of its own shows them: the statistics lines, the
// lineup's list and its header.

#include <QLabel>
#include <QStyledItemDelegate>

class QFontMetricsF;
class QPainter;

namespace nubara {

// Draws `text` from `left` on `baseline`, each tab moving on to the next
// multiple of `tabStop` pixels after the text; stops once past `right`.
void drawTabbedLine(QPainter& painter, const QFontMetricsF& metrics, qreal left, qreal baseline,
                    qreal right, const QString& text, qreal tabStop);

// A list's item drawn with drawTabbedLine, cut at the list's right edge;
// a selected item on the selection's background.
class TabbedLineDelegate : public QStyledItemDelegate {
 public:
  TabbedLineDelegate(qreal tabStop, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  qreal tabStop_;
};

// A static whose text has its tabs expanded, centred in its height.
class TabbedLabel : public QLabel {
 public:
  TabbedLabel(const QString& text, qreal tabStop, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal tabStop_;
};

}  // namespace nubara
