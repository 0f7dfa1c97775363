/*
 * Drives a GameSession through opening, loading, editing, moving, saving and closing, and checks
 * the play shown, the texts, the file bytes and the history after it. Small helpers wrap a raw
 * edit, a lineup dialog or a correction command into a SessionChange, so that one table can send
 * quite different changes through the same step check. Other tests walk a session by hand, since
 * what it shows depends on the order of the calls before. The last ones measure the size of a step
 * and choose history limits from it, which keeps them free of fixed byte counts.
 */
#include "session/game_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "correction/play_edit_form.h"
#include "correction/play_list_edits.h"
#include "gamefile/game_file_writer.h"
#include "lineup/lineup_dialog_state.h"
#include "model/codes.h"
#include "session_contract.h"
#include "session_edits.h"
#include "small_game.h"
#include "temp_folder.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::isNoStep;
using test::isOneStep;
using test::kSmallGameTime;
using test::SessionChange;
using test::smallGame;

// A change made of any edit of the record, which no command need make.
SessionChange edit(GameSessionTestAccess::Edit edit) {
  // The edit is captured by copy, because the returned change runs later, when the helper's
  // parameter is gone.
  return [edit](GameSession& session) { return test::changeGame(session, edit); };
}

// One opening of the lineup dialog on `side`: `work` fills it in (and
// presses OK or not), then the dialog's one change.
SessionChange lineup(TeamSide side, std::function<void(LineupDialogState&)> work) {
  // The dialog state is built when the change runs, from the game the session holds then.
  // finishLineup() gets it whether or not `work` confirmed, so a cancelled dialog takes the same
  // path as a confirmed one and differs only in the answer.
  return [side, work](GameSession& session) {
    LineupDialogState state(session.game(), side);
    work(state);
    return session.finishLineup(state).changed;
  };
}

// One command of the play correction dialog on the current play: the lists
// as the dialog fills them, `choose` changes their selection, then the
// button.
SessionChange correction(PlayEditCommand command,
                         std::function<void(PlayEditSelection&)> choose = nullptr) {
  // Form and selection are made when the change runs, so the lists belong to the play then shown.
  // ReadChoices() gets the same form the rows were picked from, since a row number means something
  // only within its own lists. Without `choose` the rows stay as filled in, and calling an empty
  // std::function would throw, hence the test before the call.
  return [command, choose](GameSession& session) {
    const int32_t c = session.curPlay();
    const PlayEditForm form = FillControls(session.game(), c);
    PlayEditSelection selection = form.selection;
    if (choose) choose(selection);
    return session.runPlayEdit(command, ReadChoices(form, selection)).changed;
  };
}

// One row of the tables below. `what` is printed when the case fails, and `curPlay` counts from 0,
// so 5 is the last play of the small game.
struct ChangeCase {
  const char* what;
  int32_t curPlay;  // shown before the change
  SessionChange change;
};

