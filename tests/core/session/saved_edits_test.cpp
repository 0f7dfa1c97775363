// What an edit sets must come back when the game is saved and read again:
// each case is carried out on a session, saved (the session's file bytes)
// and read into a new record, which must hold what the edit set.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "correction/play_edit_form.h"
#include "correction/play_list_edits.h"
#include "gamefile/game_file_reader.h"
#include "lineup/lineup_dialog_state.h"
#include "lineup/lineup_texts.h"
#include "session/game_session.h"
#include "small_game.h"
#include "test_games.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::standardGame;

const std::string kExample = std::string(NUBARA_EXAMPLES_DIR) + "/game.txt";

// The session's game as a reading of its saved file gives it back.
GameRecord savedAndRead(const GameSession& session) {
  GameRecord read;
  parse(session.fileBytes(), read);
  return read;
}

TEST(SavedEdits, TheFieldingTextIsMadeToGiveTheFielderItIsStoredWith) {
  struct Case {
    const char* text;
    int32_t fielder;
    const char* stored;
  };
  const Case cases[] = {
      {"6-3", 4, "4"},     // the first byte gave 6
      {"4-6*3", 5, "5*"},  // the byte before the '*' gave 6: the mark stays
      {"6*3", 6, "6*3"},   // it gives the fielder already
      {"63", 6, "63"},     //
      {"6-3", 0, ""},      // no fielder: no text, and the fielder is kept as written
      {"6-3", 12, ""},     // nor for a code outside 1-9
      {"", 4, ""},         // no text: the reading keeps the fielder written
      {"*3", 3, "3*"},     // a leading '*' gave its own value
  };
  for (const Case& c : cases) {
    PlayRecord play;
    play.fieldingText = c.text;
    play.fielder = c.fielder;
    matchFieldingTextToFielder(play);
    EXPECT_EQ(play.fieldingText.view(), c.stored) << c.text << " " << c.fielder;
    EXPECT_EQ(play.fielder, c.fielder);
    if (!play.fieldingText.empty()) {
      EXPECT_EQ(fielderOfFieldingText(play.fieldingText), c.fielder);
    }
  }
}

// 修正, 前に挿入 and 後に挿入 on plays of the example game with a fielder
// chosen: the play stored is read back with that fielder.
TEST(SavedEdits, ACorrectedFielderComesBackFromTheSavedFile) {
  struct Case {
    const char* what;
    int32_t play;
    PlayEditCommand command;
    int32_t fielder;
    int32_t stored;  // the index of the play stored
    const char* text;
  };
  const Case cases[] = {
      {"修正 of an out 6-3 to the second baseman", 0, PlayEditCommand::Correct, 4, 0, "4"},
      {"修正 of an error 6*3 to the third baseman", 31, PlayEditCommand::Correct, 5, 31, "5*"},
      {"修正 that keeps the shortstop", 0, PlayEditCommand::Correct, 6, 0, "6-3"},
      {"前に挿入 of a copy with the catcher", 0, PlayEditCommand::InsertBefore, 2, 0, "2"},
      {"後に挿入 of a copy with the pitcher", 12, PlayEditCommand::InsertAfter, 1, 13, "1"},
  };
  for (const Case& c : cases) {
    GameSession session;
    ASSERT_TRUE(session.load({kExample}).ok());
    const PlayEditForm form = FillControls(session.game(), c.play);
    PlayEditSelection selection = form.selection;
    selection[EditList::Fielder] = c.fielder - 1;  // the rows are the positions 1-9
    const PlayEditChoices choices = ReadChoices(form, selection);
    ASSERT_TRUE(session.showPlay(c.play));
    session.runPlayEdit(c.command, choices);
    const PlayRecord& edited = session.game().plays[static_cast<size_t>(c.stored)];
    EXPECT_EQ(edited.fielder, c.fielder) << c.what;
    EXPECT_EQ(edited.fieldingText.view(), c.text) << c.what;
    const GameRecord read = savedAndRead(session);
    ASSERT_EQ(read.playCount(), session.game().playCount()) << c.what;
    EXPECT_TRUE(read.plays[static_cast<size_t>(c.stored)] == edited) << c.what;
  }
}

// The texts a name may hold, typed into the lineup dialog: one that is
// taken comes back from the saved file byte for byte; one that could not
// is refused with the message that says why.
struct NameCase {
  const char* what;
  std::string typed;                   // UTF-8
  std::optional<std::string> refusal;  // the refusal's first line, UTF-8; nullopt: taken
};

std::string fullWidth(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "野";
  return text;
}

const char kTeamTooLong[] = "チーム名が長すぎます。";
const char kTeamControl[] = "チーム名に制御文字は使えません。";
const char kPlayerTooLong[] = "名前が長すぎます。";
const char kPlayerControl[] = "名前に制御文字は使えません。";

