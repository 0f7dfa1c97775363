/*
 * Checks the picture made of the main window and the two statistics windows, and the ways it gets
 * printed: the print button, a PDF written directly, and the real print dialog. In the fixture,
 * scripted dialogs take the user's place: a test queues a function that sets up the printer, then
 * clicks button 1103, which runs it. A game has to be open before the windows are captured, since
 * the statistics windows come with it. Expected pictures are grabbed from the live windows, and
 * written PDFs are read back with pdfFacts.
 */
#include "score_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>

#include "pdf_facts.h"
#include "print/page_geometry.h"
#include "score_view_dlg.h"
#include "stats_dlg.h"
#include "test_support.h"
#include "ui_text.h"

namespace nubara::testing {
namespace {

const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";

// Comparing two QImages also compares their formats, so a grab is brought to RGB888, the format
// the sheet is expected to have.
QImage grabbed(QWidget& window) {
  return window.grab().toImage().convertToFormat(QImage::Format_RGB888);
}

bool allWhite(const QImage& image, const QRect& area) {
  // The right and bottom of a QRect lie inside it, hence <=: a strip at y 400 with height 5 covers
  // rows 400 to 404. An empty area counts as white.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    }
  }
  return true;
}

// Answers the print dialog with a PDF file, as its "print to file" does.
std::function<bool(QPrinter&)> printToPdf(const std::string& path, int copies = 1) {
  // Path and copies are captured by value because the function runs later, when the button is
  // clicked, and the caller's string may be gone by then.
  return [path, copies](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fromPath(path));
    printer.setCopyCount(copies);
    // True stands for an accepted dialog; false would cancel the print.
    return true;
  };
}

class ScoreSheetTest : public ::testing::Test {
 protected:
  ScoreSheetTest() : window(dialogs) {
    window.move(40, 30);
    window.show();
  }

  void loadExample() {
    window.OpenGameFiles({kExample});
    ASSERT_NE(window.game(), nullptr);
    ASSERT_NE(window.statsAft(), nullptr);
    QApplication::processEvents();
  }

  // The dialogs are declared before the window because the window is constructed with them; being
  // destroyed in reverse order, the window also goes first.
  ScriptedDialogs dialogs;
  TempFolder folder;
  CScoreViewDlg window;
};

TEST_F(ScoreSheetTest, TheSheetStacksTheThreeWindowsAsTheyLookWithWhiteGaps) {
  // A full roster of 24, so the first statistics window has more lines than it shows.
  GameRecord game = smallGame();
  // The index and memberCount advance together, so the new member i sits in slot i: i = 12 gets
  // number 42 and the name 控え12.
  for (int32_t i = game.teamBef.memberCount; i < kMaxMembers; ++i) {
    MemberRecord& member = game.teamBef.members[game.teamBef.memberCount++];
    member.number = 30 + i;
    member.name = toCp932(QStringLiteral("控え%1").arg(i));
  }
  window.OpenGameFiles({folder.write("full.txt", gameFile(game))});
  ASSERT_NE(window.statsBef(), nullptr);
  QApplication::processEvents();
  // Not the first play, and the first statistics window scrolled down: the
  // sheet shows what the windows show now.
  for (int i = 0; i < 3; ++i) window.OnNextPlay();
  QScrollBar* scroll = window.statsBef()->list()->verticalScrollBar();
  scroll->setValue(scroll->maximum());
  // If the list did not scroll, the comparison below could not tell a capture of the scrolled view
  // from one of the top.
  ASSERT_GT(scroll->value(), 0) << "the list is expected to scroll";
  const QPoint places[3] = {window.pos(), window.statsBef()->pos(), window.statsAft()->pos()};

  const QImage sheet = scoreSheetImage(window.sheetWindows());

  const QImage windows[3] = {grabbed(window), grabbed(*window.statsBef()),
                             grabbed(*window.statsAft())};
  const int width = std::max({windows[0].width(), windows[1].width(), windows[2].width()});
  // Each window starts 5 pixels below the one before. With heights of 400 and 300 the tops are 0,
  // 405 and 710, and the gaps are rows 400 to 404 and 705 to 709.
  const int top[3] = {0, windows[0].height() + 5, windows[0].height() + windows[1].height() + 10};
  ASSERT_EQ(sheet.size(), QSize(width, top[2] + windows[2].height()));
  EXPECT_EQ(sheet.format(), QImage::Format_RGB888);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(sheet.copy(QRect(QPoint(0, top[i]), windows[i].size())) == windows[i])
        << "window " << i << " is not at y " << top[i] << " as it looks";
    // The sheet is as wide as its widest window, so beside a narrower one the rest of the row must
    // be white: a window 500 wide on a sheet of 620 leaves x 500 to 619.
    if (windows[i].width() < width) {
      EXPECT_TRUE(allWhite(sheet, QRect(windows[i].width(), top[i], width - windows[i].width(),
                                        windows[i].height())));
    }
  }
  EXPECT_TRUE(allWhite(sheet, QRect(0, windows[0].height(), width, 5)));
  EXPECT_TRUE(allWhite(sheet, QRect(0, top[2] - 5, width, 5)));
  // Were the two alike, the loop above would pass even with their order swapped.
  EXPECT_FALSE(windows[1] == windows[2]) << "the two statistics windows must tell apart";
  // Nothing moved.
  EXPECT_EQ(window.pos(), places[0]);
  EXPECT_EQ(window.statsBef()->pos(), places[1]);
  EXPECT_EQ(window.statsAft()->pos(), places[2]);
}

