#include "score_sheet.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <array>
#include <string_view>

#include "box_page.h"
#include "io/file_io.h"
#include "ui_text.h"
#include "user_dialogs.h"

namespace nubara {
namespace {

// A window's own pixels as they look now. Rendering the widget (rather than
// copying the screen) gets all of it whatever covers it, needs no display,
// and leaves the window where it is. The window manager's frame and caption
// are not the window's to draw, so the capture is the window's own area.
QImage capture(QWidget& window) {
  QImage image = window.grab().toImage();
  image.setDevicePixelRatio(1);  // placed pixel for pixel on the sheet
  return image;
}

PixelSize sizeOf(const QImage& image) { return {image.width(), image.height()}; }

PageOrientation orientationOf(const QPrinter& printer) {
  return printer.pageLayout().orientation() == QPageLayout::Portrait ? PageOrientation::Portrait
                                                                     : PageOrientation::Landscape;
}

// Stretches the whole sheet onto its place in the printable area of the
// painter's device as a plain copy: no smoothing, and lossless in a PDF.
void drawSheet(QPainter& painter, const QImage& sheet, PageOrientation orientation) {
  const QPaintDevice& device = *painter.device();
  const PagePlacement place =
      pagePlacement(sheet.width(), sheet.height(), device.width(), device.height(), orientation);
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(place.x, place.y, place.width, place.height), sheet);
}

// The sheet as the PDF file `path`, with `printer`'s paper, margins,
// orientation and resolution, and `box` (when not empty) on a second page.
Status writePdf(const QImage& sheet, const QString& box, const QPrinter& printer,
                const std::string& path) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(QStringLiteral("Nubara"));
    QPainter painter;
    if (!painter.begin(&writer))
      return Status::Failure(StatusAction::MakePdf, path, StatusReason::PdfNotMade);
    drawSheet(painter, sheet, orientationOf(printer));
    if (!box.isEmpty()) {
      writer.newPage();
      drawBoxPage(painter, box);
    }
    if (!painter.end())
      return Status::Failure(StatusAction::MakePdf, path, StatusReason::PdfNotMade);
  }
  return writeFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
}

Status printOnPrinter(const QImage& sheet, const QString& box, QPrinter& printer) {
  const std::string name = printer.printerName().toStdString();  // empty: "the printer"
  QPainter painter;
  if (!painter.begin(&printer)) {
    return Status::Failure(StatusAction::Print, name, StatusReason::PrinterNotOpened);
  }
  drawSheet(painter, sheet, orientationOf(printer));
  if (!box.isEmpty()) {
    printer.newPage();
    drawBoxPage(painter, box);
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    return Status::Failure(StatusAction::Print, name, StatusReason::PrinterFailed);
  }
  return Status::Ok();
}

// Both roads to the page: 印刷's printer, or the command line's PDF file
// `pdfPath` (the output file of a printer set to PDF). A `box` text that is
// not empty is printed as a second page.
Status printSheet(const QImage& sheet, const QString& box, QPrinter& printer,
                  const std::string& pdfPath) {
  printer.setDocName(QString::fromLatin1(kScoreSheetDocument));
  printer.setCopyCount(1);  // one sheet, whatever the dialog offered
  if (sheet.isNull())
    return Status::Failure(StatusAction::Print, std::string(), StatusReason::WindowsNotCaptured);
  if (printer.outputFormat() != QPrinter::PdfFormat) return printOnPrinter(sheet, box, printer);
  if (pdfPath.empty())
    return Status::Failure(StatusAction::Print, std::string(), StatusReason::NoPdfFileName);
  return writePdf(sheet, box, printer, pdfPath);
}

}  // namespace

QImage scoreSheetImage(QWidget& main, QWidget& statsBef, QWidget& statsAft) {
  const std::array<QImage, 3> windows = {capture(main), capture(statsBef), capture(statsAft)};
  const SheetLayout layout =
      sheetLayout(sizeOf(windows[0]), sizeOf(windows[1]), sizeOf(windows[2]));
  QImage sheet(layout.width, layout.height, QImage::Format_RGB888);
  if (sheet.isNull()) return sheet;
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  for (size_t i = 0; i < windows.size(); ++i) painter.drawImage(0, layout.tops[i], windows[i]);
  return sheet;
}

QImage scoreSheetImage(const SheetWindows& windows) {
  if (!windows.complete()) return QImage();
  return scoreSheetImage(*windows.main, *windows.statsBef, *windows.statsAft);
}

void printScoreSheet(const SheetWindows& windows, UserDialogs& dialogs) {
  if (!windows.complete()) return;
  // Captured before the dialog opens, as the windows stood when 印刷 was pressed.
  const QImage sheet = scoreSheetImage(windows);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(kScoreSheetDocument));
  bool withBox = false;
  if (!dialogs.setUpPrinterWithBoxChoice(windows.main, printer, withBox)) return;
  const QString box = withBox ? windows.box : QString();
  const Status status = printSheet(sheet, box, printer, toPath(printer.outputFileName()));
  if (!status.ok()) {
    dialogs.showStatus(windows.main, QStringLiteral("印刷できませんでした。"), status);
  }
}

Status writeScoreSheetPdf(const SheetWindows& windows, const std::string& path,
                          PageOrientation orientation, bool withBox) {
  if (!windows.complete())
    return Status::Failure(StatusAction::Make, path, StatusReason::NoGameLoaded);
  const QImage sheet = scoreSheetImage(windows);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(fromPath(path));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(orientation == PageOrientation::Portrait ? QPageLayout::Portrait
                                                                      : QPageLayout::Landscape);
  return printSheet(sheet, withBox ? windows.box : QString(), printer, path);
}

}  // namespace nubara
