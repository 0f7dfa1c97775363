// nubara-report box: the newspaper text and the JSON of a real game, the
// options of the command and the batch.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "json_reader.h"
#include "report_process.h"
#include "temp_folder.h"

namespace nubara {
namespace {

// Runs the report program through runReport and checks the exit status before the output, so that
// a failed run is not reported as a list of missing strings. The games come from a folder outside
// the project, and the fixture skips its tests where that folder is absent. Text output is
// searched for fragments, while JSON is parsed again and its totals are held against the sums of
// their parts. The batch run leaves its files in a temporary folder, from which they are read
// back.
const std::string kExamples = NUBARA_EXAMPLES_DIR;
const std::filesystem::path kRealGames =
    std::filesystem::path(NUBARA_EXAMPLES_DIR) / ".." / ".." / "shared" / "realgames" / "games";

std::string realGame(const char* id) { return (kRealGames / (std::string(id) + ".txt")).string(); }

// One game stands for the whole folder: where it is found, the other games the tests name must be
// there too, or their tests fail instead of being skipped. A skip in SetUp keeps the test body
// from running.
class BoxCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(realGame("ANA202206270")))
      GTEST_SKIP() << "no real games beside the project";
  }
};

TEST_F(BoxCommandTest, TextShowsTheLineScoreTheTablesAndTheDecisions) {
  const test::ReportRun run = test::runReport({"box", realGame("ANA202206270")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The home team did not bat in the ninth; Syndergaard's 21 outs, as the
  // record has them (the sacrifice without an out is none).
  for (const char* expected :
       {"Anaheim Angels      0  2  0  0  0  0  2  0  X     4   9   1", "【Chicago White Sox】",
        " 勝  Noah Syndergaard         7   27     79", " Ｈ  Ryan Tepera", " Ｓ  Raisel Iglesias",
        "▽勝利投手　Noah Syndergaard", "▽敗戦投手　Reynaldo Lopez", "▽セーブ　Raisel Iglesias",
        "▽盗塁　Tim Anderson2", "犠打1　犠飛0　盗塁2　盗塁死0　失策1　併殺1　残塁8",
        "  1  (遊)     Tim Anderson"})
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  // Under MLB rules nobody holds.
  const test::ReportRun mlb = test::runReport({"box", "--rules", "mlb", realGame("ANA202206270")});
  // The search below passes on empty output too, so the run must first be known to have succeeded.
  ASSERT_EQ(mlb.status, 0) << mlb.err;
  EXPECT_EQ(mlb.out.find("ホールド"), std::string::npos);
}

TEST_F(BoxCommandTest, JsonHoldsEveryFigure) {
  const test::ReportRun run =
      test::runReport({"box", "--format", "json", realGame("ANA202206210")});
  ASSERT_EQ(run.status, 0) << run.err;
  const testing::JsonValue box = testing::parseJson(run.out);
  ASSERT_FALSE(box.isNull()) << run.out;
  // 12-11 in eleven innings.
  EXPECT_EQ(box["innings"].asInt(), 11);
  EXPECT_EQ(box["bef"]["runs"].asInt(), 12);
  EXPECT_EQ(box["aft"]["runs"].asInt(), 11);
  EXPECT_EQ(box["aft"]["lineScore"].items.size(), 11u);
  // The sum over the innings ties the line score to the runs figure above: both must give 12, so
  // an inning lost or counted twice shows here.
  int32_t runs = 0;
  for (const testing::JsonValue& inning : box["bef"]["lineScore"].items) runs += inning.asInt();
  EXPECT_EQ(runs, 12);
  EXPECT_EQ(box["decisions"]["win"]["name"].text, "Dylan Coleman");
  EXPECT_EQ(box["decisions"]["loss"]["name"].text, "Jose Quijada");
  EXPECT_EQ(box["decisions"]["save"]["name"].text, "Daniel Mengden");
  // No fixed figure here: the total printed for the aft pitchers is held against the sum of their
  // own ER entries.
  int32_t earned = 0;
  for (const testing::JsonValue& pitcher : box["aft"]["pitchers"].items)
    earned += pitcher["ER"].asInt();
  EXPECT_EQ(box["aft"]["pitchersEarnedRuns"].asInt(), earned);
  const testing::JsonValue& first = box["bef"]["batters"].items.at(0);
  EXPECT_EQ(first["order"].asInt(), 1);
  EXPECT_FALSE(first["results"].items.empty());
  EXPECT_EQ(first["results"].items.at(0).items.at(0).asInt(), 1);
  // There is one entry in results for each plate appearance, so their count and PA must agree.
  EXPECT_EQ(first["PA"].asInt(), static_cast<int>(first["results"].items.size()));
}

TEST_F(BoxCommandTest, EachWritesOneFilePerGameInTheChosenEncoding) {
  const test::TempFolder folder;
  // The folder is just named here; the run has to make it.
  const std::string out = folder.path("boxes");
  const test::ReportRun run =
      test::runReport({"box", "--format", "json", "--each", "--jobs", "2", "-o", out,
                       realGame("ANA202206270"), realGame("ANA202207140")});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* id : {"ANA202206270", "ANA202207140"}) {
    std::string bytes;
    // The output takes the input's name with another ending: ANA202206270.txt gives
    // ANA202206270.json.
    ASSERT_TRUE(readFile(out + "/" + id + ".json", bytes).ok()) << id;
    EXPECT_FALSE(testing::parseJson(bytes).isNull()) << id;
  }
  const test::ReportRun cp932 =
      test::runReport({"box", "--encoding", "cp932", realGame("ANA202206270")});
  ASSERT_EQ(cp932.status, 0);
  EXPECT_NE(cp932.out.find("\x81\xa4"), std::string::npos);  // ▽ in CP932
}

TEST_F(BoxCommandTest, FormatAndRulesAreChecked) {
  // The first list is spelled out as a vector because the bare braces after it give the loop no
  // type to deduce. The json format, which box accepts, is refused for csv.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"csv", "--format", "json", realGame("ANA202206270")},
        {"box", "--format", "xml", realGame("ANA202206270")},
        {"box", "--rules", "kbo", realGame("ANA202206270")}}) {
    const test::ReportRun run = test::runReport(args);
    EXPECT_EQ(run.status, 2) << args[1] << " " << args[2];
  }
}

}  // namespace
}  // namespace nubara
