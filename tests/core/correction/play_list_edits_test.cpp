// The four commands on the play list: the list rebuilt, the batters of the
// later at-bats shifted after an inserted at-bat, the runs per half-inning,
// and each command as one undo step of the game session.

#include "correction/play_list_edits.h"

#include <gtest/gtest.h>

#include "byte_compare.h"
#include "correction/play_edit_form.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"
#include "io/file_io.h"
#include "session/game_session.h"
#include "test_games.h"

namespace nubara {
namespace {

using test::befNumber;

PlayEditChoices opened(const GameRecord& game, int32_t c) {
  const PlayEditForm form = FillControls(game, c);
  return ReadChoices(form, form.selection);
}

PlayRecord atBat(int32_t halfInning, int32_t outs, int32_t order, int32_t batter,
                 std::vector<int32_t> scored = {}) {
  PlayRecord play = test::at(halfInning, outs);
  play.battingOrder = order;
  play.batter = batter;
  play.pitcher = 0;
  play.result = PlayResult::Out;
  play.scored = std::move(scored);
  return play;
}

// Three innings' halves of the standard game, ending with the pending
// at-bat of 17 in the top of the 3rd. Play 6 is 13's at-bat, 3rd in the
// order, in the top of the 2nd.
GameRecord twoInnings() {
  GameRecord game = test::standardGame();
  game.plays = {
      atBat(0, 1, 7, befNumber(6)), atBat(0, 2, 8, befNumber(7)), atBat(0, 3, 9, befNumber(8)),
      atBat(1, 3, 1, 31),           atBat(2, 1, 1, befNumber(0)), atBat(2, 1, 2, befNumber(1)),
      atBat(2, 2, 3, befNumber(2)), atBat(2, 2, 4, befNumber(3)), atBat(2, 3, 5, befNumber(4)),
      atBat(3, 2, 2, 32),           atBat(3, 3, 3, 33),           atBat(4, 1, 6, befNumber(5)),
      atBat(4, 1, 7, befNumber(6)),
  };
  game.plays.back().kind = 0;
  return game;
}

struct Slot {
  int32_t order, batter;
  bool operator==(const Slot&) const = default;
};

std::vector<Slot> slots(const GameRecord& game) {
  std::vector<Slot> result;
  for (const PlayRecord& play : game.plays) result.push_back({play.battingOrder, play.batter});
  return result;
}

TEST(PlayListEdits, AnAtBatInsertedBeforeShiftsTheLaterBattersOfItsSide) {
  GameRecord game = twoInnings();
  OnInsertBefore(game, 6, opened(game, 6));
  const std::vector<Slot> expected = {
      {7, 17}, {8, 18}, {9, 19}, {1, 31}, {1, 11}, {2, 12}, {3, 13},  // the new at-bat
      {4, 14}, {5, 15}, {6, 16},  // each takes the next at-bat's batter of its side
      {2, 32}, {3, 33},           // 後攻's batters are not shifted
      {7, 17}, {8, 18},           // the last: one slot on, and the batter of that slot earlier on
  };
  EXPECT_EQ(slots(game), expected);
}

TEST(PlayListEdits, AnInsertOtherThanAnAtBatOnlyMovesTheLaterPlays) {
  GameRecord game = twoInnings();
  PlayEditChoices choices = opened(game, 6);
  choices.kind = PlayKind::DefensiveChange;
  std::vector<PlayRecord> expected = game.plays;
  OnInsertBefore(game, 6, choices);
  ASSERT_EQ(game.playCount(), 14);
  EXPECT_EQ(game.plays[6].kind, PlayKind::DefensiveChange);
  expected.insert(expected.begin() + 6, game.plays[6]);
  GameRecord moved = game;
  moved.plays = expected;
  EXPECT_TRUE(test::sameBytes(gameFileBytes(game), gameFileBytes(moved)));
}

TEST(PlayListEdits, AnAtBatInsertedAfterTheNinthBatsFirst) {
  GameRecord game = twoInnings();
  OnInsertAfter(game, 2, opened(game, 2));
  ASSERT_EQ(game.playCount(), 14);
  EXPECT_EQ(game.plays[3].battingOrder, 1);
  EXPECT_EQ(game.plays[2].battingOrder, 9);

  // After the last play the list only gains the new play.
  GameRecord last = twoInnings();
  PlayEditChoices choices = opened(last, 12);
  choices.kind = PlayKind::Batting;
  const std::vector<Slot> before = slots(last);
  OnInsertAfter(last, 12, choices);
  std::vector<Slot> expected = before;
  expected.push_back({8, befNumber(6)});
  EXPECT_EQ(slots(last), expected);
}

TEST(PlayListEdits, RunsPerHalfInningFollowTheCommands) {
  const auto scoringGame = [] {
    GameRecord game = twoInnings();
    game.plays[4].scored = {31};  // a one-run play of the top of the 2nd, twice
    game.plays[7].scored = {32};
    game.halfRuns[2] = 2;
    game.befTotal = 2;
    return game;
  };
  struct Case {
    const char* what;
    PlayEditCommand command;
    int32_t play;
    std::vector<int32_t> scored;  // the runners chosen as having scored
    int32_t runs, befTotal, playCount;
  };
  const int32_t b11 = befNumber(0), b12 = befNumber(1);
  const Case cases[] = {
      {"correct, result only", PlayEditCommand::Correct, 4, {31}, 2, 2, 13},
      {"correct, one run more", PlayEditCommand::Correct, 4, {b11, b12}, 3, 2, 13},
      {"insert two runs", PlayEditCommand::InsertBefore, 6, {b11, b12}, 4, 4, 14},
      {"delete a scoring play", PlayEditCommand::Delete, 4, {}, 1, 2, 12},
  };
  for (const Case& c : cases) {
    GameRecord game = scoringGame();
    PlayEditChoices choices = opened(game, c.play);
    choices.result = PlayResult::Single;
    choices.scored = c.scored;
    EXPECT_TRUE(runPlayEdit(game, c.play, c.command, choices));
    EXPECT_EQ(game.halfRuns[2], c.runs) << c.what;
    EXPECT_EQ(game.befTotal, c.befTotal) << c.what;
    EXPECT_EQ(game.playCount(), c.playCount) << c.what;
  }
  // A cell never goes below 0.
  GameRecord game = scoringGame();
  game.halfRuns[2] = 0;
  EXPECT_TRUE(OnDelete(game, 4));
  EXPECT_EQ(game.halfRuns[2], 0);
}

TEST(PlayListEdits, DeleteKeepsAtLeastThreePlays) {
  GameRecord game = twoInnings();
  game.plays.resize(4);
  EXPECT_TRUE(OnDelete(game, 3));
  const std::string three = gameFileBytes(game);
  EXPECT_FALSE(canDeletePlay(game));
  EXPECT_FALSE(OnDelete(game, 0));
  EXPECT_EQ(gameFileBytes(game), three);
}

// Each command is one change of the session, so one undo gives the game
// back byte for byte, and a correction that changes nothing is no step.
TEST(PlayListEdits, EachCommandIsOneUndoStep) {
  for (const PlayEditCommand command : {PlayEditCommand::Correct, PlayEditCommand::InsertBefore,
                                        PlayEditCommand::InsertAfter, PlayEditCommand::Delete}) {
    GameSession session;
    session.open(twoInnings());
    ASSERT_TRUE(session.showPlay(6));
    const std::string before = session.fileBytes();
    PlayEditChoices choices = opened(session.game(), 6);
    choices.kind = PlayKind::PinchHitter;
    choices.batter = befNumber(9);
    EXPECT_TRUE(session.runPlayEdit(command, choices).changed);
    EXPECT_NE(session.fileBytes(), before);
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(test::sameBytes(session.fileBytes(), before));
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(session.curPlay(), 6);
  }
  GameSession session;
  session.open(twoInnings());
  EXPECT_FALSE(session.correctPlay(opened(session.game(), session.curPlay())).changed);
  EXPECT_FALSE(session.canUndo());
}

// The whole record after a pinch hitter from the bench is put in before
// 13's at-bat: his appearance and 13's, the new play, and every later play
// that named 13, the at-bat itself included.
TEST(PlayListEdits, APinchHitterInsertedBeforeAnAtBat) {
  const std::string data = std::string(NUBARA_TEST_DATA_DIR) + "/correction/";
  GameRecord game;
  ASSERT_TRUE(load(data + "third_inning.txt", game, nullptr).ok());
  PlayEditForm form = FillControls(game, 1);
  PlayEditSelection selection = form.selection;
  selection[EditList::Kind] = 2;    // 代打
  selection[EditList::Batter] = 9;  // 10番: 20, the first of the bench
  OnInsertBefore(game, 1, ReadChoices(form, selection));
  std::string expected;
  ASSERT_TRUE(readFile(data + "third_inning_pinch_hitter.txt", expected).ok());
  EXPECT_TRUE(test::sameBytes(gameFileBytes(game), expected));
}

}  // namespace
}  // namespace nubara
