#pragma once

// The printed score sheet's geometry: where the three windows go on the sheet
// image, and where the sheet goes on the page. Pure arithmetic in pixels and
// device units; no window or printer is touched.

#include <array>
#include <cstdint>

namespace nubara {

// A window's size in pixels. Sizes below 0 count as 0.
struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The blank rows between two windows on the sheet.
inline constexpr int32_t kSheetGap = 5;

// The sheet image: W × H pixels, every window at x = 0, one below the other.
struct SheetLayout {
  int32_t width = 0;              // W: the widest window
  int32_t height = 0;             // H: the three heights and two gaps
  std::array<int32_t, 3> tops{};  // y of the main window, teamBef's and teamAft's statistics
};

// Stacks the main window, the statistics window of teamBef and that of teamAft
// in this order with a gap of kSheetGap after the first two. Each size must be
// at most 16,777,215 pixels (a window's limit), so the sums stay in range.
SheetLayout sheetLayout(PixelSize main, PixelSize statsBef, PixelSize statsAft);

enum class PageOrientation { Portrait, Landscape };

// The rectangle of the page, in device units from the top-left corner of the
// printable area, that the whole sheet is stretched onto.
struct PagePlacement {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Scales the sheet (W × H) by the smaller of (printable width - 100) / W and
// (printable height - 100) / H, in double precision, truncating the printed
// size toward zero; x = (printable width - printed width - 50) / 2, and y = 50
// in portrait or (printable height - printed height) / 2 otherwise, in integer
// division. An empty sheet or a printable area of 100 units or less across a
// side gives a printed size of 0 instead of a negative or undefined one.
PagePlacement pagePlacement(int32_t sheetWidth, int32_t sheetHeight, int32_t printableWidth,
                            int32_t printableHeight, PageOrientation orientation);

}  // namespace nubara