// The kinds of change, and edits that reach what each kind may touch: the
// play list under the current play, the rosters, the runs per half-inning.
TEST(GameSession, EveryKindOfChangeIsOneStepThatUndoAndRedoWalk) {
  // Several cases leave the current play pointing somewhere new: with play 5 shown, cutting the
  // list to three plays leaves 2 as the highest index, and clearing it leaves none. The others
  // change the time, a result, a roster or the runs while the list keeps its length.
  const ChangeCase cases[] = {
      {"game time a minute later", 0,
       [](GameSession& session) { return session.setGameTime(kSmallGameTime + 60); }},
      {"game time years earlier, at the last play", 5,
       [](GameSession& session) { return session.setGameTime(86400); }},
      {"a play's result, moving the current play", 3, edit([](GameRecord& game, int32_t& curPlay) {
         // Two things change in one edit, the record and the play shown, and both belong to the
         // one step.
         game.plays[3].result = PlayResult::Out;
         curPlay = 1;
       })},
      {"plays removed under the current play", 5,
       edit([](GameRecord& game, int32_t&) { game.plays.resize(3); })},
      {"every play removed", 5, edit([](GameRecord& game, int32_t&) { game.plays.clear(); })},
      {"a play inserted before the current one", 4, edit([](GameRecord& game, int32_t&) {
         // Copies play 3 to index 4, so the old plays 4 and 5 become 5 and 6. Passing an element
         // of the same vector is allowed, as insert() must cope with it even when it moves the
         // storage.
         game.plays.insert(game.plays.begin() + 4, game.plays[3]);
         game.halfRuns[1] = 2;
       })},
      {"a lineup confirmed with a new team name", 3,
       lineup(TeamSide::Aft, [](LineupDialogState& state) { state.confirm("白鷺二"); })},
      {"a lineup confirmed with a player's new number", 5,
       lineup(TeamSide::Bef,
              [](LineupDialogState& state) {
                // Works on a copy of the row's texts and hands it back through editRow(), so the
                // other fields go back as they were. Confirming with the team name unchanged
                // leaves the number as the one difference.
                PlayerTexts typed = *state.table().playerTexts(0);
                typed.number = "27";
                state.table().editRow(0, typed);
                state.confirm(state.teamNameText());
              })},
      {"修正 of a play's result", 4,
       correction(PlayEditCommand::Correct,
                  [](PlayEditSelection& rows) { rows[EditList::Result] = 2; })},
      {"前に挿入 of a copy of the current play", 1, correction(PlayEditCommand::InsertBefore)},
      {"後に挿入 at the last play", 5, correction(PlayEditCommand::InsertAfter)},
      {"削除 of a scoring play", 3, correction(PlayEditCommand::Delete)},
      {"a roster name and the runs of a half-inning", 0, edit([](GameRecord& game, int32_t&) {
         // The literal is UTF-8, while names in the record are held as CP932, so it is converted
         // before it is stored.
         game.teamAft.members[0].name = utf8ToCp932("田中一");
         game.halfRuns[2] = 3;
       })},
  };
  // Every case starts from a new small game, so no case sees what an earlier one changed.
  for (const ChangeCase& c : cases)
    EXPECT_TRUE(isOneStep(smallGame(), c.curPlay, c.change)) << c.what;
}

// A step is counted by what a save would write, not by whether some field was touched. Were moves
// or derived fields to count, undo would stop at states that look the same in the file.
TEST(GameSession, AChangeOfNothingASaveWritesIsNoStep) {
  const ChangeCase cases[] = {
      {"the same game time", 2,
       [](GameSession& session) { return session.setGameTime(kSmallGameTime); }},
      {"a move of the current play", 0, edit([](GameRecord&, int32_t& curPlay) { curPlay = 4; })},
      {"a current play past the end", 0, edit([](GameRecord&, int32_t& curPlay) { curPlay = 99; })},
      {"counters and view fields, which the refresh sets again", 1,
       edit([](GameRecord& game, int32_t&) {
         // These values are worked out from the plays, so an edit of them alone carries nothing a
         // save would keep.
         game.teamBef.members[1].counters.hits = 7;
         game.viewOuts = 2;
         game.viewRunner2 = 3;
       })},
      {"a lineup cancelled", 3, lineup(TeamSide::Bef, [](LineupDialogState&) {})},
      {"a lineup confirmed as it was (its pitchers already right)", 3,
       lineup(TeamSide::Bef,
              [](LineupDialogState& state) { state.confirm(state.teamNameText()); })},
      {"修正 with nothing changed", 3, correction(PlayEditCommand::Correct)},
      {"a value set and set back", 3, edit([](GameRecord& game, int32_t&) {
         // The play's rbi is 1 to begin with, goes to 4 and comes back. What counts is the game
         // before and after the edit, not the writes between.
         game.plays[3].rbi = 4;
         game.plays[3].rbi = 1;
       })},
  };
  // The same table type as above, but each case must leave the history as it was.
  for (const ChangeCase& c : cases)
    EXPECT_TRUE(isNoStep(smallGame(), c.curPlay, c.change)) << c.what;
}

