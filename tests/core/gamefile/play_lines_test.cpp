/*
 * Checks the list parse() fills beside the game record: one entry per play, holding the 1-based
 * line it came from. Small inputs go through playLinesOf() and are compared with written-out
 * lists; the example game is checked against its own text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefile/game_file_reader.h"
#include "io/file_bytes.h"

namespace nubara {
namespace {

std::vector<int32_t> playLinesOf(const std::string& bytes) {
  GameRecord game;
  // Six entries outnumber the plays of every case below, so a list that is not cut down fails the
  // size check.
  std::vector<int32_t> lines = {77, 77, 77, 77, 77, 77};  // what a reused list held
  parse(bytes, game, nullptr, lines);
  EXPECT_EQ(lines.size(), game.plays.size());
  return lines;
}

constexpr char kPlay[] = "PLY 1,0,1,0,0,1,1,7,6,8,-1,-1,-1,-1,-1,-1,1024,0,-1,-1,0";

TEST(PlayLines, EachPlayHasTheLineThatFilledIt) {
  // A std::string, since + cannot join two char arrays.
  const std::string play = kPlay;
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int32_t> lines;
  };
  const Case cases[] = {
      {"plays after other lines", "TNA BEF x\nNPL 2\n" + play + "\nSCB 1\n" + play + "\n", {3, 5}},
      {"CR LF and a last line without its end", "NPL 2\r\n" + play + "\r\n" + play, {2, 3}},
      {"rows no line filled take the NPL line", "x\nNPL 3\n" + play + "\n", {3, 2, 2}},
      {"a second NPL restarts the rows",
       "NPL 2\n" + play + "\n" + play + "\nNPL 1\n" + play + "\n",
       {5}},
      {"a play line beyond the count is not a play", "NPL 1\n" + play + "\n" + play + "\n", {2}},
      {"no NPL line", play + "\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(playLinesOf(c.bytes), c.lines) << c.what;
}

TEST(PlayLines, TheExampleGamesPlaysStandOnTheirLines) {
  GameRecord game;
  FileBytes bytes;
  ASSERT_TRUE(readFile(NUBARA_EXAMPLES_DIR "/game.txt", bytes).ok());
  std::vector<int32_t> lines;
  parse(bytes.view(), game, nullptr, lines);
  ASSERT_EQ(lines.size(), game.plays.size());
  // Starts with one empty line so that back() is valid at once; line n lands in text[n - 1].
  std::vector<std::string> text(1);
  for (const char c : bytes.view()) {
    if (c == '\n')
      text.emplace_back();
    else
      text.back() += c;
  }
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_TRUE(text[static_cast<size_t>(lines[i] - 1)].starts_with("PLY ")) << i;
  EXPECT_EQ(lines.back() - lines.front() + 1, static_cast<int32_t>(lines.size()));
}

}  // namespace
}  // namespace nubara
