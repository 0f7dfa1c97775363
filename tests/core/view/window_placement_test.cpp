#include "view/window_placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace nubara {

void PrintTo(const WindowRect& r, std::ostream* out) {
  *out << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
}

namespace {

// The main window's frame near the screen's top-left corner, its command
// buttons across its bottom, and the statistics window its template puts
// below it (the second one stands 50 pixels further right).
constexpr WindowRect kMain{20, 20, 740, 236};
constexpr WindowRect kButtons{24, 205, 700, 23};
constexpr WindowRect kWanted{20, 274, 742, 395};
constexpr WindowRect kWantedRight{70, 274, 742, 395};
constexpr int32_t kMinimum = 100;

struct Case {
  const char* what;
  WindowRect wanted;
  WindowRect available;
  WindowRect expected;
};

TEST(PlaceStatisticsWindow, KeepsTheTemplatePlaceOrMovesAndShortensTheWindowToFit) {
  const Case cases[] = {
      {"fits: the template place", kWanted, {0, 0, 1600, 1200}, kWanted},
      {"fits exactly", kWanted, {20, 274, 742, 395}, kWanted},
      {"800 x 600: up to the main window's bottom, then shortened",
       kWanted,
       {0, 0, 800, 600},
       {20, 256, 742, 344}},
      {"800 x 600, the second window: also moved left into the screen",
       kWantedRight,
       {0, 0, 800, 600},
       {58, 256, 742, 344}},
      {"a panel at the top: the area, not the screen, counts",
       kWanted,
       {0, 30, 800, 570},
       {20, 256, 742, 344}},
      {"too little room under the main window: onto its bottom edge, not the buttons",
       kWanted,
       {0, 0, 800, 330},
       {20, 228, 742, 102}},
      {"too little room under the buttons: above them, where there is more",
       kWanted,
       {0, 0, 800, 300},
       {20, 0, 742, 205}},
      {"too little room anywhere: the larger room below the buttons",
       kWanted,
       {0, 150, 800, 150},
       {20, 228, 742, 72}},
      {"wider than the screen: as wide as it, at its left edge",
       kWanted,
       {0, 0, 600, 1200},
       {0, 274, 600, 395}},
      {"left of the screen: moved right into it",
       {-300, 274, 742, 395},
       {0, 0, 1600, 1200},
       {0, 274, 742, 395}},
      {"on the buttons although on the screen: moved below the main window",
       {20, 210, 742, 395},
       {0, 0, 1600, 1200},
       {20, 256, 742, 395}},
      {"beside the buttons: only moved up to fit the screen's height",
       {760, 1000, 742, 395},
       {0, 0, 1600, 1200},
       {760, 805, 742, 395}},
  };
  for (const Case& c : cases) {
    const WindowRect place =
        placeStatisticsWindow(c.wanted, c.available, kMain, kButtons, kMinimum);
    EXPECT_EQ(place, c.expected) << c.what;
  }
}

// A main window moved down to the screen's bottom edge: its statistics
// windows go above it rather than over its line score.
TEST(PlaceStatisticsWindow, AMainWindowLowOnTheScreenHasItsStatisticsWindowsAboveIt) {
  const WindowRect main{20, 340, 740, 236};
  const WindowRect buttons{24, 525, 700, 23};
  const WindowRect available{0, 0, 800, 600};
  EXPECT_EQ(placeStatisticsWindow({20, 594, 742, 395}, available, main, buttons, kMinimum),
            (WindowRect{20, 0, 742, 340}));
  // Lower still, with no room above it either: above the buttons, where
  // there is more room than below them.
  const WindowRect lower{20, 380, 740, 236};
  const WindowRect lowerButtons{24, 565, 700, 23};
  EXPECT_EQ(
      placeStatisticsWindow({20, 634, 742, 395}, {0, 300, 800, 300}, lower, lowerButtons, kMinimum),
      (WindowRect{20, 300, 742, 265}));
}

// Whatever the screen, a window that can lie within it does so and leaves
// the buttons free.
TEST(PlaceStatisticsWindow, NeverCoversTheButtonsNorLeavesTheAvailableArea) {
  for (int32_t height = 260; height <= 1200; height += 20) {
    for (int32_t width = 600; width <= 1600; width += 100) {
      const WindowRect available{0, 0, width, height};
      for (const WindowRect& wanted : {kWanted, kWantedRight}) {
        const WindowRect place =
            placeStatisticsWindow(wanted, available, kMain, kButtons, kMinimum);
        EXPECT_TRUE(available.contains(place)) << width << "x" << height;
        EXPECT_FALSE(place.intersects(kButtons)) << width << "x" << height;
        EXPECT_GE(place.height, 1);
      }
    }
  }
}

TEST(WindowRect, IntersectsAndContainsByTheirExclusiveEdges) {
  const WindowRect a{0, 0, 10, 10};
  EXPECT_TRUE(a.intersects({9, 9, 5, 5}));
  EXPECT_FALSE(a.intersects({10, 0, 5, 5}));  // touching edges share no pixel
  EXPECT_FALSE(a.intersects({0, 10, 5, 5}));
  EXPECT_FALSE(a.intersects({2, 2, 0, 5}));  // an empty rectangle meets nothing
  EXPECT_TRUE(a.contains(a));
  EXPECT_FALSE(a.contains({1, 1, 10, 9}));
}

}  // namespace
}  // namespace nubara