// Play 5 is shown first so that the view fields hold real values. Zeros and kNone afterwards then
// prove a reset, where a game that had started out empty would prove nothing.
TEST(GameSession, AGameWithoutPlaysShowsAnEmptyViewerWithNoCountAndNoRunner) {
  GameSession session;
  session.open(smallGame());
  ASSERT_TRUE(session.showPlay(5));  // a walk: three balls, one out, runners on first and third
  ASSERT_TRUE(test::changeGame(session, [](GameRecord& game, int32_t&) { game.plays.clear(); }));
  EXPECT_EQ(session.curPlay(), -1);
  const ViewerTexts& viewer = session.viewer();
  for (const std::string* text :
       {&viewer.inningLine, &viewer.playLine, &viewer.pitchLine, &viewer.pitchSequenceLine})
    EXPECT_EQ(*text, "");
  // kNone rather than 0, since 0 is itself a half-inning: the one focused when a game opens.
  EXPECT_EQ(viewer.focusHalfInning, kNone);
  const GameRecord& game = session.game();
  EXPECT_EQ(game.viewBalls, 0);
  EXPECT_EQ(game.viewOuts, 0);
  EXPECT_EQ(game.viewRunner1, kNone);
  EXPECT_EQ(game.viewRunner3, kNone);
}

// A load that fails must leave the session as it stood, unsaved edit included. The test then
// follows the two file names apart: path() is the file read, currentFile() the one last read or
// saved to.
TEST(GameSession, AFailedLoadKeepsTheGameItsHistoryAndItsFile) {
  test::TempFolder folder;
  const std::string file = folder.write("small.txt", gameFileBytes(smallGame()));
  GameSession session;
  ASSERT_TRUE(session.load({file}).ok());
  EXPECT_EQ(session.path(), file);
  ASSERT_TRUE(session.setGameTime(kSmallGameTime + 60));
  // The edit made just before gives the failed load something to lose: a step to undo, the
  // modified mark and a time 60 seconds later.
  const Status failed = session.load({folder.path("missing.txt")});
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(session.path(), file);
  EXPECT_TRUE(session.modified());
  EXPECT_TRUE(session.canUndo());
  EXPECT_EQ(session.game().gameTime, kSmallGameTime + 60);

  // Saved to another file: that file is the game's now, and unmodified;
  // the file read stays what its diagnostics speak of.
  EXPECT_EQ(session.currentFile(), file);
  session.markSaved(folder.path("copy.txt"));
  EXPECT_EQ(session.currentFile(), folder.path("copy.txt"));
  EXPECT_EQ(session.path(), file);
  EXPECT_FALSE(session.modified());
  // Without a path the save goes to the current file, so the name of the copy must stay and not
  // fall back to the file read.
  session.markSaved();
  EXPECT_EQ(session.currentFile(), folder.path("copy.txt"));

  // A new load starts a new history.
  ASSERT_TRUE(session.load({file}).ok());
  // Loading brings both names together again, though the last save went to the copy.
  EXPECT_EQ(session.currentFile(), file);
  EXPECT_FALSE(session.canUndo());
  EXPECT_FALSE(session.modified());
  EXPECT_EQ(session.game().gameTime, kSmallGameTime);
}

// Before a game is opened the current play is -1, and opening moves it to 0. The totals and
// counters checked below are worked out on opening, and that work must not count as a change.
TEST(GameSession, OpeningShowsTheFirstPlayAndIsUnmodified) {
  GameSession session;
  EXPECT_FALSE(session.hasGame());
  EXPECT_EQ(session.curPlay(), -1);
  session.open(smallGame(), "small.txt");
  ASSERT_TRUE(session.hasGame());
  EXPECT_EQ(session.curPlay(), 0);
  EXPECT_EQ(session.path(), "small.txt");
  EXPECT_FALSE(session.modified());
  EXPECT_FALSE(session.canUndo());
  EXPECT_EQ(session.game().aftTotal, 1);  // the refresh ran
  EXPECT_EQ(session.game().teamBef.members[1].counters.hits, 1);
  EXPECT_EQ(session.viewer().focusHalfInning, 0);
}

