// nubara-report check: the review's findings after the reader's notes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "report_process.h"
#include "support/temp_folder.h"

namespace nubara {
namespace {

// Takes the bytes of the example game, changes one spot in them and runs check on the result.
// withPlay swaps the items of a play, while other tests replace a score line or a roster entry in
// place. The expected line number is worked out from the same bytes, so it follows the example
// when lines are added above the spot. Findings are compared as whole output, which works because
// the example itself has none: a change that sets off a second finding fails the test.
const std::string kGame = std::string(NUBARA_EXAMPLES_DIR) + "/game.txt";

std::string exampleBytes() {
  std::string bytes;
  // EXPECT, not ASSERT: the ASSERT macros return without a value and so compile only in void
  // functions.
  EXPECT_TRUE(readFile(kGame, bytes).ok());
  return bytes;
}

// The example game with the items of its play `play` replaced by `items`,
// and the 1-based line of that play.
std::string withPlay(int play, const std::string& items, int& line) {
  const std::string bytes = exampleBytes();
  std::string out;
  int plays = 0;
  line = 0;
  size_t at = 0;
  for (int number = 1; at < bytes.size(); ++number) {
    const size_t lf = bytes.find('\n', at);
    std::string text = bytes.substr(at, lf - at);
    // Plays count from 0, so play 37 is the 38th PLY line. The && keeps plays++ from running on
    // other lines, while number counts those as well.
    if (text.starts_with("PLY ") && plays++ == play) {
      text = "PLY " + items;
      line = number;
    }
    out += text + "\n";
    // With a line feed at the end of the file, lf + 1 after the last line equals the size, which
    // ends the loop.
    at = lf + 1;
  }
  return out;
}

// Play 37 of the example, an out with one out made, recorded with none.
constexpr char kOutWithoutItsOut[] =
    "1,7,0,1,2,8,65,2,9,8,-1,33,3,-1,-1,33,1024,1,-1,-1,1,3,4,SBFX,1,9";

TEST(CheckReview, AnErrorFindingIsPrintedOnItsPlaysLineAndFailsTheCheck) {
  test::TempFolder folder;
  int line = 0;
  const std::string file = folder.write("outs.txt", withPlay(37, kOutWithoutItsOut, line));
  const test::ReportRun run = test::runReport({"check", file});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out,
            file + ":" + std::to_string(line) +
                ": play 37 (4回裏 8番): the result makes 1 outs, the out count rises by 0\n");
  EXPECT_EQ(run.err, "");
}

// A finding of the line score stands on the score line that holds the
// figure: an editor that jumps to FILE:LINE lands on what to correct.
TEST(CheckReview, LineScoreFindingsStandOnTheirScoreLine) {
  struct Case {
    const char* line;  // the example's score line
    const char* changed;
    const char* expected;  // after FILE:LINE:
  };
  // The third case raises the total from 6 to 8 along with the 2 runs put into the tenth, so the
  // sum still agrees and the half-inning without a play is the one finding.
  const Case cases[] = {
      {"SCB 0,0,1,2,0,1,1,1,0,0,,6", "SCB 0,0,1,2,0,1,1,1,0,0,,7",
       " 先攻: the total 7 is not the sum 6 of the half-innings\n"},
      {"SCA 1,0,0,1,0,1,0,0,1,,4", "SCA 1,0,0,1,0,1,0,0,1,,3",
       " 後攻: the total 3 is not the sum 4 of the half-innings\n"},
      {"SCB 0,0,1,2,0,1,1,1,0,0,,6", "SCB 0,0,1,2,0,1,1,1,0,2,,8",
       " 10回表: the line score gives 2 runs to a half-inning without a play\n"},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    std::string bytes = exampleBytes();
    // The line feed makes the match run to the end of the line. It is left out of the length
    // replaced below, so the line keeps it.
    const size_t at = bytes.find(std::string(c.line) + "\n");
    ASSERT_NE(at, std::string::npos) << c.line;
    bytes.replace(at, std::string(c.line).size(), c.changed);
    // The line feeds before the match plus one give the 1-based line; the replacement starts at
    // the match and leaves that count as it was.
    const int line = static_cast<int>(std::count(bytes.begin(), bytes.begin() + at, '\n')) + 1;
    const std::string file = folder.write("score.txt", bytes);
    const test::ReportRun run = test::runReport({"check", file});
    EXPECT_EQ(run.status, 1) << c.changed;
    EXPECT_EQ(run.out, file + ":" + std::to_string(line) + ":" + c.expected) << c.changed;
  }
}

TEST(CheckReview, WarningsAloneFailTheCheckOnlyWhenStrict) {
  test::TempFolder folder;
  std::string bytes = exampleBytes();
  // The starting pitcher of the team batting first: 98 pitches in the roster.
  const std::string member = ",2,0,1,9,34,-1,-1,98\n";
  const size_t at = bytes.find(member);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, member.size(), ",2,0,1,9,34,-1,-1,97\n");
  const std::string file = folder.write("pitches.txt", bytes);
  // The match begins inside the member's line, but the line feeds before it still give that line's
  // number.
  const int memberLine = static_cast<int>(std::count(bytes.begin(), bytes.begin() + at, '\n')) + 1;