TEST(SavedEdits, ATeamNameIsTakenOnlyWhenTheFileGivesItBackWhole) {
  const NameCase cases[] = {
      {"a name", "東京ﾌｪﾆｯｸｽ", std::nullopt},
      {"an empty name", "", std::nullopt},
      {"255 bytes", std::string(255, 'T'), std::nullopt},
      {"127 full-width and one half-width: 255 bytes", fullWidth(127) + "x", std::nullopt},
      {"trailing blanks", "東京  ", std::nullopt},
      {"256 bytes", std::string(256, 'T'), kTeamTooLong},
      {"128 full-width: 256 bytes", fullWidth(128), kTeamTooLong},
      {"a NUL", std::string("東\0京", 7), kTeamControl},
      {"a tab", "東\t京", kTeamControl},
      {"a line feed", "東京\n", kTeamControl},
      {"a carriage return", "東京\r", kTeamControl},
      {"DEL", "東京\x7F", kTeamControl},
      {"a C1 control", "東京\xC2\x85", kTeamControl},
      {"a leading blank", " 東京", "チーム名の先頭に空白は使えません。"},
      {"a character CP932 lacks", "서울", "チーム名にゲームファイルに保存できない文字があります。"},
  };
  for (const NameCase& c : cases) {
    GameSession session;
    session.open(standardGame());
    LineupDialogState state(session.game(), TeamSide::Aft);
    const std::optional<LineupMessage> refusal = state.refuseTeamName(c.typed);
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << c.what;
    if (refusal) {
      EXPECT_EQ(cp932ToUtf8(refusal->what), *c.refusal) << c.what;
      continue;
    }
    state.confirm(c.typed);
    session.finishLineup(state).changed;
    const GameRecord read = savedAndRead(session);
    EXPECT_EQ(read.teamAft.name, utf8ToCp932(c.typed)) << c.what;
    EXPECT_TRUE(read.teamAft.hasName) << c.what;
  }
  const auto tooLong =
      LineupDialogState(standardGame(), TeamSide::Bef).refuseTeamName(std::string(256, 'T'));
  ASSERT_TRUE(tooLong);
  EXPECT_EQ(cp932ToUtf8(tooLong->detail),
            "ゲームファイルに保存できるのは 255 バイト（全角 127 文字、半角 255 文字）までです。");
}

TEST(SavedEdits, APlayerNameIsTakenOnlyWhenTheFileGivesItBackWhole) {
  const NameCase cases[] = {
      {"a name", "佐藤 一郎", std::nullopt},
      {"a leading blank, which the roster line keeps", " 佐藤", std::nullopt},
      {"255 bytes", std::string(255, 'n'), std::nullopt},
      {"254 bytes in CP932, 256 in UTF-8", std::string(250, 'n') + "鈴木", std::nullopt},
      {"256 bytes", std::string(252, 'n') + "鈴木", kPlayerTooLong},
      {"a NUL", std::string("佐\0藤", 7), kPlayerControl},
      {"a tab", "佐\t藤", kPlayerControl},
      {"a line feed", "佐藤\n", kPlayerControl},
      {"an empty name, read back as xxx", "", "名前を入力してください。"},
      {"a comma", "佐藤,一郎", "名前に「,」は使えません。"},
  };
  for (const NameCase& c : cases) {
    GameSession session;
    session.open(standardGame());
    LineupDialogState state(session.game(), TeamSide::Bef);
    const PlayerTexts filled = *state.table().playerTexts(0);
    PlayerTexts typed = filled;
    typed.name = c.typed;
    const std::optional<PlayerRefusal> refusal = refusePlayerTexts(filled, typed);
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << c.what;
    if (refusal) {
      EXPECT_EQ(refusal->field, PlayerTextField::Name) << c.what;
      EXPECT_EQ(cp932ToUtf8(refusal->message.what), *c.refusal) << c.what;
      continue;
    }
    ASSERT_EQ(state.table().editRow(0, typed), LineupTable::RowEdit::Edited);
    state.confirm(state.teamNameText());
    session.finishLineup(state).changed;
    EXPECT_EQ(savedAndRead(session).teamBef.members[0].name, utf8ToCp932(c.typed)) << c.what;
  }
}

// A team that no TNA line named has no name, and its lineup no list; an
// empty name is a name all the same, and the list is filled.
TEST(SavedEdits, AnEmptyTeamNameIsANameThatFillsTheNextOpening) {
  GameRecord unnamed = standardGame();
  unnamed.teamAft.name.clear();
  unnamed.teamAft.hasName = false;
  GameSession session;
  session.open(unnamed);
  LineupDialogState first(session.game(), TeamSide::Aft);
  EXPECT_TRUE(first.table().lines().empty()) << "no name: no list";
  first.confirm("");
  EXPECT_FALSE(session.finishLineup(first).changed)
      << "the file is written the same, with or without a name";
  EXPECT_TRUE(session.game().teamAft.hasName);
  EXPECT_EQ(LineupDialogState(session.game(), TeamSide::Aft).table().lines().size(), 11u);

  // The same from the file: its TNA line gives an empty name.
  const GameRecord read = savedAndRead(session);
  EXPECT_TRUE(read.teamAft.hasName);
  EXPECT_EQ(read.teamAft.name, "");
  EXPECT_EQ(LineupTable(read.teamAft).lines().size(), 11u);
  GameRecord withoutLine;
  parse("TNA BEF x\nNMM 1\nMEM 1,A,1,0,1,1,0\n", withoutLine);
  EXPECT_FALSE(withoutLine.teamAft.hasName) << "no TNA AFT line: no name";
  EXPECT_TRUE(withoutLine.teamBef.hasName);
}

}  // namespace
}  // namespace nubara