// Viewer texts depend on the plays shown before, so a session that puts off working them out must
// still arrive at the same ones. `eager` is asked after each step, while for step k a new `lazy`
// session replays steps 0 to k and is asked once.
TEST(GameSession, TheViewerShowsTheSameWhenAskedAfterEveryStepOrOnlyAtTheEnd) {
  // A pinch hitter after the first play: its play line sets no pitch line,
  // so the viewer keeps the one of the play shown before.
  GameRecord game = smallGame();
  PlayRecord pinchHitter;
  pinchHitter.kind = PlayKind::PinchHitter;
  pinchHitter.halfInning = 0;
  pinchHitter.outs = 1;
  game.plays.insert(game.plays.begin() + 1, pinchHitter);
  const std::vector<std::function<void(GameSession&)>> steps = {
      [](GameSession& s) { s.showPlay(0); },
      // The play shown is changed and another one, which keeps its pitch line, shown.
      [](GameSession& s) {
        // Changes play 0 after its pitch line was shown and moves to play 1, which sets none. A
        // session that worked out the line of play 0 only now would find 99 pitches there, where
        // one asked earlier had found the old count. Both must come out alike.
        test::changeGame(s, [](GameRecord& g, int32_t& curPlay) {
          g.plays[0].pitches = 99;
          curPlay = 1;
        });
      },
      [](GameSession& s) { s.undo(); },
      [](GameSession& s) { s.redo(); },
      [](GameSession& s) { s.nextPlay(); },
      [](GameSession& s) { s.prevPlay(); },
      [](GameSession& s) { s.showPlay(0); },
      [](GameSession& s) { s.showPlay(1); },
      [](GameSession& s) { s.setGameTime(kSmallGameTime + 60); },
      [](GameSession& s) { s.jumpToHalfInning(1); },
  };
  GameSession eager;
  eager.open(game);
  for (size_t k = 0; k < steps.size(); ++k) {
    steps[k](eager);
    const ViewerTexts& expected = eager.viewer();
    GameSession lazy;
    lazy.open(game);
    // Replays from the start, as the result after step k depends on the whole path: undo, for one,
    // needs the change before it. With ten steps that makes 55 calls in all.
    for (size_t i = 0; i <= k; ++i) steps[i](lazy);
    const ViewerTexts& shown = lazy.viewer();
    EXPECT_EQ(shown.inningLine, expected.inningLine) << "after step " << k;
    EXPECT_EQ(shown.playLine, expected.playLine) << "after step " << k;
    EXPECT_EQ(shown.pitchLine, expected.pitchLine) << "after step " << k;
    EXPECT_EQ(shown.pitchSequenceLine, expected.pitchSequenceLine) << "after step " << k;
    EXPECT_EQ(shown.focusHalfInning, expected.focusHalfInning) << "after step " << k;
  }
}

TEST(GameSession, AGameOpenedAfterAnotherStartsFromTheCaptions) {
  // Its first play, a pinch hitter, sets no pitch line: the caption's stays,
  // not the line of the game shown before, whether or not that game's texts
  // were ever asked for.
  GameRecord next = smallGame();
  PlayRecord pinchHitter;
  pinchHitter.kind = PlayKind::PinchHitter;
  pinchHitter.halfInning = 0;
  next.plays.insert(next.plays.begin(), pinchHitter);
  const ViewerTexts captions = initialViewerTexts();
  // Runs once with the first game's texts left unasked and once with them worked out, because
  // stale text could come from a kept result as well as from work still put off.
  for (const bool askedBefore : {false, true}) {
    GameSession session;
    session.open(smallGame());
    session.showPlay(3);
    if (askedBefore) {
      // Makes sure play 3 does set a pitch line. Otherwise the comparison with the caption after
      // the second open could hold without anything having been reset.
      ASSERT_NE(session.viewer().pitchLine, captions.pitchLine);
    }
    session.open(next);
    EXPECT_EQ(session.viewer().pitchLine, captions.pitchLine) << askedBefore;
    // The inning line has moved on from its caption, so the first play was really shown and the
    // pitch line stayed for want of a new one.
    EXPECT_NE(session.viewer().inningLine, captions.inningLine) << askedBefore;
    session.nextPlay();
    EXPECT_NE(session.viewer().pitchLine, captions.pitchLine) << askedBefore;
  }
}