  // A warning is printed but leaves the status at 0; --strict turns the same finding into status
  // 1.
  test::ReportRun run = test::runReport({"check", file});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, file + ":" + std::to_string(memberLine) +
                         ": 先攻 member 8 (18): warning: pitch count 97 in the roster, 98 at most "
                         "in his plays\n");
  run = test::runReport({"check", "--strict", file});
  EXPECT_EQ(run.status, 1);
}

TEST(CheckReview, JsonListsTheFindingsOfEveryFileInFileOrder) {
  test::TempFolder folder;
  int line = 0;
  const std::string bad = folder.write("outs.txt", withPlay(37, kOutWithoutItsOut, line));
  test::ReportRun run = test::runReport({"check", "--format", "json", kGame});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "[\n]\n");

  // The file without findings stands between two that have one, so a stray comma or an empty entry
  // for it would show. The format is joined with = here and given as two words above.
  run = test::runReport({"check", "--format=json", "--jobs", "3", bad, kGame, bad});
  EXPECT_EQ(run.status, 1);
  // half_inning counts from 0, two to an inning: the bottom of the 4th is 3 * 2 + 1 = 7. This
  // finding belongs to a play, so team and member are null.
  const std::string object =
      "{\"file\": \"" + bad + "\", \"line\": " + std::to_string(line) +
      ", \"play\": 37, \"half_inning\": 7, \"half_inning_name\": \"4回裏\", \"team\": null, "
      "\"member\": null, \"code\": \"outs-short\", \"severity\": \"error\", \"place\": \"play 37 "
      "(4回裏 8番)\", \"text\": \"the result makes 1 outs, the out count rises by 0\", "
      "\"text_ja\": \"結果は 1 アウトですが、アウト数は 0 しか増えていません\"}";
  EXPECT_EQ(run.out, "[\n" + object + ",\n" + object + "\n]\n");

  // The same lines whatever the number of jobs.
  const test::ReportRun one = test::runReport({"check", "--jobs", "1", bad, kGame, bad, kGame});
  const test::ReportRun many =
      test::runReport({"check", "--each", "--jobs", "4", bad, kGame, bad, kGame});
  EXPECT_EQ(one.out, many.out);
  EXPECT_EQ(one.status, many.status);
}

TEST(CheckReview, BadOptionsAreUsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", "--format", "xml", kGame},
        {"check", "--format"},
        {"check", "--jobs", "0", kGame}}) {
    const test::ReportRun run = test::runReport(args);
    // One of the lists has just two words, so the whole list is printed instead of a third word
    // picked from it.
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: nubara-report check"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace nubara
