#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game_generator.h"
#include "gamefile/game_file_reader.h"
#include "review/game_review.h"

namespace nubara {
namespace {

// The findings of the game file at `path`, one line each.
std::string describedFindings(const std::string& path, int32_t& errors) {
  GameRecord game;
  EXPECT_TRUE(load(path, game).ok()) << path;
  const Findings findings = reviewGame(game);
  errors = errorCount(findings);
  std::string text;
  for (const Finding& f : findings) {
    text += "  " + std::string(ruleInfo(f.rule).code) + " " + findingPlace(game, f) + ": " +
            findingText(f) + "\n";
  }
  return text;
}

TEST(GameReview, ExampleGameHasNoFinding) {
  int32_t errors = 0;
  const std::string text = describedFindings(NUBARA_EXAMPLES_DIR "/game.txt", errors);
  EXPECT_EQ(text, "");
}

// Games converted from the public play-by-play of real major-league games,
// with the converter's closing entry, extra-inning runners and one entry
// per out: none may give an error.
TEST(GameReview, RealGamesHaveNoError) {
  const std::filesystem::path folder = std::filesystem::path(NUBARA_REALGAMES_DIR) / "games";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) GTEST_SKIP() << "no folder " << folder;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    int32_t errors = 0;
    const std::string text = describedFindings(file, errors);
    EXPECT_EQ(errors, 0) << file << "\n" << text;
    if (!text.empty()) std::printf("%s\n%s", file.c_str(), text.c_str());
  }
}

// The generator records its substitutions through the play correction, as
// a scorer's corrections would: its games hold together as a real one does.
TEST(GameReview, GeneratedGamesHaveNoFinding) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    const GameRecord game = bench::typicalGame(seed);
    const Findings findings = reviewGame(game);
    EXPECT_TRUE(findings.empty()) << "seed " << seed << ": " << ruleInfo(findings[0].rule).code
                                  << " at " << findingPlace(game, findings[0]);
  }
}

}  // namespace
}  // namespace nubara