// Closing an empty session is allowed and gives a null record. Closing one with a game moves the
// record out to the caller and leaves play, path, history and line score as on a session without a
// game.
TEST(GameSession, ClosingHandsTheRecordBackAndLeavesNoGame) {
  GameSession session;
  EXPECT_EQ(session.close().game, nullptr);
  session.open(smallGame(), "small.txt");
  ASSERT_TRUE(session.setGameTime(kSmallGameTime + 60));
  // A copy, taken before the close gives the record away, so that there is something to compare it
  // with. It holds the changed time: the record comes back as edited, not as opened.
  const GameRecord shown = session.game();
  // Asked for before the close, so the empty line score checked afterwards has replaced one that
  // was filled.
  EXPECT_EQ(session.lineScore().befTotal, shown.befTotal);
  std::unique_ptr<GameRecord> record = session.close().game;
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(*record == shown);
  EXPECT_FALSE(session.hasGame());
  EXPECT_EQ(session.curPlay(), -1);
  EXPECT_EQ(session.path(), "");
  EXPECT_FALSE(session.canUndo());
  EXPECT_FALSE(session.modified());
  EXPECT_EQ(session.lineScore().gameTimeText, "");
  EXPECT_EQ(session.lineScore().befTotal, 0);

  // The next game starts as on a new session.
  session.open(smallGame(), "again.txt");
  EXPECT_EQ(session.game().gameTime, kSmallGameTime);
  EXPECT_FALSE(session.canUndo());
  EXPECT_EQ(session.lineScore().befName, shown.teamBef.name);
}

// What open() took comes back from close() in one LoadedGame, and the session keeps none of it.
// The second open then shows that neither file name is left over from the first game.
TEST(GameSession, ClosingHandsBackTheRecordThePathAndTheDiagnostics) {
  GameSession session;
  const std::string path = "games/of/a/long/season/small.txt";
  Diagnostics diagnostics;
  diagnostics.add({3, DiagnosticCode::UnknownKeyword, false, "XYZ", 0});
  session.open(smallGame(), path, diagnostics);
  const GameRecord shown = session.game();
  LoadedGame closed = session.close();
  ASSERT_NE(closed.game, nullptr);
  EXPECT_TRUE(*closed.game == shown);
  EXPECT_EQ(closed.path, path);
  EXPECT_TRUE(closed.diagnostics == diagnostics);
  EXPECT_TRUE(session.diagnostics().empty());
  EXPECT_FALSE(session.hasGame());
  EXPECT_EQ(session.path(), "");
  EXPECT_EQ(session.currentFile(), "");

  session.open(smallGame(), "b.txt");
  EXPECT_EQ(session.path(), "b.txt");
  EXPECT_EQ(session.currentFile(), "b.txt");
}

// Follows one step by its bytes and its current play. The edit starts at play 3 and ends at play
// 1, so undo must lead back to 3 and redo to 1.
TEST(GameSession, AChangeIsOneStepThatUndoAndRedoWalk) {
  GameSession session;
  session.open(smallGame());
  const std::string loaded = session.fileBytes();
  ASSERT_TRUE(session.showPlay(3));

  EXPECT_TRUE(test::changeGame(session, [](GameRecord& game, int32_t& curPlay) {
    game.plays[3].result = 0x400;
    curPlay = 1;
  }));
  const std::string changed = session.fileBytes();
  EXPECT_NE(changed, loaded);
  // Writing the record afresh must give the same bytes, so fileBytes() cannot answer with those it
  // gave before the change.
  EXPECT_EQ(changed, gameFileBytes(session.game()));
  EXPECT_EQ(session.curPlay(), 1);
  EXPECT_TRUE(session.modified());

  ASSERT_TRUE(session.undo());
  EXPECT_EQ(session.fileBytes(), loaded);
  EXPECT_EQ(session.curPlay(), 3);
  EXPECT_FALSE(session.modified());  // back at what was loaded
  EXPECT_FALSE(session.canUndo());

  ASSERT_TRUE(session.redo());
  EXPECT_EQ(session.fileBytes(), changed);
  EXPECT_EQ(session.curPlay(), 1);
  EXPECT_TRUE(session.modified());
  EXPECT_FALSE(session.redo());
}

