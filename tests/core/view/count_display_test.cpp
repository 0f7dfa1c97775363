/*
 * Turns a game's view fields into picture numbers and checks them: three lamps each for strikes,
 * balls and outs, and one diamond picture for the occupied bases. Most tests write the view fields
 * straight into a GameRecord and read countPictures back. The last one starts from plays and goes
 * through setViewFields first, because countPictures reads the view fields and not the play list.
 */
#include "view/count_display.h"

#include <gtest/gtest.h>

#include <climits>

#include "test_games.h"
#include "view/play_text.h"

namespace nubara {
namespace {

constexpr int32_t S = Bitmap::StrikeOn;
constexpr int32_t B = Bitmap::BallOn;
constexpr int32_t O = Bitmap::OutOn;
constexpr int32_t _ = Bitmap::LampOff;

TEST(CountPictures, ResetTurnsEverythingOff) {
  const CountPictures pictures = resetCountPictures();
  // The literals 171 and 158 pin the picture numbers; with Bitmap constants on both sides a
  // renumbering would pass unnoticed.
  for (const int32_t lamp : pictures.lamps) EXPECT_EQ(lamp, 171);
  EXPECT_EQ(pictures.diamond, 158);
}

// Each group of three fills from its left end and is clamped both ways: 2 strikes light S, S and
// leave the third off, 9 balls light three lamps, and INT_MIN outs light none.
TEST(CountPictures, LampsLightOnePerCountUpToThree) {
  struct Case {
    int32_t strikes, balls, outs;
    std::array<int32_t, 9> lamps;
  };
  const Case cases[] = {
      {0, 0, 0, {_, _, _, _, _, _, _, _, _}},       {2, 3, 2, {S, S, _, B, B, B, O, O, _}},
      {1, 0, 0, {S, _, _, _, _, _, _, _, _}},       {0, 1, 0, {_, _, _, B, _, _, _, _, _}},
      {0, 0, 1, {_, _, _, _, _, _, O, _, _}},       {3, 2, 3, {S, S, S, B, B, _, O, O, O}},
      {4, 9, INT_MAX, {S, S, S, B, B, B, O, O, O}}, {-1, -5, INT_MIN, {_, _, _, _, _, _, _, _, _}},
  };
  for (const Case& c : cases) {
    GameRecord game;
    game.viewStrikes = c.strikes;
    game.viewBalls = c.balls;
    game.viewOuts = c.outs;
    EXPECT_EQ(countPictures(game).lamps, c.lamps)
        << c.strikes << " strikes, " << c.balls << " balls, " << c.outs << " outs";
  }
  EXPECT_EQ(kLampControls[0], 1042);
  EXPECT_EQ(kLampControls[3], 1045);
  EXPECT_EQ(kLampControls[8], 1050);
}

// A base counts as occupied from 0 upwards, so -7 and INT_MIN mean empty just as -1 does. The
// picture numbers follow no bit order (first alone is 167, first and second 162), so each of the
// eight combinations has its own row.
TEST(CountPictures, DiamondShowsEachSetOfOccupiedBases) {
  struct Case {
    int32_t first, second, third;
    int32_t diamond;
  };
  const Case cases[] = {
      {-1, -1, -1, 158}, {5, -1, -1, 167},       {-1, 5, -1, 165},
      {-1, -1, 5, 161},  {5, 6, -1, 162},        {5, -1, 6, 164},
      {-1, 5, 6, 166},   {5, 6, 7, 163},         {-1, 0, -1, 165},  // uniform number 0 is a runner
      {0, 0, 0, 163},    {-7, INT_MIN, -2, 158},
  };
  for (const Case& c : cases) {
    GameRecord game;
    game.viewRunner1 = c.first;
    game.viewRunner2 = c.second;
    game.viewRunner3 = c.third;
    EXPECT_EQ(countPictures(game).diamond, c.diamond)
        << c.first << ", " << c.second << ", " << c.third;
  }
}

TEST(CountPictures, ThePicturesFollowTheShownPlay) {
  GameRecord game;
  PlayRecord busy = test::at(0, 2);
  busy.strikes = 2;
  busy.balls = 1;
  busy.runnerAfter1 = 3;
  busy.runnerAfter3 = 9;
  PlayRecord quiet = test::at(1, 0);
  game.plays = {busy, quiet};

  setViewFields(game, 0);
  CountPictures pictures = countPictures(game);
  EXPECT_EQ(pictures.lamps, (std::array<int32_t, 9>{S, S, _, B, _, _, O, O, _}));
  EXPECT_EQ(pictures.diamond, 164);

  setViewFields(game, 1);  // the previous play's lamps and runners go
  pictures = countPictures(game);
  EXPECT_EQ(pictures.lamps, resetCountPictures().lamps);
  EXPECT_EQ(pictures.diamond, 158);
}

}  // namespace
}  // namespace nubara
