// The main window on the example game of the project.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QStringList>

#include "io/file_io.h"
#include "left_aligned_button.h"
#include "score_view_dlg.h"
#include "stats_dlg.h"
#include "test_support.h"
#include "ui_text.h"
#include "view/count_display.h"

namespace nubara::testing {
namespace {

// Indexed by half-inning, top halves at even places and bottom halves at odd ones: place 2 is the
// top of the 2nd (1021), place 17 the bottom of the 9th (1037).
constexpr int kHalfInningButtons[18] = {1019, 1029, 1021, 1030, 1022, 1031, 1023, 1032, 1024,
                                        1033, 1025, 1034, 1026, 1035, 1027, 1036, 1028, 1037};

const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";

// Ends each row with a newline, so the text of two windows can be joined and compared with the
// tool's stats output.
QString windowLines(const CStatsDlg* window) {
  QString all;
  for (int i = 0; i < window->list()->count(); ++i) all += window->list()->item(i)->text() + '\n';
  return all;
}

// The four texts as the report tool prints them for one play.
QString shownPlay(CScoreViewDlg& window) {
  // Same columns as a row of playsOutput, without its newline, because the printed text is split
  // at newlines before the comparison.
  return QString::number(window.curPlay()) + '\t' + text(&window, 1039) + '\t' +
         text(&window, 1066) + '\t' + text(&window, 1041) + '\t' + text(&window, 1100);
}

// Opens the example game through button 1, with the file answer queued before the click that needs
// it. The members' order matters: window is built from dialogs, so dialogs must be declared first
// to be built before it and destroyed after it.
class ExampleGameTest : public ::testing::Test {
 protected:
  ExampleGameTest() : window(dialogs) {
    window.show();
    dialogs.openAnswers.push_back({kExample});
    button(&window, 1)->click();
  }