TEST_F(ScoreSheetTest, AStatisticsWindowClosedByTheUserIsCapturedAsItLooksOpen) {
  loadExample();
  // Grabbed while the window is still open, as the look that the capture must reproduce after it
  // is closed.
  const QImage open = grabbed(*window.statsAft());
  window.statsAft()->close();  // its close box only hides it
  ASSERT_FALSE(window.statsAft()->isVisible());
  const QImage sheet = scoreSheetImage(window.sheetWindows());
  // The third window ends the sheet, so its top is the sheet's height less its own.
  EXPECT_TRUE(sheet.copy(QRect(QPoint(0, sheet.height() - open.height()), open.size())) == open);
  EXPECT_FALSE(window.statsAft()->isVisible()) << "the capture does not show it again";
}

TEST_F(ScoreSheetTest, PrintBeforeAGameIsLoadedAsksNothing) {
  // This answer would print if it were asked for, so a missing file shows that the click stopped
  // before the dialog.
  dialogs.printAnswers.push_back(printToPdf(folder.path("sheet.pdf")));
  button(&window, 1103)->click();
  EXPECT_EQ(dialogs.asked, 0);
  EXPECT_TRUE(dialogs.failures.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path("sheet.pdf")));
}

TEST_F(ScoreSheetTest, ACancelledPrintDialogPrintsNothing) {
  loadExample();
  QString document;
  // The printer is set up completely before the refusal, so only the returned false can be what
  // keeps the file from being written.
  dialogs.printAnswers.push_back([&](QPrinter& printer) {
    document = printer.docName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fromPath(folder.path("sheet.pdf")));
    return false;
  });
  button(&window, 1103)->click();
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_EQ(document, QStringLiteral("nubara"));
  EXPECT_TRUE(dialogs.failures.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path("sheet.pdf")));
}

TEST_F(ScoreSheetTest, PrintToAPdfFileGivesOnePageOfTheSheet) {
  loadExample();
  const QSize sheet = scoreSheetImage(window.sheetWindows()).size();
  // Three copies asked for; one sheet printed.
  dialogs.printAnswers.push_back(printToPdf(folder.path("sheet.pdf"), 3));
  button(&window, 1103)->click();
  ASSERT_TRUE(dialogs.failures.empty()) << dialogs.failures.front().detail.toStdString();
  const PdfFacts pdf = pdfFacts(folder.read("sheet.pdf"));
  EXPECT_TRUE(pdf.isPdf);
  EXPECT_EQ(pdf.pages, 1);
  // The picture goes into the PDF with the sheet's own pixel size; fitting it to the paper must
  // not resample it.
  EXPECT_EQ(pdf.picture, sheet);
  EXPECT_EQ(pdf.title, "nubara");
  // The answer leaves the paper alone, so a fresh printer's default layout gives the expected
  // size.
  EXPECT_EQ(pdf.paper, QPrinter().pageLayout().fullRectPoints().size()) << "the dialog's paper";

  // Turns the page first, then calls the function from printToPdf at once on the same printer.
  dialogs.printAnswers.push_back([&](QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    return printToPdf(folder.path("landscape.pdf"))(printer);
  });
  button(&window, 1103)->click();
  const PdfFacts landscape = pdfFacts(folder.read("landscape.pdf"));
  EXPECT_EQ(landscape.pages, 1);
  EXPECT_EQ(landscape.paper, pdf.paper.transposed());
}

TEST_F(ScoreSheetTest, APrintThatCannotWriteItsFileSaysWhy) {
  loadExample();
  const std::string missing = folder.path("no-such-folder/sheet.pdf");
  dialogs.printAnswers.push_back(printToPdf(missing));
  button(&window, 1103)->click();
  ASSERT_EQ(dialogs.failures.size(), 1u);
  EXPECT_EQ(dialogs.failures[0].what, QStringLiteral("印刷できませんでした。"));
  EXPECT_TRUE(dialogs.failures[0].detail.contains(fromPath(missing)))
      << dialogs.failures[0].detail.toStdString();
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ScoreSheetTest, ThePdfOfTheCommandLineIsTheSheetOnA4) {
  loadExample();
  const QSize sheet = scoreSheetImage(window.sheetWindows()).size();
  const std::string path = folder.path("sheet.pdf");
  const Status status = writeScoreSheetPdf(window.sheetWindows(), path, PageOrientation::Landscape);
  ASSERT_TRUE(status.ok()) << status.message();
  const PdfFacts pdf = pdfFacts(folder.read("sheet.pdf"));
  EXPECT_EQ(pdf.pages, 1);
  EXPECT_EQ(pdf.picture, sheet);
  EXPECT_EQ(pdf.paper, QSize(842, 595));
}

TEST(QtUserDialogs, ThePrintDialogSetsUpThePrinterAndCanBeCancelled) {
  QtUserDialogs dialogs;
  for (const bool accept : {false, true}) {
    QPrinter printer;
    QPrinter* seen = nullptr;
    // setUpPrinter blocks while its dialog is open, so the answer is queued beforehand; the zero
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        ADD_FAILURE() << "no print dialog";
        return;
      }
      seen = dialog->printer();
      EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
      EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
      accept ? dialog->accept() : dialog->reject();
    });
    EXPECT_EQ(dialogs.setUpPrinter(nullptr, printer), accept);
    // The dialog has to work on the caller's printer itself, otherwise the user's choices would
    // not reach it.
    EXPECT_EQ(seen, &printer);
  }
}

}  // namespace
}  // namespace nubara::testing
