#include "session/game_session.h"

#include <gtest/gtest.h>

#include "gamefile/game_file_writer.h"
#include "small_game.h"

namespace nubara {
namespace {

using test::kSmallGameTime;
using test::smallGame;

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

TEST(GameSession, AChangeIsOneStepThatUndoAndRedoWalk) {
  GameSession session;
  session.open(smallGame());
  const std::string loaded = session.fileBytes();
  ASSERT_TRUE(session.showPlay(3));

  EXPECT_TRUE(session.change([](GameRecord& game, int32_t& curPlay) {
    game.plays[3].result = 0x400;
    curPlay = 1;
  }));
  const std::string changed = session.fileBytes();
  EXPECT_NE(changed, loaded);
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

}  // namespace
}  // namespace nubara