  ScriptedDialogs dialogs;
  TempFolder folder;
  CScoreViewDlg window;
};

TEST_F(ExampleGameTest, ShowsTheLineScoreTeamsAndGameTime) {
  ASSERT_NE(window.game(), nullptr);
  // The places alternate between the teams, and each side adds up to its total checked below:
  // 0+0+1+2+0+1+1+1+0 = 6 for the top halves, 1+0+0+1+0+1+0+0+1 = 4 for the bottom ones.
  const char* captions[18] = {"0", "1", "0", "0", "1", "0", "2", "1", "0",
                              "0", "1", "1", "1", "0", "1", "0", "0", "1"};
  for (int h = 0; h < 18; ++h) {
    EXPECT_EQ(text(&window, kHalfInningButtons[h]), QString::fromUtf8(captions[h])) << h;
  }
  EXPECT_EQ(text(&window, 1020), QStringLiteral("6"));
  EXPECT_EQ(text(&window, 1038), QStringLiteral("4"));
  EXPECT_EQ(text(&window, 1067), QStringLiteral("湊川ｼｰｶﾞﾙｽﾞ"));
  EXPECT_EQ(text(&window, 1068), QStringLiteral("白樺台ハヤブサ"));
  EXPECT_EQ(text(&window, 1105), QStringLiteral("2026年05月16日(Sat)13時00分"));
}

TEST_F(ExampleGameTest, ShowsTheFirstPlaysAsTheyWereScored) {
  // Leadoff: 早瀬 grounds out 6-3 on a 1-2 count.
  EXPECT_EQ(text(&window, 1039), QStringLiteral("1回表 湊川ｼｰｶﾞﾙｽﾞ"));
  EXPECT_EQ(text(&window, 1066), QStringLiteral("1番 早瀬航太 アウト(6) (6-3)"));
  EXPECT_EQ(text(&window, 1041), QStringLiteral("投数 氷室篤 4"));
  EXPECT_EQ(text(&window, 1100), QStringLiteral("(S/B) : BSFX"));
  // Two strikes light lamps 0 and 1, one ball lights lamp 3. Lamp 6 is the out this very play
  // makes, so the lamps show the state after it.
  const int lit[9] = {Bitmap::StrikeOn, Bitmap::StrikeOn, Bitmap::LampOff,
                      Bitmap::BallOn,   Bitmap::LampOff,  Bitmap::LampOff,
                      Bitmap::OutOn,    Bitmap::LampOff,  Bitmap::LampOff};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(bitmapOf(&window, kLampControls[i]), lit[i]) << i;
  EXPECT_EQ(bitmapOf(&window, 1054), Bitmap::DiamondEmpty);

  // Third entry: 瀬戸口 steals second; a running play has no pitch sequence.
  button(&window, 1052)->click();
  button(&window, 1052)->click();
  EXPECT_EQ(text(&window, 1066), QStringLiteral("1塁 瀬戸口颯 2塁盗塁"));
  EXPECT_EQ(text(&window, 1041), QStringLiteral("投数 氷室篤 10"));
  EXPECT_EQ(text(&window, 1100), QString());
  EXPECT_EQ(bitmapOf(&window, 1054), Bitmap::DiamondSecond);

  // The bottom of the ninth starts with its first play; Prev Play steps back
  // into the top half.
  button(&window, 1037)->click();
  EXPECT_EQ(text(&window, 1039), QStringLiteral("9回裏 白樺台ハヤブサ"));
  // Kept instead of a fixed number, since what counts is that the entry just before it belongs to
  // the top half.
  const int bottomNinth = window.curPlay();
  button(&window, 1055)->click();
  EXPECT_EQ(window.curPlay(), bottomNinth - 1);
  EXPECT_EQ(text(&window, 1039), QStringLiteral("9回表 湊川ｼｰｶﾞﾙｽﾞ"));
}

TEST_F(ExampleGameTest, NextPlayWalksTheGameAsTheReportToolPrintsIt) {
  // The output ends in a newline, which would leave an empty last part and make the size one more
  // than playCount. No real row is dropped, as each has its index and tabs.
  const QStringList printed =
      QString::fromStdString(reportOutput({"plays", kExample})).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(printed.size(), window.game()->playCount());
  // Next Play stops at the entry before the pending last one.
  for (int i = 0; i < window.game()->playCount() - 1; ++i) {
    EXPECT_EQ(window.curPlay(), i);
    EXPECT_EQ(shownPlay(window), printed[i]);
    button(&window, 1052)->click();
  }
  // The loop's last click came at this entry and moved nothing: with 92 plays, i ends at 90 and
  // curPlay stays 90.
  EXPECT_EQ(window.curPlay(), window.game()->playCount() - 2);
}

TEST_F(ExampleGameTest, EveryPlayLineAndTheGameTimeShowWholeInTheWindowsFont) {
  // static_cast checks nothing at run time, so these two controls must really be
  // LeftAlignedButtons.
  auto* playLine = static_cast<LeftAlignedButton*>(button(&window, 1066));
  auto* gameTime = static_cast<LeftAlignedButton*>(button(&window, 1105));
  EXPECT_FALSE(gameTime->isCaptionCut()) << gameTime->text().toStdString();
  QString widest;
  for (int i = 0; i < window.game()->playCount() - 1; ++i) {
    EXPECT_FALSE(playLine->isCaptionCut()) << playLine->text().toStdString();
    if (playLine->fontMetrics().horizontalAdvance(playLine->text()) >
        playLine->fontMetrics().horizontalAdvance(widest))
      widest = playLine->text();
    button(&window, 1052)->click();
  }
  // The longest lines carry runs batted in and a fielding text at their end.
  EXPECT_TRUE(widest.contains(QStringLiteral("打点")) && widest.endsWith(QLatin1Char(')')))
      << widest.toStdString();
}

TEST_F(ExampleGameTest, StatisticsSaveAndExportMatchTheReportTool) {
  // fromStdString decodes UTF-8, so the tool's text output must be UTF-8 here; the two files below
  // are compared byte for byte instead.
  EXPECT_EQ(windowLines(window.statsBef()) + windowLines(window.statsAft()),
            QString::fromStdString(reportOutput({"stats", kExample})));
  dialogs.saveAnswers.push_back(folder.path("saved.txt"));
  button(&window, 1074)->click();
  dialogs.exportAnswers.push_back(folder.path("game.csv"));
  button(&window, 1002)->click();
  EXPECT_TRUE(dialogs.failures.empty());
  EXPECT_TRUE(sameBytes(folder.read("saved.txt"), reportOutput({"save", kExample})));
  EXPECT_TRUE(sameBytes(folder.read("game.csv"), reportOutput({"csv", kExample})));
}

TEST_F(ExampleGameTest, ThePartsOpenAsTheWholeGame) {
  const std::string parts[] = {"1.txt", "2.txt", "10.txt"};
  // Copied to the scratch folder because opening the parts writes GameScore.txt beside them.
  for (const std::string& part : parts) {
    std::string bytes;
    ASSERT_TRUE(readFile(NUBARA_EXAMPLES_DIR "/" + part, bytes).ok());
    folder.write(part, bytes);
  }
  // The order given here must not matter: the join has to go by number, as sorting the names as
  // text would put 10.txt before 2.txt.
  window.OpenGameFiles({folder.path("10.txt"), folder.path("2.txt"), folder.path("1.txt")});
  std::string whole;
  ASSERT_TRUE(readFile(kExample, whole).ok());
  EXPECT_TRUE(sameBytes(folder.read("GameScore.txt"), whole));
  EXPECT_EQ(text(&window, 1020), QStringLiteral("6"));
  EXPECT_EQ(window.game()->playCount(), 92);
}

}  // namespace
}  // namespace nubara::testing
