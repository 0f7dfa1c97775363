#pragma once

// Window layouts are given in dialog units, which scale with the UI font as
// Windows defines them: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height.

#include <QFont>
#include <QRect>
#include <QSize>

namespace nubara {

// The font every window of the program uses: IPAPGothic at 9 points.
QFont uiFont();

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int x(int units) const;  // horizontal units to pixels, rounded
  int y(int units) const;  // vertical units to pixels, rounded
  QRect rect(int left, int top, int width, int height) const;
  QSize size(int width, int height) const;

  int averageCharWidth() const { return baseX_; }
  int charHeight() const { return baseY_; }

 private:
  int baseX_;
  int baseY_;
};

}  // namespace nubara
