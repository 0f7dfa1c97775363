#pragma once

#include <QPushButton>

namespace nubara {

// A push button whose caption stands at its left edge, as the game time and
// play line buttons show their texts. A caption too long for the button ends
// in "…" and shows whole as the button's tool tip, so no text is cut silently.
class LeftAlignedButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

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
};

}  // namespace nubara
