#pragma once

#include "elided_button.h"

namespace nubara {

// A push button whose caption stands at its left edge, as the game time and
// play line buttons show their texts; a caption too long for it ends in "…".
class LeftAlignedButton : public ElidedButton {
 public:
  explicit LeftAlignedButton(const QString& caption, QWidget* parent = nullptr)
      : ElidedButton(caption, Qt::AlignLeft, parent) {}
};

}  // namespace nubara