// Times run from the opening one to +60, back by undo, then to +120, which drops the redo to +60.
// The save happens at +120, so undoing to the opening time leaves a game that differs from the
// saved one and counts as modified.
TEST(GameSession, AChangeOfNothingIsNoStepAndANewStepDropsTheRedo) {
  GameSession session;
  session.open(smallGame());
  EXPECT_FALSE(session.setGameTime(kSmallGameTime));
  EXPECT_FALSE(session.canUndo());
  EXPECT_TRUE(session.setGameTime(kSmallGameTime + 60));
  ASSERT_TRUE(session.undo());
  EXPECT_TRUE(session.canRedo());
  EXPECT_TRUE(session.setGameTime(kSmallGameTime + 120));
  EXPECT_FALSE(session.canRedo());
  session.markSaved();
  EXPECT_FALSE(session.modified());
  ASSERT_TRUE(session.undo());
  EXPECT_TRUE(session.modified());  // the saved state is the one undone
}

// The moves go from play 0 to 1, then to 3, where half-inning 1 begins, and back to 2. A refused
// move, without a game or to play 7 of a game that ends at 5, returns false.
TEST(GameSession, MovesChangeNoStep) {
  GameSession session;
  EXPECT_FALSE(session.nextPlay());
  session.open(smallGame());
  EXPECT_TRUE(session.nextPlay());
  EXPECT_TRUE(session.jumpToHalfInning(1));
  EXPECT_EQ(session.curPlay(), 3);
  EXPECT_TRUE(session.prevPlay());
  EXPECT_FALSE(session.showPlay(7));
  EXPECT_FALSE(session.canUndo());
  EXPECT_FALSE(session.modified());
}

// The row of `list` whose data is `data`, or -1.
int32_t rowWithData(const PlayEditForm& form, EditList list, int32_t data) {
  const std::vector<ListRow>& rows = form.rows(list);
  // The first matching row wins. kNone tells the caller that the list offers no such entry.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].data == data) return static_cast<int32_t>(i);
  return kNone;
}

// The example game's play 56 is 湊川's change to 東條一樹 (11), which leaves
// the pitch line of play 55 (柚木崇, 98 pitches). Making the shortstop
// 桐谷俊介 (31) the pitcher there and stepping on shows him at play 57; undo
// must not carry that text back onto a game in which he never pitched.
TEST(GameSession, UndoAfterAPitchingChangeAndAStepShowsTheRestoredGamesTexts) {
  GameSession session;
  ASSERT_TRUE(session.load({NUBARA_EXAMPLES_DIR "/game.txt"}).ok());
  ASSERT_TRUE(session.showPlay(55));
  ASSERT_TRUE(session.nextPlay());
  // A copy, since the texts are compared again after the session has moved on and changed.
  const ViewerTexts before = session.viewer();
  ASSERT_EQ(cp932ToUtf8(before.playLine), "投手交代 東條一樹");
  ASSERT_EQ(cp932ToUtf8(before.pitchLine), "投数 柚木崇 98");

  const PlayEditForm form = FillControls(session.game(), 56);
  PlayEditSelection selection = form.selection;
  selection[EditList::Pitcher] = rowWithData(form, EditList::Pitcher, 31);
  // Stops here if the list has no row for 31, as the rest would otherwise test a correction with
  // no pitcher picked.
  ASSERT_GE(selection[EditList::Pitcher], 0);
  ASSERT_TRUE(session.correctPlay(ReadChoices(form, selection)).changed);
  ASSERT_TRUE(session.nextPlay());
  const ViewerTexts changed = session.viewer();
  ASSERT_EQ(cp932ToUtf8(changed.pitchLine), "投数 桐谷俊介 5");

  // Called from play 57, but the correction was made at 56, so that is where undo leads. The pitch
  // line must again be that of play 55, as play 56 sets none itself.
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(session.curPlay(), 56);
  EXPECT_EQ(cp932ToUtf8(session.viewer().playLine), "投手交代 東條一樹");
  EXPECT_EQ(cp932ToUtf8(session.viewer().pitchLine), "投数 柚木崇 98");
  EXPECT_EQ(session.viewer().inningLine, before.inningLine);

  ASSERT_TRUE(session.redo());
  // Redo leads to 57, the play shown when undo was called, and not to 56, where the correction was
  // made.
  EXPECT_EQ(session.curPlay(), 57);
  EXPECT_EQ(session.viewer().playLine, changed.playLine);
  EXPECT_EQ(cp932ToUtf8(session.viewer().pitchLine), "投数 桐谷俊介 5");
}

