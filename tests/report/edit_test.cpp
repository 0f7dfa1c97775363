// nubara-report edit: scripts of the play viewer's and the history's lines
// on the example game, against its golden files, and the lines that cannot
// be carried out.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "byte_compare.h"
#include "io/file_io.h"
#include "report_process.h"
#include "temp_folder.h"

namespace nubara {
namespace {

using test::runReport;
using test::sameBytes;

const std::string kGame = std::string(NUBARA_EXAMPLES_DIR) + "/game.txt";
// Held as a std::string so that the + in kGolden joins strings. It must stay above kGolden, which
// is built from it when the program starts.
const std::string kData = NUBARA_TEST_DATA_DIR;
const std::string kGolden = kData + "/golden/";

// A file that cannot be read is reported here with its path, and the test goes on with whatever
// was read. ASSERT_TRUE would not compile here, as it returns without a value.
std::string bytesOf(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(readFile(path, bytes).ok()) << path;
  return bytes;
}

// One output form and the file it must match byte for byte.
struct PrintCase {
  const char* print;  // nullptr: the default, save
  std::string golden;
};

// Two picks of the game time, one undone and redone and undone again, among
// moves: the outputs show the game at 2026-05-17 18:30 (seconds kept at 00).
TEST(EditScript, AShortSessionOnTheExampleGivesItsGoldenOutputs) {
  // The game time shows in the saved game, the CSV and the line score, so these have gametime
  // files of their own. Statistics and plays do not show it and are held against the same files as
  // the unedited game in the next test.
  const PrintCase cases[] = {
      {nullptr, kGolden + "game.gametime.txt"},
      {"save", kGolden + "game.gametime.txt"},
      {"csv", kGolden + "game.gametime.csv"},
      {"stats", kGolden + "game.stats.txt"},
      {"linescore", kGolden + "game.gametime.linescore.txt"},
      {"plays", kGolden + "game.plays.txt"},
  };
  for (const PrintCase& c : cases) {
    std::vector<std::string> args = {"edit", kData + "/edit_gametime_script.txt"};
    // A null print leaves the option out altogether, which is how the default gets tested.
    if (c.print) args.insert(args.end(), {"--print", c.print});
    args.push_back(kGame);
    const test::ReportRun run = runReport(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(sameBytes(run.out, bytesOf(c.golden))) << c.golden;
  }
}

// Moves are no change, and an undone step leaves nothing: each script gives
// what the plain commands give after the load.
TEST(EditScript, MovesAndUndoneStepsLeaveTheGameAsLoaded) {
  struct Script {
    const char* what;
    std::string text;
    bool fromStandardInput;
  };
  // Play 91 and half 17 are the highest that exist, so the next after play 91 has nowhere to go
  // and must still not fail the script. In the last text the escape \xBF ends only because g is no
  // hex digit; a word starting with a to f would be swallowed into it.
  const Script scripts[] = {
      {"an empty script", "", false},
      {"moves only", "next\nprev\nhalf 17\nhalf 3\nplay 91\nnext\nplay 0\n", false},
      {"a step undone", "gametime 2030-01-01 00:00\nundo\n", true},
      {"a byte order mark and CR LF", "\xEF\xBB\xBFgametime 2030-01-01 00:00\r\n  \r\nundo\r\n",
       false},
  };
  // Saving must give back the very bytes of the input file, so that file is its own expected
  // output.
  const PrintCase prints[] = {
      {"save", kGame},
      {"csv", kGolden + "game.csv"},
      {"stats", kGolden + "game.stats.txt"},
      {"linescore", kGolden + "game.linescore.txt"},
      {"plays", kGolden + "game.plays.txt"},
  };
  test::TempFolder folder;
  for (const Script& script : scripts) {
    const std::string path = folder.write("script.txt", script.text);
    for (const PrintCase& print : prints) {
      // With "-" as the script name the text goes in through standard input, and the file just
      // written is not used.
      const test::ReportRun run =
          script.fromStandardInput
              ? runReport({"edit", "-", "--print", print.print, kGame}, script.text)
              : runReport({"edit", path, "--print", print.print, kGame});
      ASSERT_EQ(run.status, 0) << script.what << ": " << run.err;
      EXPECT_TRUE(sameBytes(run.out, bytesOf(print.golden))) << script.what << ", " << print.print;
    }
  }
}

TEST(EditScript, ALineThatCannotBeCarriedOutStopsTheRunAndPrintsNothing) {
  struct Case {
    std::string script;
    int line;
    std::string reason;
  };
  const Case cases[] = {
      {"play x\n", 1, "play needs a play index"},
      {"play\n", 1, "play needs a play index"},
      {"next\nfrob 3\n", 2, "unknown command 'frob'"},
      {"play 91\nplay 92\n", 2, "no such play: 92"},
      {"play -1\n", 1, "no such play: -1"},
      {"next now\n", 1, "unexpected text 'now'"},
      {"half 18\n", 1, "no half-inning button 18 (0 to 17)"},
      {"# comments and blank lines count\n\n   \nundo\n", 4, "nothing to undo"},
      {"redo\r\n", 1, "nothing to redo"},
      {"gametime 2026-05-17 18:30\nundo\ngametime 2026-05-18 09:00\nredo\n", 4, "nothing to redo"},
      {"gametime 2026-05-17\n", 1, "gametime needs a date and time as YYYY-MM-DD HH:MM[:SS]"},
      {"gametime 2026-5-17 18:30\n", 1, "gametime needs a date and time as YYYY-MM-DD HH:MM[:SS]"},
      {"gametime 2026-02-29 18:30\n", 1, "no such date and time: 2026-02-29 18:30"},
      {"gametime 2026-05-17 24:00\n", 1, "no such date and time: 2026-05-17 24:00"},
      {"gametime 1969-12-31 23:00\n", 1, "the date picker does not offer 1969-12-31"},
      {"gametime 2038-01-20 00:00\n", 1, "the date picker does not offer 2038-01-20"},
      // The date is offered, but the moment is beyond a 32-bit game time.
      {"gametime 2038-01-19 12:14:08\n", 1, "a game time cannot hold 2038-01-19 12:14:08"},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    const std::string script = folder.write("script.txt", c.script);
    // The whole of standard error is compared with this text, so a second message or a missing
    // newline fails too.
    const std::string message =
        script + ": line " + std::to_string(c.line) + ": " + c.reason + "\n";
    const std::string out = folder.path("out.txt");
    // Each script runs once to standard output and once with -o, since a failed run must not
    // create the output file either.
    for (const bool toFile : {false, true}) {
      std::vector<std::string> args = {"edit", script};
      if (toFile) args.insert(args.end(), {"-o", out});
      args.push_back(kGame);
      const test::ReportRun run = runReport(args);
      EXPECT_EQ(run.status, 1) << c.script;
      EXPECT_EQ(run.err, "nubara-report: " + message) << c.script;
      EXPECT_TRUE(run.out.empty()) << c.script;
      EXPECT_FALSE(std::filesystem::exists(out)) << c.script;
    }
  }
  // The last moment a 32-bit game time holds is fine.
  const std::string script = folder.write("script.txt", "gametime 2038-01-19 12:14:07\n");
  // 2038-01-19 12:14:07 is second 2147483647, the largest 32-bit value, on a clock nine hours
  // ahead of UTC. One second later is refused in the cases above.
  EXPECT_EQ(runReport({"edit", script, kGame}).status, 0);
  // From standard input the message names it so.
  const test::ReportRun run = runReport({"edit", "-", kGame}, "next\nundo\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "nubara-report: standard input: line 2: nothing to undo\n");
}

TEST(EditScript, AScriptThatCannotBeReadIsNamed) {
  test::TempFolder folder;
  const std::string missing = folder.path("missing-script.txt");
  const test::ReportRun run = runReport({"edit", missing, kGame});
  EXPECT_EQ(run.status, 1);
  // Only the path is looked for, so the wording around it may change.
  EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(runReport({"edit"}).status, 2);
  // The script does not exist here either, yet the status is 2 and not 1: a wrong command line is
  // refused before the script is read.
  EXPECT_EQ(runReport({"edit", missing}).status, 2);  // no game file
  EXPECT_EQ(runReport({"edit", missing, "--print", "frob", kGame}).status, 2);
}

// A script without end on standard input is refused at the limit of a
// script file, not read until memory runs out.
TEST(EditScript, StandardInputHasTheLimitOfAScriptFile) {
  test::TempFolder folder;
  const std::string err = folder.path("err.txt");
  const std::string command = "yes next | '" + std::string(NUBARA_REPORT_BIN) + "' edit - '" +
                              kGame + "' >/dev/null 2>'" + err + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(bytesOf(err),
            "nubara-report: cannot read standard input: the script is larger than 256 MiB, more "
            "than a game file holds\n");
}

// A long line is echoed cut, at the start of a UTF-8 character; a message
// that a command made long is cut likewise.
TEST(EditScript, ALongLineIsEchoedCut) {
  const std::string many(100000, 'x');
  const std::string seventyNine(79, 'y');
  struct Case {
    std::string script;
    std::string reason;
  };
  const Case cases[] = {
      {"frob" + many + "\n",
       "unknown command 'frob" + std::string(76, 'x') + "... (100004 bytes)'"},
      {"next " + seventyNine + "\xE3\x81\x82z\n",
       "unexpected text '" + seventyNine + "... (83 bytes)'"},
      {"next " + seventyNine + "z\n", "unexpected text '" + seventyNine + "z'"},
      {"lineup bef\nrow 0 order=1" + many + "\n",
       "order= takes digits only: '1" + std::string(52, 'x') + "... (100029 bytes)"},
  };
  for (const Case& c : cases) {
    const test::ReportRun run = runReport({"edit", "-", kGame}, c.script);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.substr(0, 200),
              ("nubara-report: standard input: line " +
               std::string(c.script.starts_with("lineup") ? "2" : "1") + ": " + c.reason + "\n")
                  .substr(0, 200));
    EXPECT_LT(run.err.size(), 500u);
  }
}

}  // namespace
}  // namespace nubara
