#pragma once

#include <QPushButton>

namespace nubara {

// A push button whose caption stands at its left edge and is cut at its
// right edge, as the game time and play line buttons show their texts.
class LeftAlignedButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace nubara
