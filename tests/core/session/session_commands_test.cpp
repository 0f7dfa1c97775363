// The session's named commands: what each refuses and why, the label of the
// step each keeps, and 修正保存 with its guard for a file read only in part.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "correction/play_edit_form.h"
#include "gamefile/game_file_writer.h"
#include "lineup/lineup_dialog_state.h"
#include "session/game_session.h"
#include "session/save_target.h"
#include "small_game.h"
#include "temp_folder.h"

namespace nubara {
namespace {

using test::kSmallGameTime;
using test::smallGame;

// The choices of the correction dialog as it opens on the current play.
PlayEditChoices openedChoices(const GameSession& session) {
  // The form's own selection goes back unaltered, so the choices describe the play as it stands.
  // The session needs a game with a current play.
  const PlayEditForm form = FillControls(session.game(), session.curPlay());
  return ReadChoices(form, form.selection);
}

TEST(SessionCommands, ARefusedCommandSaysWhyAndChangesNothing) {
  struct Case {
    const char* what;
    int32_t plays;  // the small game cut to this many plays; -1: no game
    PlayEditCommand command;
    Refusal refusal;
  };
  // Deleting needs four plays, since 4 - 1 = 3 is the smallest game that may remain. Correcting
  // and inserting do not lower the count, so three plays are enough for them.
  const Case cases[] = {
      {"no game loaded", -1, PlayEditCommand::Correct, Refusal::NoGame},
      {"a game without plays", 0, PlayEditCommand::Correct, Refusal::NoPlay},
      {"a game without plays, 削除", 0, PlayEditCommand::Delete, Refusal::NoPlay},
      {"削除 of one of three plays", 3, PlayEditCommand::Delete, Refusal::TooFewPlays},
      {"修正 of one of three plays", 3, PlayEditCommand::Correct, Refusal::None},
      {"前に挿入 with three plays", 3, PlayEditCommand::InsertBefore, Refusal::None},
      {"削除 of one of four plays", 4, PlayEditCommand::Delete, Refusal::None},
  };
  for (const Case& c : cases) {
    GameSession session;
    // With -1 the session is never opened, which is how it comes to have no game.
    if (c.plays >= 0) {
      GameRecord game = smallGame();
      game.plays.resize(static_cast<size_t>(c.plays));
      session.open(game);
    }
    EXPECT_EQ(session.refusePlayEdit(c.command), c.refusal) << c.what;
    // The rest compares the game before and after a refusal, so accepted commands stop here. So
    // does the case without a game, which the session at the end of the test covers.
    if (c.refusal == Refusal::None || c.plays < 0) continue;
    const std::string before = session.fileBytes();
    // The command must refuse by itself, with the same reason, even if the caller did not ask
    // refusePlayEdit first. The default choices must not reach the game.
    const CommandResult result = session.runPlayEdit(c.command, PlayEditChoices{});
    EXPECT_EQ(result.refusal, c.refusal) << c.what;
    EXPECT_FALSE(result.changed) << c.what;
    EXPECT_EQ(session.fileBytes(), before) << c.what;
    // A refusal keeps no step either, or the user could undo something that never happened.
    EXPECT_FALSE(session.canUndo()) << c.what;
  }
  GameSession none;
  EXPECT_EQ(none.deletePlay().refusal, Refusal::NoGame);
  EXPECT_EQ(none.correctPlay({}).refusal, Refusal::NoGame);
}

// The window shows the Japanese words, nubara-report prints the English
// line; both come from one table.
TEST(SessionCommands, EveryRefusalHasItsWordsInBothLanguages) {
  // The line joins the two parts with a colon: what was refused, then why. The one for NoPlay
  // further down has no such second part.
  const RefusalText english = refusalText(Refusal::TooFewPlays, Language::English);
  EXPECT_EQ(english.line(), "the play cannot be deleted: a game keeps at least 3 plays");
  const RefusalText japanese = refusalText(Refusal::TooFewPlays, Language::Japanese);
  EXPECT_EQ(japanese.what, "このプレーは削除できません。");
  EXPECT_EQ(japanese.why, "試合のプレーを3つより少なくすることはできません。");
  EXPECT_EQ(refusalText(Refusal::NoPlay, Language::English).line(), "there is no play to correct");
  // None is left out because it refuses nothing, and just the first part is required to have
  // words.
  for (const Refusal refusal : {Refusal::NoGame, Refusal::NoPlay, Refusal::TooFewPlays})
    for (const Language language : {Language::English, Language::Japanese})
      EXPECT_FALSE(refusalText(refusal, language).what.empty());
}

TEST(SessionCommands, EachStepCarriesTheLabelOfItsCommand) {
  struct Case {
    const char* label;
    // Gives whether the command changed the game; a case that changes nothing keeps no step to
    // look at and fails the test.
    std::function<bool(GameSession&)> command;
  };
  const Case cases[] = {
      {"修正",
       [](GameSession& s) {
         // The opened choices alone would store the play as it is, so the runs batted in are set
         // to give the correction something to change.
         PlayEditChoices choices = openedChoices(s);
         choices.rbi = 3;
         return s.correctPlay(choices).changed;
       }},
      {"前に挿入", [](GameSession& s) { return s.insertPlayBefore(openedChoices(s)).changed; }},
      {"後に挿入", [](GameSession& s) { return s.insertPlayAfter(openedChoices(s)).changed; }},
      {"削除", [](GameSession& s) { return s.deletePlay().changed; }},
      {"メンバー表",
       [](GameSession& s) {
         // The state is built from the current game, confirmed with another team name and handed
         // back to the session, which makes the change and keeps the step.
         LineupDialogState state(s.game(), TeamSide::Aft);
         state.confirm("白鷺二");
         return s.finishLineup(state).changed;
       }},
      {"日時セット", [](GameSession& s) { return s.setGameTime(kSmallGameTime + 60); }},
      {"日時セット",
       [](GameSession& s) {
         // A pick reports an outcome instead of a bool, and Applied is the one that means a step
         // was kept. A date without a time is enough for it.
         return s.pickGameTime(CalendarDate{2026, 5, 9}, std::nullopt) == PickOutcome::Applied;
       }},
  };
  for (const Case& c : cases) {
    GameSession session;
    session.open(smallGame());
    ASSERT_TRUE(session.showPlay(3));
    // Opening a game and moving to a play are not steps, so the label seen after the command is
    // the command's own.
    EXPECT_EQ(session.undoLabel(), "");
    ASSERT_TRUE(c.command(session)) << c.label;
    EXPECT_EQ(session.undoLabel(), c.label);
    EXPECT_EQ(session.redoLabel(), "");
    // Undoing moves the label from the undo side to the redo side, and redoing moves it back.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.undoLabel(), "");
    EXPECT_EQ(session.redoLabel(), c.label);
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(session.undoLabel(), c.label);
    // A later step of another kind is named first; undone, this one again.
    ASSERT_TRUE(session.setGameTime(kSmallGameTime - 3600)) << c.label;
    EXPECT_EQ(session.undoLabel(), "日時セット");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.undoLabel(), c.label);
  }
}

TEST(SessionCommands, APickTheGameTimeCannotTakeIsNoStep) {
  GameSession session;
  // Without a game even a complete date gives NoDate.
  EXPECT_EQ(session.pickGameTime(CalendarDate{2026, 5, 9}, std::nullopt), PickOutcome::NoDate);
  session.open(smallGame());
  // A time alone is not enough, while a date alone is, as the step labels above show.
  EXPECT_EQ(session.pickGameTime(std::nullopt, TimeOfDay{18, 30, 0}), PickOutcome::NoDate);
  EXPECT_EQ(session.pickGameTime(CalendarDate{2040, 1, 1}, std::nullopt), PickOutcome::OutOfRange);
  // None of the refused picks may leave a step or move the time.
  EXPECT_FALSE(session.canUndo());
  EXPECT_EQ(session.game().gameTime, kSmallGameTime);
}

// The small game's file with a blank line before its plays: the reading
// stops there, and a save over it would lose them.
struct CutFile {
  // The folder lives as long as this object, so the path is good for no longer than that.
  test::TempFolder folder;
  std::string whole = gameFileBytes(smallGame());
  std::string cut;
  std::string path;

