#include "print/page_geometry.h"

#include <algorithm>

namespace nubara {
namespace {

constexpr int32_t kPageMargin = 100;  // device units kept free across the limiting side
constexpr int32_t kLeftShift = 50;    // the sheet stands half of this left of the centre
constexpr int32_t kPortraitTop = 50;

PixelSize clamped(PixelSize size) { return {std::max(size.width, 0), std::max(size.height, 0)}; }

}  // namespace

SheetLayout sheetLayout(PixelSize main, PixelSize statsBef, PixelSize statsAft) {
  main = clamped(main);
  statsBef = clamped(statsBef);
  statsAft = clamped(statsAft);
  SheetLayout layout;
  layout.width = std::max({main.width, statsBef.width, statsAft.width});
  layout.tops[0] = 0;
  layout.tops[1] = main.height + kSheetGap;
  layout.tops[2] = main.height + statsBef.height + 2 * kSheetGap;
  layout.height = layout.tops[2] + statsAft.height;
  return layout;
}

PagePlacement pagePlacement(int32_t sheetWidth, int32_t sheetHeight, int32_t printableWidth,
                            int32_t printableHeight, PageOrientation orientation) {
  PagePlacement placement;
  if (sheetWidth > 0 && sheetHeight > 0) {
    const double pageWidth = static_cast<double>(printableWidth) - kPageMargin;
    const double pageHeight = static_cast<double>(printableHeight) - kPageMargin;
    const double scale = std::max(0.0, std::min(pageWidth / sheetWidth, pageHeight / sheetHeight));
    // The products stay within the page, so they fit the integer they truncate to.
    placement.width = static_cast<int32_t>(sheetWidth * scale);
    placement.height = static_cast<int32_t>(sheetHeight * scale);
  }
  // In 64 bits: the printable size may be any int32_t.
  placement.x = static_cast<int32_t>(
      (static_cast<int64_t>(printableWidth) - placement.width - kLeftShift) / 2);
  placement.y =
      orientation == PageOrientation::Portrait
          ? kPortraitTop
          : static_cast<int32_t>((static_cast<int64_t>(printableHeight) - placement.height) / 2);
  return placement;
}

}  // namespace nubara
