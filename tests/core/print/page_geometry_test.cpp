#include "print/page_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace nubara {

inline void PrintTo(const PagePlacement& p, std::ostream* out) {
  *out << "x " << p.x << ", y " << p.y << ", " << p.width << " x " << p.height;
}

inline bool operator==(const PagePlacement& a, const PagePlacement& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

namespace {

TEST(SheetLayout, StacksTheWindowsWithTwoGaps) {
  struct Case {
    const char* name;
    PixelSize main, bef, aft;
    SheetLayout expected;
  };
  const Case cases[] = {
      // The usual set: the statistics windows a pixel wider than the main window.
      {"usual", {633, 260}, {634, 450}, {634, 450}, {634, 1170, {0, 265, 720}}},
      {"main widest", {1284, 300}, {634, 450}, {700, 200}, {1284, 960, {0, 305, 760}}},
      {"last widest", {100, 10}, {200, 20}, {300, 30}, {300, 70, {0, 15, 40}}},
      {"empty windows", {0, 0}, {0, 0}, {0, 0}, {0, 10, {0, 5, 10}}},
      {"negative sizes count as 0", {-5, -5}, {10, -3}, {-1, 4}, {10, 14, {0, 5, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetLayout layout = sheetLayout(c.main, c.bef, c.aft);
    EXPECT_EQ(layout.width, c.expected.width);
    EXPECT_EQ(layout.height, c.expected.height);
    EXPECT_EQ(layout.tops, c.expected.tops);
  }
}

TEST(PagePlacement, ScalesIntoThePrintableAreaLessAMargin) {
  constexpr auto P = PageOrientation::Portrait;
  constexpr auto L = PageOrientation::Landscape;
  struct Case {
    const char* name;
    int32_t sheetWidth, sheetHeight, printableWidth, printableHeight;
    PageOrientation orientation;
    PagePlacement expected;
  };
  const Case cases[] = {
      // A narrow window set on A4 at 600 dpi: the height limits the scale.
      {"narrow, portrait", 634, 1170, 4760, 6814, P, {536, 50, 3638, 6714}},
      {"narrow, landscape", 634, 1170, 6814, 4760, L, {2119, 50, 2525, 4660}},
      // A wide set: the width limits it; only landscape centres vertically.
      {"wide, portrait", 1284, 700, 4760, 6814, P, {25, 50, 4660, 2540}},
      {"wide, landscape paper", 1284, 700, 6814, 4760, L, {25, 550, 6714, 3660}},
      {"wide, landscape on tall paper", 1284, 700, 4760, 6814, L, {25, 2137, 4660, 2540}},
      // A printable area smaller than the sheet shrinks it.
      {"small area, portrait", 634, 1170, 500, 400, P, {144, 50, 162, 300}},
      {"small area, landscape", 634, 1170, 400, 500, L, {67, 50, 216, 400}},
      // 49 * (1.0 / 49) is just below 1 in double precision and truncates to 0.
      {"truncated width", 49, 10, 101, 1000, P, {25, 50, 0, 0}},
      {"truncated height", 10, 49, 1000, 101, L, {475, 50, 0, 0}},
      // Integer division truncates toward zero, also below zero.
      {"negative x", 1, 1, 45, 45, L, {-2, 22, 0, 0}},
      {"no room for the margin", 634, 1170, 90, 90, P, {20, 50, 0, 0}},
      {"empty sheet", 0, 0, 4760, 6814, P, {2355, 50, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pagePlacement(c.sheetWidth, c.sheetHeight, c.printableWidth, c.printableHeight,
                            c.orientation),
              c.expected);
  }
}

}  // namespace
}  // namespace nubara
