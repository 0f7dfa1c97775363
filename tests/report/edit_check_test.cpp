// nubara-report edit: the `check` line fails a script that leaves an error.

#include <gtest/gtest.h>

#include <string>

#include "report_process.h"
#include "support/temp_folder.h"

namespace nubara {
namespace {

const std::string kGame = std::string(NUBARA_EXAMPLES_DIR) + "/game.txt";

TEST(EditCheck, FailsTheScriptWhereTheGameHasAnErrorFinding) {
  test::TempFolder folder;
  struct Case {
    const char* script;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"check\n", 0, ""},
      // An out recorded without its out; undo mends it.
      {"play 37\ncorrect outs=0\ncheck\n", 1,
       ": line 3: the game has 1 error; play 37 (4回裏 8番): the result makes 1 outs, the out "
       "count rises by 0\n"},
      {"play 37\ncorrect outs=0\nundo\ncheck\n", 0, ""},
      {"check now\n", 1, ": line 1: unexpected text 'now'\n"},
  };
  for (const Case& c : cases) {
    const std::string script = folder.write("script.txt", c.script);
    const test::ReportRun run = test::runReport({"edit", script, kGame});
    EXPECT_EQ(run.status, c.status) << c.script;
    EXPECT_EQ(run.err, c.status == 0 ? "" : "nubara-report: " + script + c.err) << c.script;
  }
}

}  // namespace
}  // namespace nubara
