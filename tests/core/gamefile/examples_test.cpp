// The bundled example game: its parts join back into it, it reads without a
// single odd line, and it is stored exactly as the writer writes it.

#include <gtest/gtest.h>

#include "gamefile/file_join.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"
#include "io/file_io.h"

namespace nubara {
namespace {

const std::string kExamples = NUBARA_EXAMPLES_DIR;

TEST(Examples, ThePartsJoinBackIntoTheWholeGame) {
  std::string whole;
  ASSERT_TRUE(readFile(kExamples + "/game.txt", whole).ok());
  std::string joined;
  // Selected in any order, the parts are joined as 1, 2, 10.
  ASSERT_TRUE(
      joinFiles({kExamples + "/10.txt", kExamples + "/1.txt", kExamples + "/2.txt"}, joined).ok());
  EXPECT_EQ(joined, whole);
}

TEST(Examples, TheGameReadsCleanlyAndSavesToTheSameBytes) {
  GameRecord game;
  Diagnostics diagnostics;
  ASSERT_TRUE(load(kExamples + "/game.txt", game, &diagnostics).ok());
  for (const Diagnostic& d : diagnostics)
    ADD_FAILURE() << "line " << d.line << ": " << diagnosticReason(d, Language::English);
  EXPECT_GT(game.playCount(), 80);
  EXPECT_EQ(game.teamBef.memberCount, 15);
  EXPECT_EQ(game.teamAft.memberCount, 15);
  std::string whole;
  ASSERT_TRUE(readFile(kExamples + "/game.txt", whole).ok());
  EXPECT_TRUE(gameFileBytes(game) == whole);
}

}  // namespace
}  // namespace nubara
