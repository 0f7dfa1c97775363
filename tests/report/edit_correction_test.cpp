// The play correction lines of `nubara-report edit`: the dialog opened on
// the current play, its selections changed by KEY=VALUE words, a button
// pressed, and the game shown as the window shows it afterwards.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "byte_compare.h"
#include "gamefile/game_file_writer.h"
#include "io/file_io.h"
#include "report_process.h"
#include "small_game.h"
#include "temp_folder.h"

namespace nubara {
namespace {

const std::string kExample = std::string(NUBARA_EXAMPLES_DIR) + "/game.txt";

using Outcome = test::ReportRun;

// Runs `nubara-report edit SCRIPT --print PRINT GAME` on a script of `lines`.
Outcome edit(const std::string& lines, const std::string& print,
             const std::string& game = kExample) {
  test::TempFolder folder;
  return test::runReport({"edit", folder.write("script.txt", lines), "--print", print, game});
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The play line (third column) of `plays` output for play `index`.
std::string playLine(const std::string& plays, size_t index) {
  const std::string line = lines(plays).at(index);
  const size_t first = line.find('\t'), second = line.find('\t', first + 1);
  return line.substr(second + 1, line.find('\t', second + 1) - second - 1);
}

TEST(EditCorrection, CorrectChangesTheSelectionsTheKeysName) {
  // The lead-off out becomes a home run that scores him (7).
  const std::string script = "correct result=0x8 rbi=1 scored=7\n";
  const Outcome plays = edit(script, "plays");
  ASSERT_EQ(plays.status, 0) << plays.err;
  EXPECT_EQ(playLine(plays.out, 0), "1番 早瀬航太 本塁打(6) 打点1  (6-3)");
  const Outcome score = edit(script, "linescore");
  ASSERT_EQ(score.status, 0) << score.err;
  EXPECT_EQ(lines(score.out)[0], "1");
  EXPECT_EQ(lines(score.out)[18], "7");
  // One undo gives the game back byte for byte.
  const Outcome undone = edit(script + "undo\n", "save");
  std::string original;
  ASSERT_TRUE(readFile(kExample, original).ok());
  EXPECT_TRUE(test::sameBytes(undone.out, original));
}

TEST(EditCorrection, InsertsAndDeleteChangeThePlayList) {
  struct Case {
    const char* script;
    size_t play;
    const char* line;
  };
  const Case cases[] = {
      // An out before 早瀬's single: 瀬戸口, 2nd, now has the single.
      {"play 20\ninsert-before result=1024 rbi=0 scored=\n", 20, "1番 早瀬航太 アウト(8) (8)"},
      {"play 20\ninsert-before result=1024 rbi=0 scored=\n", 21,
       "2番 瀬戸口颯 ヒット(8) 打点1  (8)"},
      // After the 9th comes the 1st.
      {"play 17\ninsert-after\n", 18, "1番 氷室篤 アウト(1) (1-3)"},
      {"play 32\ndelete\n", 32, "8番 真壁翔太 アウト(8) (8)"},
  };
  for (const Case& c : cases) {
    const Outcome run = edit(c.script, "plays");
    ASSERT_EQ(run.status, 0) << c.script << run.err;
    EXPECT_EQ(playLine(run.out, c.play), c.line) << c.script;
  }
  // The deleted home run takes its two runs off the top of the 4th.
  const Outcome score = edit("play 32\ndelete\n", "linescore");
  EXPECT_EQ(lines(score.out)[6], "0");
  EXPECT_EQ(lines(score.out)[18], "4");
}

TEST(EditCorrection, ALineThatCannotBeCarriedOutNamesTheReason) {
  test::TempFolder folder;
  GameRecord shortGame = test::smallGame();
  shortGame.plays.resize(3);
  const std::string three = folder.write("three.txt", gameFileBytes(shortGame));
  struct Case {
    const char* script;
    const char* reason;
    std::string game = kExample;
  };
  const Case cases[] = {
      {"correct kind=\n", "line 1: kind needs a number, not ''"},
      {"correct strikes=+1\n", "strikes needs a number, not '+1'"},
      {"correct balls=1.5\n", "balls needs a number, not '1.5'"},
      {"correct scored=5,,7\n", "scored needs a number, not '5,,7'"},
      {"next\ninsert-after colour=red\n", "line 2: unknown key 'colour'"},
      {"correct batter\n", "'batter' is not KEY=VALUE"},
      {"delete 3\n", "unexpected text '3'"},
      {"delete\n", "a game keeps at least 3 plays", three},
  };
  for (const Case& c : cases) {
    const Outcome run = edit(c.script, "save", c.game);
    EXPECT_EQ(run.status, 1) << c.script;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.script << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace nubara
