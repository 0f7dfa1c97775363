// The working play composed from the dialog's choices, and the recording of
// substitutions in the rosters and in the plays that follow.

#include "correction/apply_choices.h"

#include <gtest/gtest.h>

#include "byte_compare.h"
#include "correction/play_edit_form.h"
#include "correction/play_list_edits.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"
#include "test_games.h"

namespace nubara {
namespace {

using test::befNumber;
using test::standardGame;

// The choices of the dialog opened on play c, before anything is changed.
PlayEditChoices opened(const GameRecord& game, int32_t c) {
  const PlayEditForm form = FillControls(game, c);
  return ReadChoices(form, form.selection);
}

// A member's appearances as "start position order" triples: "0 3 3, 13 -1 -1".
std::string history(const TeamRecord& team, int32_t number) {
  const MemberRecord& member = team.members[static_cast<size_t>(indexOfNumber(team, number))];
  std::string text;
  for (int32_t j = 0; j < member.appearanceCount; ++j) {
    const Appearance& a = member.appearances[static_cast<size_t>(j)];
    if (j > 0) text += ", ";
    text +=
        std::to_string(a.start) + " " + std::to_string(a.position) + " " + std::to_string(a.order);
  }
  return text;
}

PlayRecord play(int32_t halfInning, int32_t outs, int32_t batter, int32_t order,
                std::array<int32_t, 3> before, std::array<int32_t, 3> after) {
  PlayRecord p = test::at(halfInning, outs);
  p.batter = batter;
  p.battingOrder = order;
  p.pitcher = 0;
  p.result = PlayResult::Out;
  p.runnerBefore1 = before[0];
  p.runnerBefore2 = before[1];
  p.runnerBefore3 = before[2];
  p.runnerAfter1 = after[0];
  p.runnerAfter2 = after[1];
  p.runnerAfter3 = after[2];
  return p;
}

constexpr int32_t N = kNone;

// The top of the 3rd (halfInning 4) of the standard game, one out after
// play 0, then the bottom: 13 (first base, 3rd in the order) comes up at
// play 1, reaches and runs round the bases; 20 and 21 sit on the bench.
// Play 7 names 先攻's roster index 2 (13) as its pitcher, so that a rewrite
// of the fielding side shows.
GameRecord thirdInning() {
  GameRecord game = standardGame();
  const int32_t b13 = befNumber(2), b14 = befNumber(3), b15 = befNumber(4);
  game.plays = {
      play(4, 1, befNumber(1), 2, {N, N, N}, {N, N, N}),
      play(4, 1, b13, 3, {N, N, N}, {b13, N, N}),
      play(4, 1, b14, 4, {b13, N, N}, {b14, b13, N}),
      play(4, 1, b15, 5, {b14, b13, N}, {b15, b14, b13}),
      play(4, 2, befNumber(5), 6, {b15, b14, b13}, {b15, b14, N}),
      play(4, 3, befNumber(6), 7, {b15, b14, N}, {N, N, N}),
      play(5, 1, 31, 1, {N, N, N}, {N, N, N}),
      play(5, 2, 32, 2, {N, N, N}, {N, N, N}),
  };
  game.plays[1].result = PlayResult::Single;
  game.plays[4].scored = {b13};
  game.plays[7].pitcher = 2;
  return game;
}

TEST(ApplyChoices, ABattingPlayTakesTheChoicesAndARunningResultMakesItARunningPlay) {
  struct Case {
    int32_t kind, result, storedKind;
  };
  const Case cases[] = {
      {PlayKind::Batting, PlayResult::StealSecond, PlayKind::Running},
      {PlayKind::Batting, PlayResult::PassedBall, PlayKind::Running},
      {PlayKind::Batting, PlayResult::FieldersChoice, PlayKind::Batting},
      {PlayKind::Running, PlayResult::Single, PlayKind::Running},
  };
  for (const Case& c : cases) {
    GameRecord game = thirdInning();
    PlayEditChoices choices = opened(game, 1);
    choices.kind = c.kind;
    choices.result = c.result;
    choices.batter = befNumber(3);
    choices.strikes = 2;
    const std::optional<PlayRecord> work = ApplyChoices(game, 1, ApplyMode::Correct, choices);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->kind, c.storedKind) << c.result;
    EXPECT_EQ(work->result, c.result);
    EXPECT_EQ(work->batter, befNumber(3));
    EXPECT_EQ(work->strikes, 2);
    EXPECT_EQ(work->battingOrder, 3);  // the current play's
    EXPECT_EQ(work->runnerAfter1, befNumber(2));
  }
}

TEST(ApplyChoices, TheRunsScoredAreTheSelectedRowsInRowOrderUnlessなしIsSelected) {
  GameRecord game = thirdInning();
  PlayEditForm form = FillControls(game, 4);
  const auto runs = [&](std::initializer_list<int32_t> rows) {
    PlayEditSelection selection = form.selection;
    selection.scored.assign(selection.scored.size(), false);
    for (int32_t row : rows) selection.scored[static_cast<size_t>(row)] = true;
    return ApplyChoices(game, 4, ApplyMode::Correct, ReadChoices(form, selection))->scored;
  };
  // Rows 1 to 9 bat 1st to 9th: 11 to 19.
  EXPECT_EQ(runs({5, 3, 4}), (std::vector<int32_t>{befNumber(2), befNumber(3), befNumber(4)}));
  EXPECT_EQ(runs({0, 3, 4}), std::vector<int32_t>{});
  EXPECT_EQ(runs({}), std::vector<int32_t>{});
}

// A pinch hitter from the bench for 13, recorded at the play with start key
// 4 x 3 + 1: 20 takes his slot and position, 13 goes to the bench, and 13
// becomes 20 wherever the later plays name him.
TEST(ApplyChoices, APinchHitterFromTheBenchTakesTheBattersPlaceInTheLaterPlays) {
  GameRecord game = thirdInning();
  game.plays[1].kind = PlayKind::PinchHitter;
  game.plays[1].result = 0;
  game.plays[1].runnerAfter1 = N;
  const int32_t b13 = befNumber(2), b20 = befNumber(9);
  PlayEditChoices choices = opened(game, 1);
  choices.batter = b20;
  OnOK(game, 1, choices);

  EXPECT_EQ(history(game.teamBef, b13), "0 3 3, 13 -1 -1");
  EXPECT_EQ(history(game.teamBef, b20), "0 -1 -1, 13 3 3");
  const PlayRecord& pinch = game.plays[1];
  EXPECT_EQ(pinch.kind, PlayKind::PinchHitter);
  EXPECT_EQ(pinch.batter, b13);
  EXPECT_EQ(pinch.subBatter, b20);
  EXPECT_EQ(pinch.battingOrder, 3);
  // Every later reference to 13 of the batting side, and 先攻's roster index
  // 2 as a pitcher, now name 20.
  const int32_t b14 = befNumber(3), b15 = befNumber(4);
  EXPECT_EQ(game.plays[2].batter, b14);
  EXPECT_EQ(game.plays[2].runnerBefore1, b20);
  EXPECT_EQ(game.plays[2].runnerAfter2, b20);
  EXPECT_EQ(game.plays[3].runnerBefore2, b20);
  EXPECT_EQ(game.plays[3].runnerAfter3, b20);
  EXPECT_EQ(game.plays[4].runnerBefore3, b20);
  EXPECT_EQ(game.plays[4].scored, std::vector<int32_t>{b20});
  EXPECT_EQ(game.plays[4].runnerAfter1, b15);
  EXPECT_EQ(game.plays[7].pitcher, indexOfNumber(game.teamBef, b20));
  EXPECT_EQ(game.plays[6].pitcher, 0);
}

TEST(ApplyChoices, AnInsertRewritesTheCurrentPlayToo) {
  GameRecord game = thirdInning();
  const int32_t b13 = befNumber(2), b20 = befNumber(9);
  PlayEditChoices choices = opened(game, 1);
  choices.kind = PlayKind::PinchHitter;
  choices.batter = b20;
  OnInsertBefore(game, 1, choices);
  ASSERT_EQ(game.playCount(), 9);
  EXPECT_EQ(game.plays[1].kind, PlayKind::PinchHitter);
  EXPECT_EQ(game.plays[1].batter, b13);
  EXPECT_EQ(game.plays[1].subBatter, b20);
  EXPECT_EQ(game.plays[2].batter, b20);  // the at-bat that was current
  EXPECT_EQ(game.plays[2].runnerAfter1, b20);
  EXPECT_EQ(game.plays[2].battingOrder, 3);  // a pinch hitter shifts no batter
}

TEST(ApplyChoices, APinchRunnerReplacesOnlyTheRunnerWhoseBaseChanged) {
  GameRecord game = standardGame();
  const int32_t b7 = befNumber(6), b9 = befNumber(8), b22 = befNumber(9), b5 = befNumber(4);
  game.plays = {
      play(2, 1, b5, 5, {b7, N, b9}, {b7, N, b9}),
      play(2, 1, befNumber(5), 6, {b7, N, b9}, {b7, N, b9}),
      play(2, 2, befNumber(6), 7, {b7, N, b9}, {N, b7, b9}),
  };
  game.plays[0].kind = PlayKind::PinchRunner;
  PlayEditChoices choices = opened(game, 0);
  choices.runnerAfter1 = b22;
  choices.runnerAfter2 = befNumber(1);  // second was empty: nobody is replaced there
  OnOK(game, 0, choices);
  EXPECT_EQ(game.plays[0].runnerAfter1, b22);
  EXPECT_EQ(game.plays[0].runnerBefore1, b7);
  EXPECT_EQ(game.plays[1].runnerBefore1, b22);
  EXPECT_EQ(game.plays[1].runnerBefore3, b9);
  EXPECT_EQ(game.plays[2].runnerAfter2, b22);
  EXPECT_EQ(history(game.teamBef, b7), "0 7 7, 6 -1 -1");
  EXPECT_EQ(history(game.teamBef, b22), "0 -1 -1, 6 7 7");
  EXPECT_EQ(history(game.teamBef, b9), "0 9 9");
  EXPECT_EQ(history(game.teamBef, befNumber(1)), "0 2 2");
}

// The pitcher and the left fielder trade places in the top of the 2nd
// (后攻 fields, start key 6): both get new appearances, and the later plays
// of 后攻's fielding name the left fielder as their pitcher.
TEST(ApplyChoices, APitchingChangeCanSwapThePitcherAndTheLeftFielder) {
  GameRecord game = standardGame();
  const int32_t pitcher = test::aftNumber(0), leftFielder = test::aftNumber(6);
  game.plays = {play(2, 0, befNumber(0), 1, {N, N, N}, {N, N, N}),
                play(2, 1, befNumber(1), 2, {N, N, N}, {N, N, N}),
                play(3, 1, pitcher, 1, {N, N, N}, {N, N, N}),
                play(4, 1, befNumber(2), 3, {N, N, N}, {N, N, N})};
  game.plays[0].kind = PlayKind::PitchingChange;
  PlayEditChoices choices = opened(game, 0);
  choices.onField[1] = leftFielder;
  choices.onField[7] = pitcher;
  OnOK(game, 0, choices);
  EXPECT_EQ(history(game.teamAft, pitcher), "0 1 1, 6 7 1");
  EXPECT_EQ(history(game.teamAft, leftFielder), "0 7 7, 6 1 7");
  const int32_t leftFielderIndex = indexOfNumber(game.teamAft, leftFielder);
  EXPECT_EQ(game.plays[1].pitcher, leftFielderIndex);
  EXPECT_EQ(game.plays[2].pitcher, 0);  // 先攻 fields in the bottom
  EXPECT_EQ(game.plays[3].pitcher, leftFielderIndex);
  EXPECT_EQ(game.plays[0].subFielder, leftFielder);  // the new pitcher came in
}

TEST(ApplyChoices, ABenchSwapWithoutAManToTheBenchIsStoredAsADefensiveChange) {
  GameRecord game = thirdInning();
  const std::string before = gameFileBytes(game);
  PlayEditChoices choices = opened(game, 2);
  choices.kind = PlayKind::BenchSwap;
  choices.toField = test::aftNumber(9);
  const std::optional<PlayRecord> work = ApplyChoices(game, 2, ApplyMode::Correct, choices);
  ASSERT_TRUE(work);
  EXPECT_EQ(work->kind, PlayKind::DefensiveChange);
  EXPECT_EQ(work->subFielder, test::aftNumber(9));
  EXPECT_EQ(gameFileBytes(game), before);  // no roster and no later play changed
}

// A member whose latest appearance starts after the play cannot swap there,
// nor can one with ten entries; the later plays still follow the choice.
TEST(ApplyChoices, AMemberWhoCannotOpenAnAppearanceKeepsHisRoles) {
  for (const bool tenEntries : {false, true}) {
    GameRecord game = thirdInning();
    game.plays[1].kind = PlayKind::PinchHitter;
    const int32_t b20 = befNumber(9);
    TeamRecord& bef = game.teamBef;
    if (tenEntries) {
      for (int32_t k = 1; k < kMaxAppearances; ++k) test::addAppearance(bef, 9, {k, -1, -1});
    } else {
      test::addAppearance(bef, 9, {20, 5, 5});  // comes in later in the game
    }
    const std::string held = history(bef, b20);
    const std::string held13 = history(bef, befNumber(2));
    EXPECT_EQ(OpenAppearance(game, 1, bef, 9), kNone);
    // A later entry does not stop a move inside the history; ten entries do.
    GameRecord moved = game;
    EXPECT_EQ(PlaceAtPosition(moved, 1, moved.teamBef, b20, 4), !tenEntries);
    PlayEditChoices choices = opened(game, 1);
    choices.batter = b20;
    OnOK(game, 1, choices);
    EXPECT_EQ(history(bef, b20), held) << tenEntries;
    EXPECT_EQ(history(bef, befNumber(2)), held13);
    EXPECT_EQ(game.plays[2].runnerBefore1, b20);
  }
}

TEST(ApplyChoices, PlaceAtPositionPutsTheNewEntryRightAfterTheOneInForce) {
  GameRecord game = thirdInning();
  TeamRecord& bef = game.teamBef;
  test::addAppearance(bef, 3, {30, 9, 4});  // a change later in the game
  EXPECT_TRUE(PlaceAtPosition(game, 1, bef, befNumber(3), 6));
  EXPECT_EQ(history(bef, befNumber(3)), "0 4 4, 13 6 4, 30 9 4");
  EXPECT_FALSE(PlaceAtPosition(game, 1, bef, 99, 6));
}

TEST(ApplyChoices, NoValidKindStoresAndRecordsNothing) {
  for (const PlayEditCommand command :
       {PlayEditCommand::Correct, PlayEditCommand::InsertBefore, PlayEditCommand::InsertAfter}) {
    GameRecord game = thirdInning();
    const std::string before = gameFileBytes(game);
    PlayEditChoices choices = opened(game, 1);
    choices.kind = kNone;
    choices.batter = befNumber(9);
    EXPECT_TRUE(runPlayEdit(game, 1, command, choices));
    EXPECT_EQ(gameFileBytes(game), before);
  }
}

TEST(ApplyChoices, NoResultChosenKeepsThePlaysResult) {
  GameRecord game = thirdInning();
  PlayEditChoices choices = opened(game, 1);
  choices.result = kNone;
  EXPECT_EQ(ApplyChoices(game, 1, ApplyMode::Correct, choices)->result, PlayResult::Single);
}

// The dialog opened on any play of the example game and closed with 修正
// leaves the game as it was: a substitution play corrected as the kind it
// is changes only what its lists choose (pinch hitters, a pinch runner,
// pitching changes, a defensive change), and a list the play gives no row
// (the fielder of a walk) keeps the play's value.
TEST(ApplyChoices, APlayCorrectedUnchangedStaysAsItWas) {
  GameRecord game;
  ASSERT_TRUE(load(std::string(NUBARA_EXAMPLES_DIR) + "/game.txt", game, nullptr).ok());
  const std::string before = gameFileBytes(game);
  int32_t substitutions = 0;
  for (int32_t c = 0; c < game.playCount(); ++c) {
    if (game.plays[static_cast<size_t>(c)].kind >= PlayKind::PinchHitter) ++substitutions;
    GameRecord copy = game;
    OnOK(copy, c, opened(copy, c));
    EXPECT_TRUE(test::sameBytes(gameFileBytes(copy), before)) << "play " << c;
  }
  EXPECT_EQ(substitutions, 6);
}

// A pinch hitter named anew on a recorded pinch-hitter play is the one who
// came in.
TEST(ApplyChoices, APinchHitterPlayCorrectedWithAnotherPinchHitterNamesHim) {
  GameRecord game = thirdInning();
  game.plays[1].kind = PlayKind::PinchHitter;
  game.plays[1].subBatter = befNumber(9);
  PlayEditChoices choices = opened(game, 1);
  choices.batter = befNumber(10);
  OnOK(game, 1, choices);
  EXPECT_EQ(game.plays[1].subBatter, befNumber(10));
  EXPECT_EQ(game.plays[1].battingOrder, 3);
  EXPECT_EQ(game.plays[2].runnerBefore1, befNumber(10));
}

TEST(ApplyChoices, APitcherListLeftEmptyTakesNoPitcherOffTheLaterPlays) {
  GameRecord game = thirdInning();
  game.plays[6].kind = PlayKind::PitchingChange;
  PlayEditChoices choices = opened(game, 6);
  choices.onField[1] = kNone;
  OnOK(game, 6, choices);
  EXPECT_EQ(game.plays[7].pitcher, 2);
  EXPECT_EQ(game.plays[6].subFielder, kNone);
}

}  // namespace
}  // namespace nubara
