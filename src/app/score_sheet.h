#pragma once

// The printed score sheet: the main window and both statistics windows as
// they look on screen, stacked into one picture and printed as one page.

#include <QImage>
#include <string>

#include "common/status.h"
#include "print/page_geometry.h"

class QPrinter;
class QWidget;

namespace nubara {

class UserDialogs;

// The windows a sheet shows, as they stand on screen: the main window and
// both statistics windows. Before a game is loaded the statistics windows
// are null, and there is no sheet to show.
struct SheetWindows {
  QWidget* main = nullptr;
  QWidget* statsBef = nullptr;
  QWidget* statsAft = nullptr;
  // The official box score's text, for a second page (empty: none).
  QString box;

  bool complete() const { return main && statsBef && statsAft; }
};

// The name of the print job, and the title of a PDF sheet.
inline constexpr char kScoreSheetDocument[] = "nubara";

// The sheet image: each window captured whole as it looks now (its own
// pixels without the window manager's frame, whatever covers it; no window
// moves), placed as sheetLayout says on a white 24-bit image of W × H device
// pixels. A null image when the image cannot be allocated.
QImage scoreSheetImage(QWidget& main, QWidget& statsBef, QWidget& statsAft);

// The sheet of `windows`; a null image when they are not complete.
QImage scoreSheetImage(const SheetWindows& windows);

// 印刷: captures the sheet, lets the user set up the printer through
// `dialogs` and prints the sheet as the one page of the document "nubara",
// in one copy whatever was chosen, stretched onto pagePlacement's rectangle
// of the printable area. To a PDF file the page is made in memory and
// written atomically, so an old file stays whole on a failure. A failure is
// shown to the user with the printer or file and the reason; cancelling
// prints nothing. The dialogs open over the main window. Does nothing when
// `windows` are not complete (no game is loaded). When the user asks for it
// in the dialog, the official box score (windows.box) follows as a second page.
void printScoreSheet(const SheetWindows& windows, UserDialogs& dialogs);

// The sheet of `windows` as the PDF file `path` on A4 paper, printed as 印刷
// prints it to a PDF file with the print dialog's defaults. The failure
// names the file and the reason (also when no game is loaded); `path` is
// then left as it was. `withBox` adds the official box score (windows.box)
// as a second page.
Status writeScoreSheetPdf(const SheetWindows& windows, const std::string& path,
                          PageOrientation orientation, bool withBox = false);

}  // namespace nubara