  CutFile() {
    // NPL starts a line, so one more line feed in front of it makes an empty line. The small
    // game's bytes must contain NPL: if it were not found, substr would throw.
    const size_t at = whole.find("NPL");
    cut = whole.substr(0, at) + "\n" + whole.substr(at);
    path = folder.write("cut.txt", cut);
  }
};

TEST(SessionCommands, SavingOverAFileReadInPartAsksFirst) {
  CutFile file;
  GameSession session;
  ASSERT_TRUE(session.load({file.path}).ok());
  // A change before the save gives the modified flag something to show: it must stay set while the
  // save is only asked about and clear once a file is written.
  ASSERT_TRUE(session.setGameTime(kSmallGameTime + 60));

  SaveResult asked = session.saveTo(file.path, SaveGuard::AskFirst, Language::English);
  EXPECT_FALSE(asked.saved());
  // A question is not a failure: the status is ok, nothing is saved, and the text of what would be
  // lost tells the caller to ask.
  EXPECT_TRUE(asked.status.ok());
  EXPECT_NE(asked.lost.find("line "), std::string::npos) << asked.lost;
  EXPECT_EQ(file.folder.read("cut.txt"), file.cut) << "nothing written";
  EXPECT_TRUE(session.modified());
  // The first question wrote nothing, so the same save asks again, now in the other language and
  // with the text that contentLostBySaving gives for the session's own path and diagnostics.
  EXPECT_EQ(
      session.saveTo(file.path, SaveGuard::AskFirst, Language::Japanese).lost,
      contentLostBySaving(file.path, session.path(), session.diagnostics(), Language::Japanese));

  // Elsewhere nothing is lost: saved at once, and the game is that file's.
  const std::string copy = file.folder.path("copy.txt");
  const SaveResult elsewhere = session.saveTo(copy, SaveGuard::AskFirst, Language::English);
  EXPECT_TRUE(elsewhere.saved());
  EXPECT_EQ(file.folder.read("copy.txt"), session.fileBytes());
  EXPECT_EQ(session.currentFile(), copy);
  EXPECT_FALSE(session.modified());

  // Over the cut file when the user says so: what was cut is gone for good,
  // and a further save there has nothing left to lose.
  const SaveResult over = session.saveTo(file.path, SaveGuard::Overwrite, Language::English);
  EXPECT_TRUE(over.saved());
  EXPECT_EQ(file.folder.read("cut.txt"), session.fileBytes());
  EXPECT_TRUE(session.saveTo(file.path, SaveGuard::AskFirst, Language::English).saved());
}

TEST(SessionCommands, AFailedSaveSaysWhyAndLeavesTheGameModified) {
  test::TempFolder folder;
  GameSession session;
  // The game is opened from memory with a path beside it, so no reading has dropped anything and
  // the guard has nothing to ask.
  session.open(smallGame(), folder.write("small.txt", gameFileBytes(smallGame())));
  ASSERT_TRUE(session.setGameTime(kSmallGameTime + 60));
  // The parent folder does not exist, so the file cannot be created there.
  const std::string target = folder.path("no-such-folder/out.txt");
  const SaveResult result = session.saveTo(target, SaveGuard::AskFirst, Language::English);
  EXPECT_FALSE(result.saved());
  // With no lost text and a failed status, the caller can tell this from a save that waits for an
  // answer.
  EXPECT_TRUE(result.lost.empty());
  EXPECT_NE(result.status.message().find(target), std::string::npos) << result.status.message();
  EXPECT_TRUE(session.modified());
  // The game still belongs to the file it was opened with; a failed save must not move it to the
  // new target.
  EXPECT_EQ(session.currentFile(), folder.path("small.txt"));
}

}  // namespace
}  // namespace nubara
