/*
 * Chooses a window's place in two steps. Width and x are settled first, because they decide
 * whether the window shares columns with the buttons or the main window; then height and y are
 * fitted into the first band of the screen that has enough room.
 */
#include "view/window_placement.h"

#include <algorithm>

namespace nubara {
namespace {

// A band of the screen from `top` to `bottom` (exclusive).
struct Band {
  int32_t top;
  int32_t bottom;
  // A band whose bottom lies above its top counts as no room, not as a negative height.
  int32_t height() const { return std::max(0, bottom - top); }
};

// `value` moved into [low, high]; `low` wins when the range is empty.
int32_t clampInto(int32_t value, int32_t low, int32_t high) {
  return std::max(low, std::min(value, high));
}

// `place` shortened to `band` when it is higher, and moved into it, its top
// kept when it can.
WindowRect fitInto(WindowRect place, const Band& band) {
  place.height = std::max(1, std::min(place.height, band.height()));
  // Uses the height just shortened: in a band 600 to 1000, a window at 700 and 350 high moves up
  // to 650.
  place.y = clampInto(place.y, band.top, band.bottom - place.height);
  return place;
}

}  // namespace

bool WindowRect::intersects(const WindowRect& other) const {
  // Strict comparisons, since right and bottom are exclusive: rectangles that merely touch do not
  // intersect.
  return !empty() && !other.empty() && x < other.right() && other.x < right() &&
         y < other.bottom() && other.y < bottom();
}

bool WindowRect::contains(const WindowRect& inner) const {
  return inner.x >= x && inner.y >= y && inner.right() <= right() && inner.bottom() <= bottom();
}

WindowRect placeStatisticsWindow(const WindowRect& wanted, const WindowRect& available,
                                 const WindowRect& mainWindow, const WindowRect& buttons,
                                 int32_t minimumHeight) {
  // Only the buttons are checked, so a wanted place over the main window is kept.
  if (available.contains(wanted) && !wanted.intersects(buttons)) return wanted;

  WindowRect place = wanted;
  place.width = std::max(1, std::min(wanted.width, available.width));
  place.x = clampInto(wanted.x, available.x, available.right() - place.width);

  const Band screen{available.y, available.bottom()};
  const bool besideButtons =
      buttons.empty() || place.right() <= buttons.x || buttons.right() <= place.x;
  if (besideButtons) return fitInto(place, screen);

  // Without a column in common the main window is no obstacle, and both "main" bands equal the
  // "buttons" bands.
  const bool underMainWindow = place.x < mainWindow.right() && mainWindow.x < place.right();
  const Band belowMain{
      std::max(screen.top, underMainWindow ? mainWindow.bottom() : buttons.bottom()),
      screen.bottom};
  const Band belowButtons{std::max(screen.top, buttons.bottom()), screen.bottom};
  const Band aboveMain{screen.top,
                       std::min(screen.bottom, underMainWindow ? mainWindow.y : buttons.y)};
  const Band aboveButtons{screen.top, std::min(screen.bottom, buttons.y)};
  if (belowMain.height() >= minimumHeight) return fitInto(place, belowMain);
  if (belowButtons.height() >= minimumHeight) return fitInto(place, belowButtons);
  if (aboveMain.height() >= minimumHeight) return fitInto(place, aboveMain);
  // Reached when the three bands before are too low; with equal heights the window goes below.
  if (aboveButtons.height() > belowButtons.height()) return fitInto(place, aboveButtons);
  return fitInto(place, belowButtons);
}

}  // namespace nubara
