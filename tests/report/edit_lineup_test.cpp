// The lineup lines of `nubara-report edit`, run through the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_compare.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"
#include "io/file_io.h"
#include "lineup/lineup_dialog_state.h"
#include "model/codes.h"
#include "report_process.h"
#include "session/game_session.h"
#include "temp_folder.h"
#include "test_games.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::addMember;
using test::battingPlay;
using test::sameBytes;
using test::sj;
using test::standardGame;

// Feeds edit scripts to the report program and judges the game it prints, or the message with
// which it stops. The main test repeats its script through GameSession and LineupDialogState and
// expects the same saved bytes, so the script lines cannot drift from what the dialog's own code
// does. Other tests compare bytes with the file as it was, to pin down what a cancel keeps and
// what one undo takes back. The rest give lines that must be refused, and expect status 1, the
// number of the line and the dialog's own reason.
const std::string kExample = std::string(NUBARA_EXAMPLES_DIR) + "/game.txt";
// The example game as recorded without the substitutes' bench entries: each
// substitute's first entry holds the slot he took over, so the lineup
// dialog's fill sends him to the bench.
const std::string kSharedOrders =
    std::string(NUBARA_TEST_DATA_DIR) + "/substitutes_without_a_bench_entry.txt";

using Outcome = test::ReportRun;

// Each test has a fixture object, and so a folder, of its own. edit writes its script to the same
// script.txt each time, so one test's runs replace each other's script, and the messages of a
// refused line begin with that path.
class EditLineupTest : public ::testing::Test {
 protected:
  // Runs `nubara-report edit SCRIPT --print PRINT GAME` with the script's lines.
  Outcome edit(const std::string& script, const std::string& game,
               const std::string& print = "save") {
    return test::runReport({"edit", folder.write("script.txt", script), "--print", print, game});
  }

  // The standard game with a substitute whose first appearance holds the 4th
  // order after B3, and plays on both sides, as a game file.
  std::string writeGame(GameRecord game = gameWithPlays()) {
    return folder.write("game.txt", gameFileBytes(game));
  }

  // The second play has 14 score, so an edit that puts another player in 14's place has a play to
  // rewrite.
  static GameRecord gameWithPlays() {
    GameRecord game = standardGame();
    addMember(game.teamBef, 22, "B11", {{7, 4, 4}});
    game.plays.push_back(battingPlay(0, 14, 0, PlayResult::Single));
    game.plays.push_back(battingPlay(0, 20, 0, PlayResult::Out, 0, 0, {14}));
    game.plays.push_back(battingPlay(1, 31, 0, PlayResult::Out));
    return game;
  }

  test::TempFolder folder;
};

// The line for row 40 has no counterpart in the core calls below: since the run ends with 0 and
// the bytes agree, an edit of that row changes nothing and is no error.
TEST_F(EditLineupTest, TheLinesDoWhatTheDialogsDo) {
  const std::string path = writeGame();
  const Outcome run = edit(
      "lineup bef\n"
      "teamname 東京 ﾌｪﾆｯｸｽ\n"
      "row 3 order=7\n"
      "row 9 order=2 name=控え 太郎\n"
      "row 0 number=1234\n"
      "row 40 order=1\n"
      "ok\n",
      path);
  ASSERT_EQ(run.status, 0) << run.err;

  // The same through the core, on the game as read from the file.
  GameRecord game;
  ASSERT_TRUE(load(path, game).ok());
  GameSession session;
  session.open(game);
  LineupDialogState state(session.game(), TeamSide::Bef);
  LineupTable& table = state.table();
  // editRow takes the full set of a player's texts, so each edit starts from the row's present
  // ones and changes just the fields its script line names. They are read again for each row,
  // after the edit before has been applied.
  PlayerTexts texts = *table.playerTexts(3);
  texts.order = "7";
  table.editRow(3, texts);
  texts = *table.playerTexts(9);
  texts.order = "2";
  texts.name = "控え 太郎";
  table.editRow(9, texts);
  texts = *table.playerTexts(0);
  texts.number = "123";  // the fourth key is refused
  table.editRow(0, texts);
  // The order counts: the dialog is confirmed with the team name, then the session takes up its
  // result, and the bytes compared are those of the game after both.
  state.confirm("東京 ﾌｪﾆｯｸｽ");
  session.finishLineup(state).changed;
  EXPECT_TRUE(sameBytes(run.out, session.fileBytes()));

  const TeamRecord& team = session.game().teamBef;
  EXPECT_EQ(team.name, sj("東京 ﾌｪﾆｯｸｽ"));
  EXPECT_EQ(team.members[0].number, 123);
  // The player of row 9, given order 2, now stands at index 1.
  EXPECT_EQ(team.members[1].name, sj("控え 太郎"));
  // Order 7 for row 3 leaves number 17 at index 3, and the run that 14 scored in play 1 is now
  // credited to 17.
  EXPECT_EQ(team.members[3].number, 17);
  EXPECT_EQ(session.game().plays[1].scored, (std::vector<int32_t>{17}));

  // The team button's caption is the line score's name.
  const Outcome shown = edit("lineup bef\nteamname 東京\nok\n", path, "linescore");
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The line feeds on both sides make the name match as a whole line, not as a part of a longer
  // one.
  EXPECT_NE(shown.out.find("\n東京\n"), std::string::npos) << shown.out;
}

