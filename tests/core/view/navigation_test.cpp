/*
 * Works out which play to show next from the current index and the half-inning of each entry.
 * nextPlayIndex, prevPlayIndex and halfInningStartIndex return the new index, or nullopt when
 * there is no move or no game; clampCurrentPlay returns a plain index, with -1 for an empty list.
 * The game is only read, so the caller keeps the current index and passes it in. The games here
 * are therefore built from bare lists of half-innings.
 */
#include "view/navigation.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "test_games.h"

namespace nubara {
namespace {

using test::at;

GameRecord gameOf(std::vector<int32_t> halfInnings) {
  GameRecord game;
  std::vector<PlayRecord> plays;
  for (const int32_t h : halfInnings) plays.push_back(at(h));
  game.plays = std::move(plays);
  return game;
}

struct MoveCase {
  const char* what;
  std::vector<int32_t> halfInnings;  // of each entry
  int32_t curPlay;
  // nullopt means that the current play stays as it is.
  std::optional<int32_t> expected;
};

// A step needs an entry after the target: of five plays, 2 moves to 3 but 3 stays. When the
// following entry leaves a bottom half, the target is the first entry of half-inning + 1, searched
// from the start of the list, so {2, 1, 3, 3, 3} at 1 goes back to 0. INT_MAX is odd but has no
// successor, and adding 1 to it would overflow.
TEST(NextPlay, StepsForwardButNeverOntoTheLastEntry) {
  const std::vector<MoveCase> cases = {
      {"five plays, at 2: moves to 3", {0, 0, 0, 0, 0}, 2, 3},
      {"five plays, at 3 (before the last entry): stays", {0, 0, 0, 0, 0}, 3, std::nullopt},
      {"at the last entry: stays", {0, 0, 0, 0, 0}, 4, std::nullopt},
      {"beyond the list", {0, 0, 0}, 3, std::nullopt},
      {"far beyond", {0, 0, 0}, INT_MAX, std::nullopt},
      {"no current play", {0, 0, 0}, -1, std::nullopt},
      {"two plays: nothing to step to", {0, 0}, 0, std::nullopt},
      {"one play", {0}, 0, std::nullopt},
      {"no play", {}, 0, std::nullopt},
      {"within a bottom half", {1, 1, 1, 2}, 0, 1},
      {"end of a top half: the next entry, whatever its half", {0, 1, 1, 1}, 0, 1},
      {"end of a top half into an unusual half", {2, 7, 7, 7}, 0, 1},
      {"end of a bottom half: first play of the next", {0, 1, 1, 2, 2, 2}, 2, 3},
      {"end of a bottom half, next half-inning found later", {1, 1, 5, 2, 2}, 1, 3},
      {"end of a bottom half, next half-inning earlier in the list", {2, 1, 3, 3, 3}, 1, 0},
      {"end of a bottom half, next half-inning nowhere", {1, 1, 5, 5, 5}, 1, std::nullopt},
      {"negative odd half-inning is no bottom half", {-1, 4, 4, 4}, 0, 1},
      {"most positive half-inning has no next one", {INT_MAX, 5, 5, 5}, 0, std::nullopt},
  };
  for (const MoveCase& c : cases) {
    const GameRecord game = gameOf(c.halfInnings);
    EXPECT_EQ(nextPlayIndex(&game, c.curPlay), c.expected) << c.what;
  }
  EXPECT_EQ(nextPlayIndex(nullptr, 0), std::nullopt);
}

TEST(NextPlay, TheJumpMayReachTheLastEntryOnlyThroughTheFullSearch) {
  // The bottom half ends and its next half-inning is only in the last entry.
  const GameRecord game = gameOf({1, 3, 2});
  // Entry 1 is not the last one, so the step is allowed; the search for half-inning 1 + 1 = 2 then
  // returns index 2 without a second check against the end.
  EXPECT_EQ(nextPlayIndex(&game, 0), 2);
}

// Valid from 1 up to the last entry, which can be left backwards. An index beyond the list is
// refused and not clamped, and INT_MIN must be refused before 1 is subtracted from it.
TEST(PrevPlay, StepsBackWithoutAHalfInningRule) {
  const std::vector<MoveCase> cases = {
      {"at 0: stays", {0, 0, 0}, 0, std::nullopt},
      {"at 1", {0, 0, 0}, 1, 0},
      {"from the last entry", {0, 1, 2}, 2, 1},
      {"across a half-inning", {0, 1, 1}, 1, 0},
      {"beyond the list", {0, 0, 0}, 3, std::nullopt},
      {"no current play", {0, 0, 0}, -1, std::nullopt},
      {"most negative", {0, 0, 0}, INT_MIN, std::nullopt},
  };
  for (const MoveCase& c : cases) {
    const GameRecord game = gameOf(c.halfInnings);
    EXPECT_EQ(prevPlayIndex(&game, c.curPlay), c.expected) << c.what;
  }
  EXPECT_EQ(prevPlayIndex(nullptr, 1), std::nullopt);
}

// The first match wins: in {0, 3, 1, 3} half-inning 3 starts at 1. The number itself has no
// limits, so 19 and -1 are found if a play holds them.
TEST(HalfInningStart, SearchesTheWholeListFromTheStart) {
  struct Case {
    const char* what;
    std::vector<int32_t> halfInnings;
    int32_t halfInning;
    std::optional<int32_t> expected;
  };
  const std::vector<Case> cases = {
      {"bottom of the first", {0, 0, 1, 1, 2}, 1, 2},
      {"top of the first", {0, 0, 1, 1, 2}, 0, 0},
      {"first of several runs of the same half", {0, 3, 1, 3}, 3, 1},
      {"the last entry is searched too", {0, 0, 1, 1, 2}, 2, 4},
      {"no play of that half-inning", {0, 0, 1, 1, 2}, 5, std::nullopt},
      {"a half-inning without a button", {16, 17, 18, 19}, 19, 3},
      {"negative half-inning held by a play", {-1, 0}, -1, 0},
      {"empty list", {}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const GameRecord game = gameOf(c.halfInnings);
    EXPECT_EQ(halfInningStartIndex(&game, c.halfInning), c.expected) << c.what;
  }
  EXPECT_EQ(halfInningStartIndex(nullptr, 0), std::nullopt);
}

// With plays in the list, -1 becomes 0 and an index past the end becomes the last entry (5 plays,
// at 5: 4). An empty list gives -1 whatever the index was.
TEST(ClampCurrentPlay, BringsTheIndexBackIntoTheList) {
  struct Case {
    int32_t plays;
    int32_t curPlay;
    int32_t expected;
  };
  const Case cases[] = {
      {5, 2, 2},       {5, 4, 4}, {5, 5, 4},  {5, INT_MAX, 4}, {5, -1, 0},
      {5, INT_MIN, 0}, {1, 3, 0}, {0, 0, -1}, {0, -1, -1},     {0, 7, -1},
  };
  for (const Case& c : cases) {
    const GameRecord game = gameOf(std::vector<int32_t>(static_cast<size_t>(c.plays), 0));
    EXPECT_EQ(clampCurrentPlay(game, c.curPlay), c.expected)
        << c.plays << " plays, at " << c.curPlay;
  }
}

}  // namespace
}  // namespace nubara
