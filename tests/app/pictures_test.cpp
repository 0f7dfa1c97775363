/*
 * Draws the scoreboard's pictures by id and judges them by the colour of a few sampled points, not
 * by comparing whole images. The points are given in logical coordinates, and one helper scales
 * them to device pixels, so the same points serve at ratios 1 and 2. Wide colour ranges allow for
 * small differences in drawing. Lamps, letters and base diamonds are checked this way, and ids
 * without a picture must give an empty result.
 */
#include "pictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include "view/count_display.h"

namespace nubara {
namespace {

QColor pixel(const QPixmap& pixmap, int x, int y) {
  // Logical coordinates: the pixmap may hold more device pixels.
  const qreal ratio = pixmap.devicePixelRatio();
  // toImage counts in device pixels: at ratio 2 the logical point (5, 5) is read at (10, 10).
  return pixmap.toImage().pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// The ranges of these three tests do not overlap, so a base cannot count as both red and white.
bool isWhite(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }
bool isRed(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool isBlack(QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; }

TEST(Pictures, LampsAreDiscsOfTheirColourOnBlack) {
  struct Case {
    int32_t id;
    // The lambdas in the table capture nothing and so convert to this plain function pointer.
    bool (*centre)(QColor);
  };
  const Case cases[] = {
      {Bitmap::StrikeOn,
       [](QColor c) { return c.red() > 200 && c.green() > 180 && c.blue() < 60; }},
      {Bitmap::OutOn, isRed},
      {Bitmap::BallOn, [](QColor c) { return c.green() > 180 && c.red() < 60 && c.blue() < 60; }},
      {Bitmap::LampOff, isBlack},
  };
  for (qreal ratio : {1.0, 2.0}) {
    for (const Case& c : cases) {
      const QPixmap lamp = drawBitmap(c.id, ratio);
      // At ratio 2 the lamp holds 20 x 20 device pixels but still takes up 10 x 10 logical ones,
      // so a sharper screen does not change the layout.
      EXPECT_EQ(lamp.size(), QSize(10, 10) * ratio) << c.id;
      EXPECT_EQ(lamp.deviceIndependentSize(), QSizeF(10, 10)) << c.id;
      EXPECT_TRUE(c.centre(pixel(lamp, 5, 5))) << c.id << " at ratio " << ratio;
      EXPECT_TRUE(isBlack(pixel(lamp, 0, 0))) << c.id << ": corners stay black";
    }
  }
}

TEST(Pictures, LabelsAreWhiteLettersOnBlack) {
  for (int32_t id : {Bitmap::LabelS, Bitmap::LabelB, Bitmap::LabelO}) {
    const QImage image = drawBitmap(id, 1.0).toImage();
    // The shape of the letters is left open; more than five white pixels are enough to show that
    // something was drawn.
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) white += isWhite(image.pixelColor(x, y)) ? 1 : 0;
    }
    EXPECT_GT(white, 5) << id;
    EXPECT_TRUE(isBlack(image.pixelColor(0, 0))) << id;
  }
}

TEST(Pictures, DiamondsShowOccupiedBasesInRed) {
  struct Case {
    int32_t id;
    bool first, second, third;
  };
  // The eight rows are the combinations of three bases, so two pictures swapped by mistake would
  // fail.
  const Case cases[] = {
      {Bitmap::DiamondEmpty, false, false, false},
      {Bitmap::DiamondFirst, true, false, false},
      {Bitmap::DiamondSecond, false, true, false},
      {Bitmap::DiamondThird, false, false, true},
      {Bitmap::DiamondFirstSecond, true, true, false},
      {Bitmap::DiamondFirstThird, true, false, true},
      {Bitmap::DiamondSecondThird, false, true, true},
      {Bitmap::DiamondLoaded, true, true, true},
  };
  for (const Case& c : cases) {
    const QPixmap diamond = drawBitmap(c.id, 2.0);
    EXPECT_EQ(diamond.deviceIndependentSize(), QSizeF(62, 62)) << c.id;
    // First base on the right, second at the top, third on the left.
    const QColor first = pixel(diamond, 52, 31), second = pixel(diamond, 31, 10),
                 third = pixel(diamond, 10, 31);
    // An empty base must be white, not merely something other than red.
    EXPECT_TRUE(c.first ? isRed(first) : isWhite(first)) << c.id;
    EXPECT_TRUE(c.second ? isRed(second) : isWhite(second)) << c.id;
    EXPECT_TRUE(c.third ? isRed(third) : isWhite(third)) << c.id;
    // A point near the corner lies outside the bases and shows the green of the field.
    const QColor field = pixel(diamond, 2, 2);
    EXPECT_TRUE(field.green() > 100 && field.red() < 40 && field.blue() < 40) << c.id;
    EXPECT_TRUE(isWhite(pixel(diamond, 31, 53))) << c.id << ": home plate";
  }
}

TEST(Pictures, UnknownIdsGiveNothing) {
  // An id without a picture gives a null pixmap, not a blank one of some size.
  EXPECT_TRUE(drawBitmap(172, 1.0).isNull());
  EXPECT_TRUE(bitmapSize(0).isEmpty());
  EXPECT_FALSE(applicationIcon().isNull());
  EXPECT_FALSE(applicationIcon().pixmap(32, 32).isNull());
}

}  // namespace
}  // namespace nubara