TEST_F(EditLineupTest, ACancelKeepsOnlyTheBenchNormalisationAndUndoTakesItBack) {
  std::string original;
  ASSERT_TRUE(readFile(kSharedOrders, original).ok());

  const Outcome cancelled = edit("lineup aft\nrow 0 number=99\ncancel\n", kSharedOrders);
  ASSERT_EQ(cancelled.status, 0) << cancelled.err;
  // The saved game is in CP932 and the literals searched for are in UTF-8, so the output is
  // converted first.
  const std::string aft = cp932ToUtf8(cancelled.out);
  EXPECT_NE(aft.find("MEM 6,十河航,1,51,-1,-1,0\n"), std::string::npos) << "normalised";
  EXPECT_NE(aft.find("MEM 1,栗原歩,1,0,6,1,0\n"), std::string::npos) << "the row edit is gone";

  // After a cancel the normalisation is the one change left to undo. After an OK, further down,
  // the normalisation and the new number go back together.
  const Outcome undone = edit("lineup aft\ncancel\nundo\n", kSharedOrders);
  ASSERT_EQ(undone.status, 0) << undone.err;
  EXPECT_TRUE(sameBytes(undone.out, original));

  const Outcome confirmed = edit("lineup aft\nrow 0 number=99\nok\nundo\n", kSharedOrders);
  ASSERT_EQ(confirmed.status, 0) << confirmed.err;
  EXPECT_TRUE(sameBytes(confirmed.out, original)) << "one undo takes back the whole dialog";
}

// In the example game every substitute starts on the bench, as the program
// records substitutions: opening and cancelling either lineup changes nothing.
TEST_F(EditLineupTest, TheExampleGamesLineupsNeedNoNormalisation) {
  std::string original;
  ASSERT_TRUE(readFile(kExample, original).ok());
  const Outcome run = edit("lineup bef\ncancel\nlineup aft\ncancel\n", kExample);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(sameBytes(run.out, original));
}