// Steps of the small game, each a new game time, with the game as each
// step left it.
struct Steps {
  GameSession session;
  std::vector<GameRecord> games;  // games[k]: after k steps (0: as opened)

  // The limit is set before the game opens, so it holds from the first step. Each time is 60
  // seconds after the last, because setting an equal one would be no step. EXPECT is used since
  // ASSERT returns from its function and cannot stand in a constructor.
  explicit Steps(int32_t count, size_t limit) {
    session.setHistoryLimit(limit);
    session.open(smallGame());
    games.push_back(session.game());
    for (int32_t k = 1; k <= count; ++k) {
      EXPECT_TRUE(session.setGameTime(kSmallGameTime + 60 * k));
      games.push_back(session.game());
    }
  }
};

TEST(GameSession, TheHistoryDropsItsOldestStepsPastItsLimitAndUndoesTheRestExactly) {
  // One step is measured rather than assumed, and the limits below are multiples of it.
  const size_t step = Steps(1, kDefaultHistoryBytes).session.historyBytes();
  ASSERT_GT(step, sizeof(GameRecord));

  // Room for three and a half steps: a fourth does not fit, and the half leaves slack for small
  // differences in size. Of ten steps the first seven are dropped, so undo reaches the games after
  // steps 9, 8 and 7 and then stops.
  Steps steps(10, 3 * step + step / 2);
  GameSession& session = steps.session;
  EXPECT_EQ(session.undoSteps(), 3u);
  EXPECT_LE(session.historyBytes(), session.historyLimit());
  for (int32_t k = 9; k >= 7; --k) {
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.game() == steps.games[static_cast<size_t>(k)]) << "undo to step " << k;
    EXPECT_EQ(session.fileBytes(), gameFileBytes(steps.games[static_cast<size_t>(k)]));
  }
  EXPECT_FALSE(session.undo()) << "the oldest steps are gone";
  EXPECT_EQ(session.redoSteps(), 3u);
  for (int32_t k = 8; k <= 10; ++k) {
    ASSERT_TRUE(session.redo());
    EXPECT_TRUE(session.game() == steps.games[static_cast<size_t>(k)]) << "redo to step " << k;
  }
  EXPECT_FALSE(session.redo());

  // A lower limit takes effect at once; the default keeps every step.
  session.setHistoryLimit(step + step / 2);
  // All three steps are undo steps again after the redos, and room for one and a half keeps just
  // the newest.
  EXPECT_EQ(session.undoSteps(), 1u);
  EXPECT_EQ(Steps(10, kDefaultHistoryBytes).session.undoSteps(), 10u);
}

// A limit of 0 would otherwise leave no undo at all. After five steps one remains, so undo reaches
// the game after step 4 and a second undo is refused.
TEST(GameSession, TheLastStepIsKeptWhateverTheLimit) {
  Steps steps(5, 0);
  GameSession& session = steps.session;
  EXPECT_EQ(session.undoSteps(), 1u);
  ASSERT_TRUE(session.undo());
  EXPECT_TRUE(session.game() == steps.games[4]);
  EXPECT_FALSE(session.undo());
  ASSERT_TRUE(session.redo());
  EXPECT_TRUE(session.game() == steps.games[5]);

  // Steps undone are redo steps: with room for one, the one nearest stays.
  Steps more(5, kDefaultHistoryBytes);
  // Two undos from step 5 leave the game at step 3, with three steps to undo and two to redo. The
  // limit of 0 then keeps one step in total, the one that leads from 3 back to 2.
  ASSERT_TRUE(more.session.undo());
  ASSERT_TRUE(more.session.undo());
  more.session.setHistoryLimit(0);
  EXPECT_EQ(more.session.undoSteps() + more.session.redoSteps(), 1u);
  EXPECT_EQ(more.session.undoSteps(), 1u) << "the step to undo is the last one kept";
  more.session.undo();
  EXPECT_TRUE(more.session.game() == more.games[2]);
}

}  // namespace
}  // namespace nubara
