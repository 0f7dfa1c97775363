// `nubara --pdf`, `--help` and `--version` as a script runs them: the
// program's exit status, its messages and the file it leaves.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf_facts.h"
#include "test_support.h"
#include "ui_text.h"

namespace nubara::testing {
namespace {

// NUBARA_EXAMPLES_DIR must expand to a string literal, because it joins "/game.txt" as an adjacent
// literal at compile time.
const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";

// What one run leaves behind. A status of -1 means the program did not exit normally, and no case
// expects that value, so a crash cannot pass for one of the statuses 0, 1 or 2.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with no display at all: --pdf must not need one.
Finished runNubara(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << fromPath(argument);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // A platform chosen for the test process itself would otherwise be inherited by the child and
  // hide a need for a display.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(NUBARA_APP_BIN), list);
  // Blocks for up to a minute (60000 ms). A timeout is recorded as a failure, but the function
  // still returns what it has, so the caller's checks run too.
  EXPECT_TRUE(process.waitForFinished(60000));
  Finished run;
  // The exit code has a meaning only after a normal exit, so a crash is mapped to -1 instead.
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  // The two channels are read apart, which lets the tests tell an answer on standard output from a
  // message on standard error.
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

TEST(PdfCommand, WritesOnePageOnA4AndEndsWithStatus0) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> options;
    QSize paper;
  };
  // A4 is 210 by 297 mm, which at 72 points to the inch is about 595 by 842; landscape swaps the
  // two.
  const Case cases[] = {{{}, QSize(595, 842)}, {{"--landscape"}, QSize(842, 595)}};
  // Both cases write the same sheet.pdf, so the second run meets the first one's file and has to
  // replace it without --force. A stale file would show, since its paper is still 595 by 842.
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--pdf", folder.path("sheet.pdf")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(kExample);
    const Finished run = runNubara(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    const PdfFacts pdf = pdfFacts(folder.read("sheet.pdf"));
    EXPECT_TRUE(pdf.isPdf);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.paper, c.paper);
    EXPECT_EQ(pdf.title, "nubara");
    EXPECT_FALSE(pdf.picture.isEmpty());
  }
}

TEST(PdfCommand, AFileThatCannotBeReadOrWrittenEndsWithStatus1AndNamesIt) {
  TempFolder folder;
  // Known text in place of a PDF: if a failed run opened or emptied the file before finding the
  // error, the comparison in the loop would show it.
  const std::string old = folder.write("sheet.pdf", "the old sheet");
  const std::string missingGame = folder.path("missing.txt");
  const std::string unwritable = folder.path("no-such-folder/sheet.pdf");
  // A readable first part, so that the join case fails on its second file and not at once.
  const std::string part = folder.write("1.txt", gameFile(smallGame()));
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  const Case cases[] = {
      {{"--pdf", old, missingGame}, missingGame},
      {{"--pdf", old, part, missingGame}, missingGame},  // a part of a join
      {{"--pdf", unwritable, kExample}, unwritable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const Finished run = runNubara(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(folder.read("sheet.pdf"), "the old sheet");
  }
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}

// The PDF never replaces a game file the load reads, unless --force says so.
TEST(PdfCommand, AGameFileReadIsNotWrittenOverWithoutForce) {
  TempFolder folder;
  const std::string game = folder.write("game.txt", gameFile(smallGame()));
  const std::string part1 = folder.write("1.txt", gameFile(smallGame()));
  // An empty second part still has to be protected: its content before and after is compared as
  // "", which a written PDF, beginning with %PDF-, could not match.
  const std::string part2 = folder.write("2.txt", "");
  const std::string link = folder.path("link.pdf");
  // The link has a different path but leads to the same file, so comparing names alone would miss
  // it. The message is expected to name game.txt, not the link.
  std::filesystem::create_symlink(game, link);
  struct Case {
    std::vector<std::string> arguments;
    std::string kept;   // the file left as it was
    std::string input;  // named in the message as the input
  };
  const Case cases[] = {
      {{"--pdf", game, game}, game, game},
      {{"--pdf", link, game}, game, game},  // another name of it
      {{"--pdf", part2, part1, part2}, part2, part2},
      {{"--pdf", folder.path("GameScore.txt"), part1, part2}, part1, folder.path("GameScore.txt")},
  };
  // The cases can share one folder because each refused run must leave the game files as they were
  // for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // The table holds full paths while the folder reads by name, so only the last component is
    // passed: a path ending in /game.txt becomes game.txt.
    const std::string before = folder.read(std::filesystem::path(c.kept).filename().string());
    const Finished run = runNubara(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("it is the input file " + c.input + " (--force writes it)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folder.read(std::filesystem::path(c.kept).filename().string()), before);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path("GameScore.txt")));  // nothing was joined

  // This run comes last because it turns game.txt into a PDF, after which the file is no longer a
  // game. Status 0 also shows that the game was read before its file was replaced.
  const Finished forced = runNubara({"--pdf", game, "--force", game});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_TRUE(pdfFacts(folder.read("game.txt")).isPdf);
}

TEST(PdfCommand, AUsageErrorEndsWithStatus2AndWritesNothing) {
  TempFolder folder;
  const std::string old = folder.write("sheet.pdf", "the old sheet");
  // Each row breaks one rule of the command line. They must end with 2, which keeps a wrong call
  // apart from a file that fails, where the status is 1.
  const std::vector<std::string> cases[] = {
      {"--pdf"},
      {"--pdf", old},                          // no game file
      {"--pdf", "", kExample},                 // no file name
      {"--pdf", old, "--pdf", old, kExample},  // twice
      {"--landscape", kExample},               // without --pdf
      {"--force", kExample},                   // without --pdf
      {"--pdf", old, "--no-such-option", kExample},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const Finished run = runNubara(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("nubara --help"), std::string::npos) << run.err;
    EXPECT_EQ(folder.read("sheet.pdf"), "the old sheet");
  }
}

TEST(PdfCommand, HelpAndVersionAnswerOnStandardOutput) {
  const Finished help = runNubara({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--pdf <OUT.pdf>"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--landscape"), std::string::npos);
  // Qt's standard help option brings --help-all with it, so its absence shows that the program
  // defines its own help.
  EXPECT_EQ(help.out.find("--help-all"), std::string::npos) << "Qt's options are not taken";
  const Finished version = runNubara({"--version"});
  EXPECT_EQ(version.status, 0);
  // The whole output is compared, so an extra line or a missing line end fails as well.
  EXPECT_EQ(version.out, "nubara " NUBARA_VERSION "\n");
}

}  // namespace
}  // namespace nubara::testing
