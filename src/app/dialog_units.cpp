/*
 * Converts dialog units to pixels for one font: the constructor measures the font once, and each
 * conversion multiplies by that base and divides by 4 across or by 8 down.
 */
#include "dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <cmath>

namespace nubara {
namespace {

// Rounds like Windows' MulDiv, which dialog-unit conversion uses.
int scale(int units, int base, int divisor) {
  // Halves round away from zero: 7 units at base 6 over 4 are 10.5, so 11.
  return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor));
}

}  // namespace

QFont uiFont() {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPointSize(9);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // A measured width of 312 gives 312 / 26 = 12, then 13 / 2 = 6.
  baseX_ = (width / 26 + 1) / 2;  // the average over 52 letters, rounded as Windows does
  baseY_ = metrics.height();
}

int DialogUnits::x(int units) const { return scale(units, baseX_, 4); }
int DialogUnits::y(int units) const { return scale(units, baseY_, 8); }

QRect DialogUnits::rect(int left, int top, int width, int height) const {
  return QRect(QPoint(x(left), y(top)), size(width, height));
}

QSize DialogUnits::size(int width, int height) const { return QSize(x(width), y(height)); }

}  // namespace nubara
