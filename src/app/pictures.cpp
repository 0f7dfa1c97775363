/*
 * Draws the count lamps, their letters, the runner diamonds and the application icon with
 * QPainter. drawBitmap first asks bitmapSize, so an id without a size ends as a null pixmap before
 * any painting. diamondBases both tells whether an id is a diamond and which bases are occupied,
 * and the size and the drawing rely on it. The icon is drawn apart, on its own 32-unit grid.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "dialog_units.h"
#include "view/count_display.h"

namespace nubara {
namespace {

constexpr int kLampSide = 10;
constexpr int kDiamondSide = 62;

struct Bases {
  bool first;
  bool second;
  bool third;
};

// Gives false and leaves `bases` untouched for an id that is no diamond, so callers use the result
// as the test and read `bases` only after true.
bool diamondBases(int32_t id, Bases& bases) {
  switch (id) {
    case Bitmap::DiamondEmpty:
      bases = {false, false, false};
      return true;
    case Bitmap::DiamondFirst:
      bases = {true, false, false};
      return true;
    case Bitmap::DiamondSecond:
      bases = {false, true, false};
      return true;
    case Bitmap::DiamondThird:
      bases = {false, false, true};
      return true;
    case Bitmap::DiamondFirstSecond:
      bases = {true, true, false};
      return true;
    case Bitmap::DiamondFirstThird:
      bases = {true, false, true};
      return true;
    case Bitmap::DiamondSecondThird:
      bases = {false, true, true};
      return true;
    case Bitmap::DiamondLoaded:
      bases = {true, true, true};
      return true;
    default:
      return false;
  }
}

// The pixmap has size times ratio real pixels but is painted in device-independent units: a
// 62-unit diamond at ratio 1.5 gets 93 pixels and is still drawn from 0 to 62. The black fill is
// the ground behind lamps and letters.
QPixmap canvas(QSize size, qreal ratio) {
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::black);
  return pixmap;
}

void drawLabel(QPainter& painter, QChar letter) {
  QFont font = uiFont();
  // A pixel size replaces the point size of uiFont, so the letter fits the 10-unit square whatever
  // the screen's resolution.
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 0, kLampSide, kLampSide), Qt::AlignCenter, QString(letter));
}

void drawLamp(QPainter& painter, QColor colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  // One unit of black stays free on each side, which leaves a circle 8 units wide.
  painter.drawEllipse(QRectF(1, 1, kLampSide - 2, kLampSide - 2));
}

// Paints from back to front: the field, the lines, the plates, then the bases, which must come
// last to cover the line corners beneath them.
void drawDiamond(QPainter& painter, const Bases& bases) {
  const QColor field(0, 128, 0);
  painter.fillRect(QRectF(0, 0, kDiamondSide, kDiamondSide), field);
  const QPointF home(31, 52), first(52, 31), second(31, 10), third(10, 31);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.drawPolygon(QPolygonF({home, first, second, third}));

  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(28.5, 30, 5, 2));  // pitcher's plate
  painter.drawPolygon(QPolygonF({{27, 51}, {35, 51}, {35, 54}, {31, 58}, {27, 54}}));  // home plate

  auto base = [&](QPointF centre, bool occupied) {
    painter.setBrush(occupied ? QColor(255, 0, 0) : QColor(Qt::white));
    painter.setPen(QPen(field.darker(150), 1));
    // The square is centred on the corner of the lines: first base at (52, 31) covers 47.5 to 56.5
    // across and 26.5 to 35.5 down.
    painter.drawRect(QRectF(centre.x() - 4.5, centre.y() - 4.5, 9, 9));
  };
  base(first, bases.first);
  base(second, bases.second);
  base(third, bases.third);
}

QPixmap drawIcon(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // All the shapes below are given for a side of 32; a side of 64 doubles them, line widths
  // included.
  painter.scale(side / 32.0, side / 32.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 110, 0));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
  painter.setBrush(Qt::white);
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  painter.drawEllipse(QRectF(5, 5, 22, 22));
  // The ball's two seams.
  painter.setPen(QPen(QColor(210, 0, 0), 1.6));
  painter.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree, anticlockwise from three o'clock. This arc runs from -50
  // to 50 degrees, the right edge of an ellipse that reaches x = 12; the next runs from 130 to
  // 230, the left edge of one that starts at x = 20. Both bulge towards the ball's middle.
  painter.drawArc(QRectF(-4, 7, 16, 18), -50 * 16, 100 * 16);
  painter.drawArc(QRectF(20, 7, 16, 18), 130 * 16, 100 * 16);
  return pixmap;
}

}  // namespace

QSize bitmapSize(int32_t id) {
  // Needed only for the call; the size is the same whichever bases are occupied.
  Bases bases{};
  if (diamondBases(id, bases)) return QSize(kDiamondSide, kDiamondSide);
  switch (id) {
    case Bitmap::LabelS:
    case Bitmap::LabelB:
    case Bitmap::LabelO:
    case Bitmap::StrikeOn:
    case Bitmap::OutOn:
    case Bitmap::BallOn:
    case Bitmap::LampOff:
      return QSize(kLampSide, kLampSide);
    default:
      return QSize();
  }
}

QPixmap drawBitmap(int32_t id, qreal devicePixelRatio) {
  const QSize size = bitmapSize(id);
  if (size.isEmpty()) return QPixmap();
  QPixmap pixmap = canvas(size, devicePixelRatio);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  Bases bases{};
  // A diamond covers its whole square, so nothing of the black fill remains and the lamp cases are
  // skipped.
  if (diamondBases(id, bases)) {
    drawDiamond(painter, bases);
    return pixmap;
  }
  switch (id) {
    case Bitmap::LabelS:
      drawLabel(painter, u'S');
      break;
    case Bitmap::LabelB:
      drawLabel(painter, u'B');
      break;
    case Bitmap::LabelO:
      drawLabel(painter, u'O');
      break;
    case Bitmap::StrikeOn:
      drawLamp(painter, QColor(255, 220, 0));
      break;
    case Bitmap::OutOn:
      drawLamp(painter, QColor(230, 0, 0));
      break;
    case Bitmap::BallOn:
      drawLamp(painter, QColor(0, 210, 0));
      break;
    default:
      break;  // LampOff stays black
  }
  return pixmap;
}

QIcon applicationIcon() {
  QIcon icon;
  // Each size is drawn anew from the shapes instead of being scaled from one picture, which keeps
  // the edges sharp.
  for (int side : {16, 24, 32, 48, 64, 128}) icon.addPixmap(drawIcon(side));
  return icon;
}

}  // namespace nubara
