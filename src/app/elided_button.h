#pragma once

#include <QPushButton>

namespace nubara {

// A push button whose caption, when too long for the button, ends in "…"
// and shows whole as the button's tool tip, so no text is cut silently; the
// caption stands where `alignment` puts it (left or centred).
class ElidedButton : public QPushButton {
 public:
  ElidedButton(const QString& caption, Qt::Alignment alignment, QWidget* parent = nullptr);

  // The button width at which `caption` shows whole in the button's font.
  int widthToShow(const QString& caption) const;
  // The caption as painted: the whole text, or its start and "…".
  QString shownCaption() const;
  // Whether the caption had to be shortened to fit.
  bool isCaptionCut() const { return shownCaption() != text(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the caption is drawn, for a button of `size`.
  QRect captionRect(const QSize& size) const;

  Qt::Alignment alignment_;
};

}  // namespace nubara
