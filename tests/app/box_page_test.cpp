// The official box score on paper: as the second page of 印刷 when the
// print dialog's option asks for it, and of `nubara --pdf --box`.

#include "box_page.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>

#include "pdf_facts.h"
#include "score_sheet.h"
#include "score_view_dlg.h"
#include "test_support.h"
#include "ui_text.h"

namespace nubara::testing {
namespace {

// The folder is a string literal from the build, joined to the file name at compile time.
const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";

// A print dialog whose box option the test sets.
class BoxChoiceDialogs : public ScriptedDialogs {
 public:
  bool addBox = false;
  // The choice is stored before the scripted answer runs, so `withBox` is set whatever that answer
  // returns.
  bool setUpPrinterWithBoxChoice(QWidget* owner, QPrinter& printer, bool& withBox) override {
    withBox = addBox;
    return setUpPrinter(owner, printer);
  }
};

// The path is captured by copy, because the answer runs after this function has returned.
std::function<bool(QPrinter&)> printToPdf(const std::string& path) {
  return [path](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fromPath(path));
    return true;
  };
}

// The cases mix widths: "(遊)" is 1 + 2 + 1 = 4, while half-width katakana take one column each and
// the separate voicing mark counts too, so "ﾊﾞｰ" is 3.
TEST(BoxPage, ColumnsCountFullWidthCharactersTwice) {
  struct Case {
    QString line;
    int columns;
  } const cases[] = {{QStringLiteral("abc 12"), 6},
                     {QStringLiteral("左安"), 4},
                     {QStringLiteral("(遊)"), 4},
                     {QStringLiteral("ﾊﾞｰ"), 3},
                     {QString(), 0}};
  for (const Case& c : cases) EXPECT_EQ(textColumns(c.line), c.columns) << c.line.toStdString();
}

// Prints the same window twice, without the box and then with it, so the difference in page count
// comes from the option alone.
TEST(BoxPage, PrintAddsTheBoxAsASecondPageWhenAsked) {
  TempFolder folder;
  BoxChoiceDialogs dialogs;
  CScoreViewDlg window(dialogs);
  window.show();
  window.OpenGameFiles({kExample});
  // Stops here if the example did not load, since the steps below need a game.
  ASSERT_NE(window.game(), nullptr);
  EXPECT_TRUE(boxPageText(window).contains(QStringLiteral("【")));
  for (const bool addBox : {false, true}) {
    dialogs.addBox = addBox;
    const std::string path = folder.path(addBox ? "with.pdf" : "without.pdf");
    // Queued before the print call that asks for it, one for each round.
    dialogs.printAnswers.push_back(printToPdf(path));
    printScoreSheet(window.sheetWindows(), dialogs);
    ASSERT_TRUE(dialogs.failures.empty());
    EXPECT_EQ(pdfFacts(folder.read(addBox ? "with.pdf" : "without.pdf")).pages, addBox ? 2 : 1);
  }
}

// Runs the real program as a child process and gives its exit status, or -1 after a crash, which
// neither expected status (0 or 2) can be mistaken for.
int runNubara(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The test's main may have set this variable to offscreen and a child would inherit it. With
  // DISPLAY removed too, the program has to manage without a screen by itself.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("DISPLAY"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(NUBARA_APP_BIN), arguments);
  // Waits up to 60000 ms; running out of time fails the test instead of hanging it.
  EXPECT_TRUE(process.waitForFinished(60000));
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(BoxPage, PdfCommandWithBoxWritesTwoPages) {
  TempFolder folder;
  const QString pdf = fromPath(folder.path("sheet.pdf"));
  // The exit status is checked before the file is read, so a failed run shows up as such and not
  // just as a wrong page count.
  EXPECT_EQ(runNubara({QStringLiteral("--pdf"), pdf, QStringLiteral("--box"), fromPath(kExample)}),
            0);
  EXPECT_EQ(pdfFacts(folder.read("sheet.pdf")).pages, 2);
  // --box belongs to --pdf.
  EXPECT_EQ(runNubara({QStringLiteral("--box"), fromPath(kExample)}), 2);
}

}  // namespace
}  // namespace nubara::testing
