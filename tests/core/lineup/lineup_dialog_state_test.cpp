/*
 * Checks how a lineup dialog's edits reach a game. A state made from the game's record and one
 * team side collects row edits and perhaps a confirmed team name, while the game itself stays
 * untouched. Closing hands the state to the session, which applies it as at most one undoable
 * step. The tests compare file bytes before and after, so an undo has to restore the game exactly.
 */
#include "lineup/lineup_dialog_state.h"

#include <gtest/gtest.h>

#include <string>

#include "byte_compare.h"
#include "gamefile/game_file_writer.h"
#include "model/codes.h"
#include "session/game_session.h"
#include "test_games.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::addMember;
using test::battingPlay;
using test::sameBytes;
using test::sj;
using test::standardGame;

// The standard game with two plays, and a teamAft substitute A11 whose first
// appearance holds the 4th order that A3 holds before him.
GameRecord gameWithSubstitute() {
  GameRecord game = standardGame();
  // A11 is appended as members[11], the index the tests look him up by.
  addMember(game.teamAft, 42, "A11", {{7, 4, 4}});
  game.plays.push_back(battingPlay(0, 11, 0, PlayResult::Single));
  // Batter 34 gives the first test a play that must follow a change of the batting order.
  game.plays.push_back(battingPlay(1, 34, 0, PlayResult::Out));
  return game;
}

// The dialog session as the windows and nubara-report run it: the state
// made from the session's game, then its one change when it closes.
bool closeDialog(GameSession& session, const LineupDialogState& state) {
  // True when closing altered the game, which can happen without confirm().
  return session.finishLineup(state).changed;
}

TEST(LineupDialogState, AWholeDialogSessionIsOneStepThatUndoGivesBackByteForByte) {
  GameSession session;
  session.open(gameWithSubstitute());
  const std::string loaded = session.fileBytes();

  LineupDialogState state(session.game(), TeamSide::Aft);
  EXPECT_EQ(state.teamNameText(), "Aft");
  LineupTable& table = state.table();
  // editRow takes the texts of a whole row, so each edit starts from a copy of the present ones
  // and changes a single field.
  PlayerTexts texts = *table.playerTexts(3);
  texts.order = "7";
  table.editRow(3, texts);
  texts = *table.playerTexts(9);
  texts.order = "2";
  table.editRow(9, texts);
  EXPECT_EQ(session.fileBytes(), loaded) << "nothing reaches the game before the dialog closes";
  state.confirm("大阪");
  EXPECT_TRUE(closeDialog(session, state));

  const GameRecord& game = session.game();
  EXPECT_EQ(game.teamAft.name, sj("大阪"));
  EXPECT_EQ(game.teamAft.members[3].number, 37) << "the 4th order's entry is now A6";
  // The play recorded with batter 34 now names 37, the number that took over the 4th order's
  // entry.
  EXPECT_EQ(game.plays[1].batter, 37);
  EXPECT_EQ(game.teamAft.members[11].appearances[0].order, kNone) << "normalised";
  EXPECT_TRUE(session.modified());

  ASSERT_TRUE(session.undo());
  EXPECT_TRUE(sameBytes(session.fileBytes(), loaded));
  // Writes the record out afresh, so an undo that restored the session's bytes but not its record
  // would fail here.
  EXPECT_TRUE(sameBytes(gameFileBytes(session.game()), loaded));
  EXPECT_FALSE(session.canUndo()) << "one step for the whole dialog";
}

TEST(LineupDialogState, ACancelledDialogKeepsTheBenchNormalisationAsAStep) {
  GameSession session;
  session.open(gameWithSubstitute());
  const std::string loaded = session.fileBytes();
  LineupDialogState state(session.game(), TeamSide::Aft);
  PlayerTexts texts = *state.table().playerTexts(0);
  texts.number = "99";
  state.table().editRow(0, texts);
  EXPECT_TRUE(closeDialog(session, state));  // cancelled: confirm() never ran
  EXPECT_FALSE(state.confirmed());

  const TeamRecord& team = session.game().teamAft;
  // A11 came in with order 4, which A3 already holds, so his first appearance loses both order and
  // position even though the dialog was cancelled.
  EXPECT_EQ(team.members[11].appearances[0].order, kNone);
  EXPECT_EQ(team.members[11].appearances[0].position, kNone);
  EXPECT_EQ(team.members[0].number, 31) << "the row edit did not reach the game";
  EXPECT_EQ(team.name, "Aft");
  ASSERT_TRUE(session.undo());
  EXPECT_TRUE(sameBytes(session.fileBytes(), loaded));
}

TEST(LineupDialogState, ACancelledDialogThatNormalisedNothingIsNoStep) {
  GameSession session;
  session.open(gameWithSubstitute());
  // The substitute whose entry gets normalised is in teamAft, so the Bef side has nothing to
  // change.
  const LineupDialogState state(session.game(), TeamSide::Bef);
  EXPECT_FALSE(closeDialog(session, state));
  EXPECT_FALSE(session.canUndo());
}

TEST(LineupDialogState, OKOnATeamWithoutANameGivesItTheNameAndTheNextOpeningFills) {
  GameSession session;
  GameRecord game = gameWithSubstitute();
  game.teamBef.name.clear();
  game.teamBef.hasName = false;
  session.open(game);
  LineupDialogState state(session.game(), TeamSide::Bef);
  // The team still has its members in the record; without a name the table opens empty, and
  // confirming it must not wipe them.
  EXPECT_TRUE(state.table().lines().empty());
  state.confirm("東京");
  closeDialog(session, state);
  EXPECT_EQ(session.game().teamBef.name, sj("東京"));
  EXPECT_EQ(session.game().teamBef.members[0].number, 11) << "an empty table writes nobody";
  EXPECT_EQ(LineupDialogState(session.game(), TeamSide::Bef).table().lines().size(), 11u);
}

TEST(LineupDialogState, ATeamNameMustBeSavable) {
  GameRecord game = gameWithSubstitute();
  game.teamBef.name = "\x81";  // a lead byte without its second byte, as a file may hold
  LineupDialogState state(game, TeamSide::Bef);
  EXPECT_FALSE(state.refuseTeamName(state.teamNameText())) << "unchanged, its bytes are kept";
  // Half-width katakana exist in CP932, while the Hangul below do not.
  EXPECT_FALSE(state.refuseTeamName("東京ﾌｪﾆｯｸｽ"));
  ASSERT_TRUE(state.refuseTeamName("서울"));
  EXPECT_EQ(state.refuseTeamName("서울")->what, unsavableTeamNameMessage().what);
  // Confirming the unchanged text must give back the original byte 0x81, although that byte alone
  // is no complete character.
  state.confirm(state.teamNameText());
  state.finish(game);
  EXPECT_EQ(game.teamBef.name, "\x81");
}

}  // namespace
}  // namespace nubara
