/*
 * Checks which texts a PlayViewer gives after a series of steps. The inning line, the play line
 * and the focus come from the last play shown, but the pitch line carries over when that play sets
 * none, so the result depends on the steps before. Expected values are taken from playTexts, which
 * looks at one play alone.
 */
#include "view/play_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/codes.h"
#include "small_game.h"
#include "view/play_text.h"

namespace nubara {
namespace {

// The small game with a pinch hitter at index 1: a play that sets no pitch
// line, so the viewer keeps the one it showed before.
GameRecord gameWithPinchHitter() {
  GameRecord game = test::smallGame();
  PlayRecord pinchHitter;
  pinchHitter.kind = PlayKind::PinchHitter;
  pinchHitter.halfInning = 0;
  pinchHitter.outs = 1;
  // Later plays move up by one, so indexes 3 and 4 below are plays 2 and 3 of the small game.
  game.plays.insert(game.plays.begin() + 1, pinchHitter);
  return game;
}

// The play at `index` must set a pitch line, since the optional is read unchecked; index 1 would
// not do.
std::string pitchLineOf(const GameRecord& game, int32_t index) {
  return *playTexts(game, index).pitchLine;
}

TEST(PlayViewer, ASubstitutionKeepsThePitchLineOfThePlayShownBeforeIt) {
  const GameRecord game = gameWithPinchHitter();
  ASSERT_FALSE(playTexts(game, 1).pitchLine.has_value());
  constexpr int32_t kCaptions = -2;  // the step that puts the captions back
  struct Case {
    const char* what;
    std::vector<int32_t> shown;  // in order, asked for only at the end
    std::string pitchLine;
  };
  // What counts is the order of showing, not the order in the game: {4, 1} keeps the line of play
  // 4, although play 0 stands right before play 1.
  const Case cases[] = {
      {"nothing shown yet", {}, initialPitchLine()},
      {"the substitution first", {1}, initialPitchLine()},
      {"after the play before it", {0, 1}, pitchLineOf(game, 0)},
      {"after a play shown from far ahead", {4, 1}, pitchLineOf(game, 4)},
      {"the substitution twice", {4, 1, 1}, pitchLineOf(game, 4)},
      {"a newly opened game", {0, 1, kCaptions, 1}, initialPitchLine()},
      {"a play that sets one", {0, 1, 3}, pitchLineOf(game, 3)},
  };
  for (const Case& c : cases) {
    // Without asking, the steps pile up until the end, and {4, 1, 1} must still find the line of
    // play 4.
    for (const bool askEachTime : {false, true}) {
      PlayViewer viewer;
      for (const int32_t index : c.shown) {
        if (index == kCaptions)
          viewer.showCaptions();
        else
          viewer.show(game, index);
        if (askEachTime) viewer.texts(game);
      }
      const ViewerTexts& texts = viewer.texts(game);
      EXPECT_EQ(texts.pitchLine, c.pitchLine) << c.what << (askEachTime ? ", asked" : "");
      // An empty case has no last play, and the captions step is no index into the plays.
      if (!c.shown.empty() && c.shown.back() >= 0) {
        const PlayTexts play = playTexts(game, c.shown.back());
        EXPECT_EQ(texts.playLine, play.playLine) << c.what;
        EXPECT_EQ(texts.inningLine, play.inningLine) << c.what;
        EXPECT_EQ(texts.focusHalfInning, play.focusHalfInning) << c.what;
      }
    }
  }
}

TEST(PlayViewer, RestoredTextsAreWhatTheNextPlayKeeps) {
  const GameRecord game = gameWithPinchHitter();
  ViewerTexts earlier = initialViewerTexts();
  earlier.pitchLine = "pitches of another game";
  PlayViewer viewer;
  viewer.show(game, 3);  // not yet made: the restore replaces it
  viewer.restore(earlier);
  EXPECT_EQ(viewer.texts(game).pitchLine, earlier.pitchLine);
  // Play 1 sets no pitch line, so the restored one must stay and that of play 3 must not come
  // back.
  viewer.show(game, 1);
  EXPECT_EQ(viewer.texts(game).pitchLine, earlier.pitchLine);

  PlayViewer stepped(viewer.texts(game));
  stepped.show(game, 0);
  EXPECT_EQ(stepped.texts(game).pitchLine, pitchLineOf(game, 0));

  // Unlike a substitution, this clears the carried pitch line too.
  viewer.showNothing();
  const ViewerTexts& none = viewer.texts(game);
  for (const std::string* text :
       {&none.inningLine, &none.playLine, &none.pitchLine, &none.pitchSequenceLine})
    EXPECT_EQ(*text, "");
  EXPECT_EQ(none.focusHalfInning, kNone);
}

}  // namespace
}  // namespace nubara
