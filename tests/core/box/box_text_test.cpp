// The texts of the box score: innings pitched as scorers write them and the
// two-character result of each plate appearance.

#include "box/box_text.h"

#include <gtest/gtest.h>

#include "box/plate_texts.h"
#include "model/codes.h"
#include "text/cp932.h"

namespace nubara::box {
namespace {

TEST(BoxTextTest, InningsPitched) {
  struct Case {
    int32_t outs;
    bool facedAfterLastOut;
    const char* text;
  } const cases[] = {{16, false, "5 1/3"}, {0, false, "0/3"}, {2, false, "2/3"},
                     {3, false, "1"},      {18, true, "6+"},  {27, false, "9"}};
  for (const Case& c : cases) {
    PitcherLine line;
    line.outs = c.outs;
    line.facedBattersAfterLastOut = c.facedAfterLastOut;
    EXPECT_EQ(inningsText(line), c.text) << c.outs;
  }
}

TEST(BoxTextTest, PlateResults) {
  using R = PlayResult;
  struct Case {
    int32_t result;
    int32_t fielder;
    const char* fielding;
    const char* text;
  } const cases[] = {
      {R::Single, 7, "7", "左安"},
      {R::Double, 8, "8", "中２"},
      {R::Triple, 9, "9", "右３"},
      {R::HomeRun, 0, "", "本塁"},
      {R::HomeRun, 7, "7", "左本"},
      {R::Out, 6, "63", "遊ゴ"},
      {R::Out, 8, "8", "中飛"},
      {R::Out, 3, "3", "一飛"},
      {R::Out, 8, "82", "中飛"},
      {R::Sacrifice, 9, "9", "右犠"},
      {R::Sacrifice, 1, "13", "投犠"},
      {R::Strikeout, 2, "", "三振"},
      {R::Walk, 0, "", "四球"},
      {R::HitByPitch, 0, "", "死球"},
      {R::ReachedOnError, 6, "6*", "遊失"},
      {R::DoublePlay, 6, "643", "遊併"},
      {R::FieldersChoice, 5, "5", "野選"},
      {R::DroppedThirdStrike, 2, "", "振逃"},
  };
  for (const Case& c : cases) {
    PlayRecord play;
    play.kind = PlayKind::Batting;
    play.result = c.result;
    play.fielder = c.fielder;
    play.fieldingText.assign(c.fielding);
    EXPECT_EQ(cp932ToUtf8(plateText(play)), c.text) << c.result << " " << c.fielding;
  }
}

}  // namespace
}  // namespace nubara::box
