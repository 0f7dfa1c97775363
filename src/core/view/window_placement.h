#pragma once

// Where the statistics windows stand on the screen: plain arithmetic on
// rectangles in the screen's logical pixels, so the rule is the same on every
// screen and can be tested without one. The windows only apply it.

#include <cstdint>

namespace nubara {

// A rectangle: left, top, width and height. Its right and bottom edges are
// exclusive. A width or height below 1 makes an empty rectangle.
struct WindowRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  int32_t right() const { return x + width; }
  int32_t bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  // Whether the two rectangles share a pixel.
  bool intersects(const WindowRect& other) const;
  // Whether `inner` lies wholly in this rectangle.
  bool contains(const WindowRect& inner) const;
  bool operator==(const WindowRect&) const = default;
};

// The frame rectangle a statistics window gets, from the one its template
// asks for (`wanted`, below the main window), the screen's `available` area,
// the main window's frame rectangle `mainWindow` and the rectangle of its
// command buttons `buttons` (LOAD GAME to 終了), which it must never cover:
// - `wanted` itself when it lies within `available` and covers no button;
// - otherwise the window is as wide as `wanted` (at most as wide as
//   `available`) and is moved left or right only as far as needed to lie
//   within `available`;
// - a window that then stands beside the buttons (no column in common) only
//   moves up or is shortened to lie within `available`;
// - one above or below them keeps its top when it can, else moves up, but
//   not onto the main window while the room below the main window is at
//   least `minimumHeight`, nor onto the buttons; it is shortened to the room
//   it then has. With less room than `minimumHeight` below the buttons it
//   goes above the main window (from the top of `available`) when the room
//   there is at least `minimumHeight`; else above the buttons when the room
//   there is larger than below them, else below them, however short (at
//   least one pixel high).
// The rectangles are at most a few million pixels across, so no sum
// overflows.
WindowRect placeStatisticsWindow(const WindowRect& wanted, const WindowRect& available,
                                 const WindowRect& mainWindow, const WindowRect& buttons,
                                 int32_t minimumHeight);

}  // namespace nubara