TEST_F(EditLineupTest, LinesThatCannotBeCarriedOutSayWhy) {
  GameRecord game = gameWithPlays();
  // This is for the row 5 case: the dialog checks the fields together, so a harmless new name is
  // refused because of the number that was already there.
  game.teamBef.members[5].number = 1000;  // longer than the number field takes
  const std::string path = writeGame(game);
  struct Case {
    // A std::string, so that the script with a zero byte in it keeps the text after that byte.
    std::string script;
    const char* message;
  };
  // Name lengths count bytes in CP932: 252 letters and two kanji of two bytes each make 256, one
  // more than the 255 allowed, though they are only 254 characters. The digit in the position case
  // is full-width and is not taken as a digit.
  const Case cases[] = {
      {"lineup\n", "line 1: lineup needs bef or aft"},
      {"lineup both\n", "line 1: lineup needs bef or aft"},
      {"teamname X\n", "line 1: unknown command 'teamname'"},
      {"lineup bef\nnext\nok\n", "line 2: 'next' cannot be done while the lineup dialog is open"},
      {"lineup bef\nrow 0 order=2\n", "line 2: the lineup dialog is still open at the end"},
      {"lineup bef\nrow x\n", "line 2: row needs a line index"},
      {"lineup bef\nrow -1\n", "line 2: row needs a line index"},
      {"lineup bef\nrow 0 order=-1\n", "line 2: order= takes digits only: '-1'"},
      {"lineup bef\nrow 0 position=１\n", "line 2: position= takes digits only"},
      {"lineup bef\nrow 0 size=3\n", "line 2: unknown field 'size'"},
      {"lineup bef\nrow 0 number=5 number=6\n", "line 2: number= is given twice"},
      {"lineup bef\nrow 0 7\n", "line 2: row fields are key=TEXT: '7'"},
      {"lineup bef\nrow 0 name=鈴木,一朗\n",
       "line 2: the player settings dialog refuses OK: 名前に「,」は使えません。"},
      {"lineup bef\nrow 0 name=김\n",
       "line 2: the player settings dialog refuses OK: 名前にゲームファイルに保存できない文字"},
      {"lineup bef\nrow 5 name=x\n",
       "line 2: the player settings dialog refuses OK: 背番号が長すぎます。 3 文字以内で"},
      {"lineup bef\nteamname 서울\nok\n",
       "line 3: the lineup dialog refuses OK: チーム名にゲームファイルに保存できない文字"},
      {"lineup bef\nteamname " + std::string(256, 'T') + "\nok\n",
       "line 3: the lineup dialog refuses OK: チーム名が長すぎます。 "
       "ゲームファイルに保存できるのは "
       "255 バイト"},
      {"lineup aft\nteamname A\tB\nok\n",
       "line 3: the lineup dialog refuses OK: チーム名に制御文字は使えません。"},
      {"lineup bef\nrow 0 name=" + std::string(252, 'n') + "鈴木\n",
       "line 2: the player settings dialog refuses OK: 名前が長すぎます。 ゲームファイルに保存で"
       "きるのは 255 バイト"},
      {"lineup bef\nrow 0 name=a\x01b\n",
       "line 2: the player settings dialog refuses OK: 名前に制御文字は使えません。"},
      {std::string("lineup bef\nrow 0 name=a") + '\0' + "b\n",
       "line 2: the player settings dialog refuses OK: 名前に制御文字は使えません。"},
      {"lineup bef\nok now\n", "line 2: unexpected text 'now'"},
  };
  for (const Case& c : cases) {
    const Outcome run = edit(c.script, path);
    EXPECT_EQ(run.status, 1) << c.script;
    // Several cases give just the beginning of the message, so it is searched for, not compared
    // whole.
    EXPECT_NE(run.err.find(folder.path("script.txt") + ": " + c.message), std::string::npos)
        << c.script << run.err;
    EXPECT_TRUE(run.out.empty()) << c.script;
  }

  // Shortened, the number is taken.
  const Outcome shortened = edit("lineup bef\nrow 5 number=16\nok\n", path);
  ASSERT_EQ(shortened.status, 0) << shortened.err;
}

TEST_F(EditLineupTest, ABenchMoveThatNeedsAThirtyFirstRowSaysWhy) {
  GameRecord game = gameWithPlays();
  for (int32_t i = 12; i < kMaxMembers; ++i)
    addMember(game.teamBef, 50 + i, "X" + std::to_string(i), {{0, kNone, kNone}});
  // 9 batting rows and 15 bench rows: six players can go to the bench.
  const std::string path = writeGame(game);
  // An empty order= sends a player to the bench. Rows 0 to 5 bring the 24 rows in use to 30; row 6
  // would need one more. Its line is the 8th because lineup bef is the first.
  std::string script = "lineup bef\n";
  for (int i = 0; i < 7; ++i) script += "row " + std::to_string(i) + " order=\n";
  const Outcome run = edit(script + "ok\n", path);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.err.find("line 8: the lineup dialog refuses the edit: この選手を控えに回せません。"),
      std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace nubara
