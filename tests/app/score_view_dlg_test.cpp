#include "score_view_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <filesystem>

#include "about_dlg.h"
#include "dialog_units.h"
#include "elided_button.h"
#include "left_aligned_button.h"
#include "review/game_review.h"
#include "session/load_selection.h"
#include "stats/replay.h"
#include "stats/stats_lines.h"
#include "stats_dlg.h"
#include "test_support.h"
#include "text/shown_text.h"
#include "time_picker.h"
#include "ui_text.h"
#include "view/count_display.h"
#include "view/line_score.h"

namespace nubara::testing {
namespace {

// A table is needed because the ids are not in one run: 1020, between the first and second inning,
// is the first team's run total. The second team's total, 1038, follows its nine innings.
constexpr int kTopHalfButtons[9] = {1019, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028};
constexpr int kBottomHalfButtons[9] = {1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037};

// Half-innings count from 0 to 17, even for the top and odd for the bottom. For example 5 is odd
// and 5 / 2 is 2, which gives 1031, the bottom of the 3rd. A number outside that range would read
// past the tables.
int halfInningButton(int halfInning) {
  return halfInning % 2 == 0 ? kTopHalfButtons[halfInning / 2] : kBottomHalfButtons[halfInning / 2];
}

// Copies the rows in list order, so that a whole window can be compared in one EXPECT_EQ.
std::vector<QString> lines(const CStatsDlg* window) {
  std::vector<QString> result;
  for (int i = 0; i < window->list()->count(); ++i)
    result.push_back(window->list()->item(i)->text());
  return result;
}

// Built with the program's own statisticsLines(), so a match proves that the window shows those
// lines, not that the figures are right. The lines written out by hand in the statistics test
// cover the figures.
std::vector<QString> expectedLines(const TeamRecord& team) {
  std::vector<QString> result;
  for (const std::string& line : statisticsLines(team)) result.push_back(fromCp932(line));
  return result;
}

// The window is shown in the constructor because isVisible() on a child is false as long as its
// window is hidden.
class ScoreViewDlgTest : public ::testing::Test {
 protected:
  ScoreViewDlgTest() : window(dialogs) {
    window.move(40, 30);
    window.show();
  }

  // Loads `names` from the scratch folder through the LOAD GAME button.
  void loadThroughButton(const std::vector<std::string>& names) {
    // The answer must be queued before the click, since the load asks for its files while the
    // click is running. With no answer queued the dialog counts as cancelled.
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(folder.path(name));
    dialogs.openAnswers.push_back(paths);
    button(&window, 1)->click();
  }

  // A failed ASSERT here returns from this helper alone; the calling test carries on and fails at
  // its own checks.
  void loadSmallGame() {
    folder.write("small.txt", gameFile(smallGame()));
    loadThroughButton({"small.txt"});
    ASSERT_NE(window.game(), nullptr);
  }

  // The window works on this object while it lives, so it is declared before the window: members
  // are built in this order and destroyed in reverse.
  ScriptedDialogs dialogs;
  TempFolder folder;
  CScoreViewDlg window;
};

TEST_F(ScoreViewDlgTest, StartsWithoutAGameShowingTheResourceCaptions) {
  struct Case {
    int id;
    const char* caption;
  };
  const Case cases[] = {
      {1, "LOAD GAME"},
      {2, "終了"},
      {1002, "Export"},
      {1074, "修正保存"},
      {1103, "印刷"},
      {1018, "合計"},
      {1067, "先攻"},
      {1068, "後攻"},
      {1020, "0"},
      {1038, "0"},
      {1107, "日時セット"},
      {1052, "Next Play"},
      {1055, "Prev Play"},
      {1100, "(S/B) : "},
      {1039, "1回表　先攻チーム名"},
      {1066, "1番　選手名　結果"},
      {1041, "投球数　投手　結果"},
      {1006, "1"},
      {1016, "9"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(&window, c.id), QString::fromUtf8(c.caption)) << c.id;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Nubara"));
  EXPECT_TRUE(button(&window, 1)->isDefault());
  // The game time button and the button that sets it have nothing to act on without a game, so
  // both are hidden rather than disabled.
  EXPECT_FALSE(button(&window, 1105)->isVisible());
  EXPECT_FALSE(button(&window, 1107)->isVisible());
  // Before a load these captions are empty; a loaded game writes a single space for a half-inning
  // not reached, so the two states can be told apart.
  for (int h = 0; h < 18; ++h) EXPECT_EQ(text(&window, halfInningButton(h)), QString()) << h;
  for (int lamp : kLampControls) EXPECT_EQ(bitmapOf(&window, lamp), Bitmap::LampOff) << lamp;
  EXPECT_EQ(bitmapOf(&window, 1054), Bitmap::DiamondEmpty);
  // -1 stands for no current play; the first play of a loaded game is 0.
  EXPECT_EQ(window.curPlay(), -1);
  EXPECT_EQ(window.statsBef(), nullptr);
  EXPECT_EQ(window.statsAft(), nullptr);
  EXPECT_TRUE(window.findChildren<CStatsDlg*>().isEmpty());
}

TEST_F(ScoreViewDlgTest, CommandsWithoutAGameAskNothingAndDoNothing) {
  // Save, export, next, previous and the first inning of each team. None of them may open a
  // dialog, which the count of questions asked would reveal.
  for (int id : {1074, 1002, 1052, 1055, 1019, 1029}) button(&window, id)->click();
  EXPECT_EQ(dialogs.asked, 0);
  EXPECT_EQ(window.curPlay(), -1);
  EXPECT_EQ(text(&window, 1066), QStringLiteral("1番　選手名　結果"));
  // A cancelled load changes nothing either.
  button(&window, 1)->click();
  // The load did ask, and nothing was queued, so this is the cancelled case.
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_EQ(window.game(), nullptr);
  EXPECT_FALSE(button(&window, 1105)->isVisible());
}

TEST_F(ScoreViewDlgTest, ControlsStandWhereTheLayoutPutsThemInDialogUnits) {
  // Measured from the window's own font, so the expected pixels follow whatever font the test
  // machine has.
  const DialogUnits units(window.font());
  struct Case {
    int id;
    int x, y, width, height;
  };
  const Case cases[] = {
      {1, 7, 108, 50, 14},     {2, 323, 108, 50, 14},    {1002, 165, 108, 50, 14},
      {1074, 86, 108, 50, 14}, {1103, 244, 108, 50, 14}, {1067, 7, 35, 58, 16},
      {1068, 7, 55, 58, 16},   {1019, 68, 35, 13, 15},   {1028, 188, 35, 13, 15},
      {1029, 68, 55, 13, 15},  {1037, 188, 55, 13, 15},  {1020, 214, 35, 22, 15},
      {1038, 214, 55, 22, 15}, {1052, 257, 6, 39, 17},   {1055, 257, 28, 39, 17},
      {1100, 295, 47, 67, 8},  {1039, 252, 59, 136, 11}, {1041, 252, 93, 123, 11},
      {1006, 70, 23, 8, 8},    {1016, 190, 23, 8, 8},    {1018, 218, 23, 15, 8},
  };
  for (const Case& c : cases) {
    QWidget* control = window.findChild<QWidget*>(controlName(c.id));
    // Ends the test at the missing control, as the next line would use the null pointer.
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(control->geometry(), units.rect(c.x, c.y, c.width, c.height)) << c.id;
  }
  // The game time and play line buttons keep their places and heights; the
  // first is at least as wide as given, the second reaches 7 units short of
  // the window's right edge, as LOAD GAME stands 7 units from the left.
  const QRect gameTime = button(&window, 1105)->geometry();
  EXPECT_EQ(gameTime.topLeft(), QPoint(units.x(42), units.y(7)));
  EXPECT_EQ(gameTime.height(), units.y(14));
  // The width has a lower bound here and an upper one below: the button may grow for its text but
  // must stop short of Next Play.
  EXPECT_GE(gameTime.width(), units.x(100));
  EXPECT_LT(gameTime.right(), button(&window, 1052)->x());
  EXPECT_EQ(button(&window, 1066)->geometry(),
            QRect(units.x(250), units.y(73), units.x(415) - units.x(250), units.y(14)));
  // Pictures keep their bitmaps' sizes at their places.
  struct Picture {
    int id;
    int x, y;
    QSize size;
  };
  const Picture pictures[] = {{1042, 321, 17, {10, 10}},
                              {1044, 337, 17, {10, 10}},
                              {1047, 337, 27, {10, 10}},
                              {1048, 321, 37, {10, 10}},
                              {1054, 367, 13, {62, 62}}};
  for (const Picture& p : pictures) {
    EXPECT_EQ(label(&window, p.id)->geometry(), QRect(QPoint(units.x(p.x), units.y(p.y)), p.size))
        << p.id;
  }
  // The client area measures 422 by 133 units, which is where the 415 above comes from: 422 less
  // the margin of 7.
  EXPECT_EQ(window.size(), units.size(422, 133));
}

TEST_F(ScoreViewDlgTest, ALoadShowsTheLineScoreTeamsTimeAndFirstPlay) {
  loadSmallGame();
  // In half-inning order, so the two teams alternate: the first team's innings read 0 and 0x, the
  // second team's 1 and X. From index 4 on the innings were not reached and hold a space.
  const char* captions[18] = {"0", "1", "0x", "X", " ", " ", " ", " ", " ",
                              " ", " ", " ",  " ", " ", " ", " ", " ", " "};
  for (int h = 0; h < 18; ++h) {
    EXPECT_EQ(text(&window, halfInningButton(h)), QString::fromUtf8(captions[h])) << h;
  }
  EXPECT_EQ(text(&window, 1020), QStringLiteral("0"));
  EXPECT_EQ(text(&window, 1038), QStringLiteral("1"));
  EXPECT_EQ(text(&window, 1067), QStringLiteral("ﾌｪﾆｯｸｽ"));
  EXPECT_EQ(text(&window, 1068), QStringLiteral("白鷺"));
  EXPECT_TRUE(button(&window, 1105)->isVisible());
  EXPECT_EQ(text(&window, 1105), QStringLiteral("2026年05月04日(Mon)13時05分"));
  EXPECT_EQ(window.curPlay(), 0);
  EXPECT_EQ(text(&window, 1039), QStringLiteral("1回表 ﾌｪﾆｯｸｽ"));
  EXPECT_EQ(text(&window, 1066), QStringLiteral("1番 佐藤 ヒット(7) (7)"));
  // The number is the pitcher's count so far, 4 after this play, which matches the four letters of
  // the pitch line checked next.
  EXPECT_EQ(text(&window, 1041), QStringLiteral("投数 田中 4"));
  // The first three letters make two strikes and a ball; the F does not light a third strike lamp.
  EXPECT_EQ(text(&window, 1100), QStringLiteral("(S/B) : SBSF"));
  // One ball, two strikes, no out, a runner on first.
  const int lit[9] = {Bitmap::StrikeOn, Bitmap::StrikeOn, Bitmap::LampOff,
                      Bitmap::BallOn,   Bitmap::LampOff,  Bitmap::LampOff,
                      Bitmap::LampOff,  Bitmap::LampOff,  Bitmap::LampOff};
  // The lamp controls are in three groups of three: strikes at 0 to 2, balls at 3 to 5, outs at 6
  // to 8.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(bitmapOf(&window, kLampControls[i]), lit[i]) << i;
  EXPECT_EQ(bitmapOf(&window, 1054), Bitmap::DiamondFirst);
  // The current half-inning's button holds the focus.
  EXPECT_EQ(window.focusWidget(), button(&window, 1019));
}

// The steps form one walk through the game: each starts at the play the step before it left, so
// they can't be reordered or removed singly.
TEST_F(ScoreViewDlgTest, PlaysMoveByNextPrevAndTheHalfInningButtons) {
  loadSmallGame();
  enum Action { Next, Prev, Jump };
  struct Step {
    Action action;
    int halfInning;  // for Jump
    int expectedPlay;
    const char* playLine;
  };
  // The small game's half-innings by play: 0 0 0 1 1 2, then the pending entry.
  const Step steps[] = {
      {Prev, 0, 0, "1番 佐藤 ヒット(7) (7)"},  // nothing before the first play
      {Next, 0, 1, "2番 鈴木 三振"},
      {Next, 0, 2, "3番 山田 アウト(6) (6-3)"},
      {Next, 0, 3, "1番 田中 本塁打(8) 打点1  (8)"},
      {Next, 0, 4, "2番 高橋 三振"},
      {Next, 0, 5, "1番 佐藤 四球"},  // end of a bottom half: on to the next half-inning
      {Next, 0, 5, "1番 佐藤 四球"},  // the pending entry is never reached
      {Prev, 0, 4, "2番 高橋 三振"},
      {Jump, 1, 3, "1番 田中 本塁打(8) 打点1  (8)"},
      {Jump, 0, 0, "1番 佐藤 ヒット(7) (7)"},
      {Jump, 5, 0, "1番 佐藤 ヒット(7) (7)"},  // no play in the bottom of the 3rd
      {Jump, 2, 5, "1番 佐藤 四球"},
  };
  for (const Step& step : steps) {
    switch (step.action) {
      case Next:
        button(&window, 1052)->click();
        break;
      case Prev:
        button(&window, 1055)->click();
        break;
      case Jump:
        // A jump goes to the first play of its half-inning. Plays 0 to 2 belong to half-inning 0,
        // so jumping to 1 gives play 3 and jumping to 2 gives play 5. Half-inning 5 has no play,
        // and the current one stays.
        button(&window, halfInningButton(step.halfInning))->click();
        break;
    }
    // The play line serves as the label, as the action and number alone would not tell repeated
    // steps apart.
    EXPECT_EQ(window.curPlay(), step.expectedPlay) << step.playLine;
    EXPECT_EQ(text(&window, 1066), QString::fromUtf8(step.playLine));
  }
  // The walk with runners on first and third, three balls, one out.
  EXPECT_EQ(text(&window, 1039), QStringLiteral("2回表 ﾌｪﾆｯｸｽ"));
  // Four balls were thrown, yet three ball lamps are lit below, since that group has no fourth.
  EXPECT_EQ(text(&window, 1100), QStringLiteral("(S/B) : BBBB"));
  // The count runs on through the game: 田中 threw 4 to the first batter and stands at 12 after this
  // walk, with the bottom of the 1st not counted to him.
  EXPECT_EQ(text(&window, 1041), QStringLiteral("投数 田中 12"));
  const int lit[9] = {Bitmap::LampOff, Bitmap::LampOff, Bitmap::LampOff,
                      Bitmap::BallOn,  Bitmap::BallOn,  Bitmap::BallOn,
                      Bitmap::OutOn,   Bitmap::LampOff, Bitmap::LampOff};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(bitmapOf(&window, kLampControls[i]), lit[i]) << i;
  EXPECT_EQ(bitmapOf(&window, 1054), Bitmap::DiamondFirstThird);
  // Bottom of the 1st: the pitch line names the first team's pitcher.
  button(&window, 1029)->click();
  EXPECT_EQ(window.focusWidget(), button(&window, 1029));
  EXPECT_EQ(text(&window, 1041), QStringLiteral("投数 山田 2"));
  // The heading names the team at bat while the pitch line names the other team's pitcher, so the
  // two lines change sides together.
  EXPECT_EQ(text(&window, 1039), QStringLiteral("1回裏 白鷺"));
}

TEST_F(ScoreViewDlgTest, StatisticsWindowsShowBothTeamsBelowTheMainWindow) {
  loadSmallGame();
  CStatsDlg* bef = window.statsBef();
  CStatsDlg* aft = window.statsAft();
  ASSERT_NE(bef, nullptr);
  ASSERT_NE(aft, nullptr);
  // They are children of the main window for ownership, as findChildren finds them, and still
  // separate windows on the screen.
  EXPECT_TRUE(bef->isWindow());
  EXPECT_TRUE(bef->isVisible());
  EXPECT_TRUE(aft->isVisible());
  EXPECT_EQ(bef->windowTitle(), QStringLiteral("成績"));

  // The expected figures come from a fresh copy of the game. replayStatistics() fills the teams'
  // figures in the record it is given, so the window's own record is neither read nor changed.
  GameRecord replayed = smallGame();
  replayStatistics(replayed);
  EXPECT_EQ(lines(bef), expectedLines(replayed.teamBef));
  EXPECT_EQ(lines(aft), expectedLines(replayed.teamAft));
  // A few lines checked by hand: 佐藤 singled and walked; 田中 homered.
  const std::vector<QString> befLines = lines(bef);
  // Guards the fixed indexes below, which would otherwise read past the end of a short list.
  ASSERT_GE(befLines.size(), 7u);
  EXPECT_EQ(befLines[0], QStringLiteral("ﾌｪﾆｯｸｽ"));
  EXPECT_EQ(befLines[1], QStringLiteral("打撃成績"));
  // Three rows stand before the first member's. 佐藤 is member 1 of the first team and so in row 4;
  // 田中 is member 0 of the second and so in row 3.
  EXPECT_EQ(befLines[4], QStringLiteral("佐藤\t1,\t8,\t1\t1\t0\t0\t0\t1\t0\t0\t0\t0"));
  EXPECT_EQ(lines(aft)[3], QStringLiteral("田中\t1,\t1,\t1\t1\t1\t0\t0\t0\t0\t1\t0\t0"));
  EXPECT_FALSE(bef->list()->item(0)->flags() & Qt::ItemIsSelectable);
  EXPECT_EQ(bef->list()->selectionMode(), QAbstractItemView::NoSelection);

  // Placed 150 dialog units below the main window's client origin, the
  // second 50 pixels to the right of the first, both of the template's size.
  const DialogUnits units(window.font());
  EXPECT_EQ(bef->pos(), window.mapToGlobal(QPoint(0, units.y(150))));
  EXPECT_EQ(aft->pos(), bef->pos() + QPoint(50, 0));
  // The list inside leaves a margin of 7 units on all four sides: 7 + 409 + 7 is 423 and 7 + 217 +
  // 7 is 231.
  EXPECT_EQ(bef->size(), units.size(423, 231));
  EXPECT_EQ(aft->size(), bef->size());
  EXPECT_EQ(bef->list()->geometry(), units.rect(7, 7, 409, 217));
  // Frame and client area each stand alike: the second window is as high as the first.
  EXPECT_EQ(aft->frameGeometry(), bef->frameGeometry().translated(50, 0));
  EXPECT_EQ(aft->geometry(), bef->geometry().translated(50, 0));
}

// The screen the test platform puts right of the large one.
constexpr QPoint kSmallScreen(1600, 0);

// Joins the buttons into one rectangle in screen coordinates, which can then be compared with the
// frames of other windows. Gaps between the buttons count as covered.
QRect commandButtons(QWidget& window) {
  // Starts as a null rectangle; uniting that with another gives the other unchanged, so the
  // screen's origin does not get drawn in.
  QRect buttons;
  for (int id : {1, 1074, 1002, 1103, 2}) {
    const QPushButton* found = button(&window, id);
    buttons |= QRect(found->mapToGlobal(QPoint(0, 0)), found->size());
  }
  // and the box score's button at the row's end
  const auto* box = window.findChild<QPushButton*>(QStringLiteral("officialBox"));
  // findChild gives null if the window has no such button, and the rectangle then covers the five
  // numbered ones.
  if (box) buttons |= QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
  return buttons;
}

// On a screen too small for the template places, both statistics windows
// stay within it and off the main window's buttons, and every refresh
// (load, correction, undo) puts them at the same place.
TEST_F(ScoreViewDlgTest, OnASmallScreenTheStatisticsWindowsStayOnItAndOffTheButtons) {
  window.move(kSmallScreen + QPoint(20, 20));
  // Lets the move take effect, so that screen() below reports the small screen and not the one the
  // window started on.
  QCoreApplication::processEvents();
  const QRect screen = window.screen()->availableGeometry();
  // The room computed below depends on this set-up, so the test stops if the platform offers
  // another screen.
  ASSERT_EQ(screen, QRect(kSmallScreen, QSize(800, 600)));
  // Taken once, as the main window stays put for the rest of the test.
  const QRect buttons = commandButtons(window);
  const DialogUnits units(window.font());

  // Frames from the first check, empty until then; later checks must find exactly the same ones.
  std::vector<QRect> first;
  // Run after each kind of refresh. The windows are fetched anew each time because a refresh may
  // replace them, and a pointer kept from before could be dangling.
  const auto check = [&](const char* after) {
    std::vector<QRect> frames;
    for (CStatsDlg* stats : {window.statsBef(), window.statsAft()}) {
      ASSERT_NE(stats, nullptr) << after;
      const QRect frame = stats->frameGeometry();
      // Uses the frame, not the client area, so the title bar and borders have to fit on the
      // screen as well.
      EXPECT_TRUE(screen.contains(frame)) << after;
      EXPECT_FALSE(frame.intersects(buttons)) << after;
      EXPECT_FALSE(frame.intersects(window.frameGeometry())) << after << ": room under it";
      // Shortened, the list keeps its margin to the window's bottom edge and
      // shows some lines.
      EXPECT_EQ(stats->height() - stats->list()->geometry().bottom(),
                units.size(423, 231).height() - units.rect(7, 7, 409, 217).bottom())
          << after;
      // Keeping within the screen could be met by a list squeezed to nothing; this asks for more
      // than five text lines of height.
      EXPECT_GT(stats->list()->height(), 5 * stats->fontMetrics().height()) << after;
      frames.push_back(frame);
    }
    EXPECT_LT(frames[0].x(), frames[1].x()) << after << ": the second stays right of the first";
    // On the first call the comparison below is with itself and holds trivially; it counts from
    // the second call on.
    if (first.empty()) first = frames;
    EXPECT_EQ(frames, first) << after;
  };

  loadSmallGame();
  check("load");
  // Queued before the click that opens the dialog. The function stands in for the user: it presses
  // the button that accepts, and hands the dialog's result back to the window.
  dialogs.modalAnswers.push_back([](QDialog& dialog) {
    button(&dialog, 1)->click();  // 修正 with the play's own values
    return dialog.result();
  });
  button(&window, 1066)->click();
  // The answer was taken, so the correction dialog really opened; otherwise the next check would
  // look at the state left by the load.
  ASSERT_TRUE(dialogs.modalAnswers.empty());
  check("correction");
  window.OnUndo();
  check("undo");
}

TEST_F(ScoreViewDlgTest, TheStatisticsListFollowsTheWindowsSize) {
  loadSmallGame();
  const DialogUnits units(window.font());
  for (CStatsDlg* stats : {window.statsBef(), window.statsAft()}) {
    const QRect initial = units.rect(7, 7, 409, 217);
    // Size changes relative to the template: larger, smaller, and back to the start, which shows
    // that nothing adds up over several resizes.
    for (const QSize& grown : {QSize(120, 200), QSize(-60, -40), QSize(0, 0)}) {
      stats->resize(units.size(423, 231) + grown);
      QCoreApplication::processEvents();
      // The top left corner stays and the list takes on the whole change, so the margins remain as
      // they were. Growing the window by 120 by 200 grows the list by exactly that.
      EXPECT_EQ(stats->list()->geometry(), QRect(initial.topLeft(), initial.size() + grown))
          << grown.width() << "x" << grown.height();
    }
  }
}

TEST_F(ScoreViewDlgTest, EveryLoadReplacesBothStatisticsWindows) {
  loadSmallGame();
  // A QPointer turns null when its object is deleted, which is how the test can tell a new window
  // from the old one filled again.
  QPointer<CStatsDlg> oldBef = window.statsBef();
  QPointer<CStatsDlg> oldAft = window.statsAft();
  oldAft->hide();  // closed by the user: the next refresh brings a new one
  // Moves off the first play, or the check for play 0 at the end would pass without a restart.
  button(&window, 1052)->click();
  loadThroughButton({"small.txt"});
  EXPECT_TRUE(oldBef.isNull());
  EXPECT_TRUE(oldAft.isNull());
  // Exactly two: the replaced windows must be gone, not merely hidden.
  EXPECT_EQ(window.findChildren<CStatsDlg*>().size(), 2);
  EXPECT_TRUE(window.statsAft()->isVisible());
  EXPECT_EQ(window.curPlay(), 0);  // a load starts again at the first play
}

TEST_F(ScoreViewDlgTest, AFileThatCannotBeReadKeepsTheGameAndSaysWhy) {
  loadSmallGame();
  // Comparing this pointer later shows that the very same record is kept, not an equal one read
  // again.
  const GameRecord* shown = window.game();
  // Play 1 is current when the load fails, so a reset to the first play would be noticed.
  button(&window, 1052)->click();
  loadThroughButton({"missing.txt"});
  ASSERT_EQ(dialogs.failures.size(), 1u);
  EXPECT_TRUE(dialogs.failures[0].detail.contains(fromPath(folder.path("missing.txt"))))
      << dialogs.failures[0].detail.toStdString();
  EXPECT_EQ(dialogs.failures[0].detail,
            QStringLiteral("「%1」を開けません：ファイルまたはフォルダーがありません。")
                .arg(fromPath(folder.path("missing.txt"))));
  EXPECT_EQ(window.game(), shown);
  EXPECT_EQ(window.curPlay(), 1);
  EXPECT_EQ(text(&window, 1067), QStringLiteral("ﾌｪﾆｯｸｽ"));
}

// Three kinds of file without a game: a binary, an empty file, and text in which no line starts
// with a keyword.
TEST_F(ScoreViewDlgTest, AFileThatHoldsNoGameKeepsTheGameAndSaysWhichAndWhy) {
  loadSmallGame();
  const GameRecord* shown = window.game();
  std::filesystem::copy_file("/bin/ls", folder.path("ls.txt"));
  folder.write("empty.txt", "");
  folder.write("words.txt", "Score\nno keyword on this line\n");
  for (const char* name : {"ls.txt", "empty.txt", "words.txt"}) {
    // Cleared so that the count of one below belongs to this file alone.
    dialogs.failures.clear();
    loadThroughButton({name});
    ASSERT_EQ(dialogs.failures.size(), 1u) << name;
    EXPECT_EQ(dialogs.failures[0].what, QStringLiteral("ゲームファイルを読み込めませんでした。"));
    EXPECT_EQ(dialogs.failures[0].detail,
              QStringLiteral("「%1」を読み込めません：ゲームファイルではありません"
                             "（チーム、メンバー、プレーのどれも見つかりません）。")
                  .arg(fromPath(folder.path(name))));
    EXPECT_TRUE(dialogs.failures[0].detail.contains(fromPath(folder.path(name))));
    EXPECT_EQ(window.game(), shown) << name;
    EXPECT_EQ(text(&window, 1067), QStringLiteral("ﾌｪﾆｯｸｽ")) << name;
    EXPECT_EQ(text(&window, 1105), QStringLiteral("2026年05月04日(Mon)13時05分")) << name;
  }
}

TEST_F(ScoreViewDlgTest, LinesTheReaderSkippedAreToldInOnePlace) {
  auto* notes = window.findChild<QPushButton*>(QStringLiteral("loadNotes"));
  ASSERT_NE(notes, nullptr);
  EXPECT_FALSE(notes->isVisible());

  const std::string fixture = NUBARA_TEST_DATA_DIR "/skipped_lines.txt";
  // Goes straight to the loading step, past the file dialog, so no answer needs to be queued.
  window.OpenGameFiles({fixture});
  ASSERT_NE(window.game(), nullptr);
  EXPECT_TRUE(notes->isVisible());
  // The reader's four lines and what the review finds in the game they leave.
  const Findings findings = reviewGame(*window.game());
  const int errors = errorCount(findings);
  // Without an error the check that errors come first would have nothing to look at.
  ASSERT_GT(errors, 0);
  EXPECT_EQ(notes->text(), QStringLiteral("注意 %1 件").arg(4 + findings.size()));
  EXPECT_TRUE(dialogs.failures.empty());  // nothing pops up by itself
  notes->click();
  EXPECT_TRUE(dialogs.failures.empty());
  auto* list = window.findChild<QListWidget*>(QStringLiteral("notesList"));
  ASSERT_NE(list, nullptr);
  // The indexes below rely on this length: errors from 0, the reader's four lines from errors,
  // warnings from errors + 4 to the end.
  ASSERT_EQ(list->count(), static_cast<int>(4 + findings.size()));
  // Errors first, then the reader's lines, then warnings.
  for (int i = 0; i < errors; ++i)
    EXPECT_TRUE(list->item(i)->text().startsWith(QStringLiteral("誤り "))) << i;
  const QString reader[] = {
      QStringLiteral(
          "読込 5 行目: MEM 行の項目が足りないので、選手を読まずにその行の番を飛ばしました"),
      QStringLiteral("読込 6 行目: 既知のキーワードで始まらない行なので読み飛ばしました"),
      QStringLiteral(
          "読込 12 行目: PLY 行の項目が 20 に足りないので、ない項目は初期値のままにしました"),
      QStringLiteral(
          "読込 13 行目: PLY 行が NPL のプレー数より多いので、超えた行を読み飛ばしました")};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list->item(errors + i)->text(), reader[i]);
  for (int i = errors + 4; i < list->count(); ++i)
    EXPECT_TRUE(list->item(i)->text().startsWith(QStringLiteral("注意 "))) << i;
  auto* heading = list->parentWidget()->findChild<QLabel*>();
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(heading->text().contains(fromPath(fixture))) << heading->text().toStdString();

  // Many lines: the first ones, and how many more.
  std::string many = "TNA BEF Hawks\n";
  for (int i = 0; i < 25; ++i) many += "junk\n";
  window.OpenGameFiles({folder.write("many.txt", many)});
  EXPECT_EQ(notes->text(), QStringLiteral("注意 25 件"));
  ASSERT_EQ(list->count(), 11);
  const QString junk = QStringLiteral("既知のキーワードで始まらない行なので読み飛ばしました");
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("読込 2 行目: ") + junk);
  EXPECT_EQ(list->item(9)->text(), QStringLiteral("読込 11 行目: ") + junk);
  EXPECT_EQ(list->item(10)->text(), QStringLiteral("読込 ほか 15 行 (12～26 行目): ") + junk);

  // Thousands are written as the counted line writes them.
  for (int i = 25; i < 1500; ++i) many += "junk\n";
  window.OpenGameFiles({folder.write("many.txt", many)});
  EXPECT_EQ(notes->text(), QStringLiteral("注意 1,500 件"));
  EXPECT_EQ(list->item(10)->text(), QStringLiteral("読込 ほか 1,490 行 (12～1,501 行目): ") + junk);
  EXPECT_TRUE(heading->text().contains(QStringLiteral("読み込みの注意 1,500 行")))
      << heading->text().toStdString();

  // A refused file keeps the notes of the game on screen; a clean game clears them.
  window.OpenGameFiles({folder.write("empty.txt", "")});
  EXPECT_TRUE(notes->isVisible());
  window.OpenGameFiles({NUBARA_EXAMPLES_DIR "/game.txt"});
  EXPECT_FALSE(notes->isVisible());
  EXPECT_EQ(list->count(), 0);
}

// A file odd in every way the reader tells: each line of the list, whole or
// counted, is Japanese but for the file's own keywords and numbers.
TEST_F(ScoreViewDlgTest, TheLoadNotesAreJapaneseForEveryReason) {
  // Twenty items, the number a PLY line needs; the lines below add to it or leave it as it is.
  const std::string items20 = "1,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1,1,0,-1,-1";
  std::string bytes = "NMM 3\nMEM 1,a,0,0\nTNA BEF Hawks\nNMM 30\nMEM 1\nMEM 2,a,-1,0,0,0,5\n";
  bytes += "MEM 3,b,11";
  for (int i = 0; i < 11; ++i) bytes += ",0,1,1";
  bytes += ",0\nMEM 4,c,2,0,1,1,9\nMEM 5,d,0,99999999999\nMEM 7";
  for (int i = 0; i < 130; ++i) bytes += ",1";
  bytes += "\n";
  for (int i = 0; i < 20; ++i) bytes += "MEM 6,e,0,0\n";
  // Both numbers are more than 32 bits can hold.
  bytes += "gameset 99999999999\nGAME 99999999999999000\n";
  // A team name of 300 characters, a score line without any values and, with the loop below, one
  // with twenty.
  bytes += "TNA AFT " + std::string(300, 'n') + "\nSCB\nSCA";
  for (int i = 0; i < 20; ++i) bytes += " 1";
  // Play lines before a usable NPL, a negative and a very large play count, and play lines with
  // too few items or too many.
  bytes += "\nPLY 1\nNPL -1\nNPL 999999\nPLY 1,0\nPLY " + items20 + ",-1\nPLY " + items20 +
           ",3,7\nPLY " + items20 + ",0";
  for (int i = 0; i < 200; ++i) bytes += ",0";
  // One play is announced and two follow. Reading stops at the blank line, so the team name after
  // it must not take effect.
  bytes += "\nwhat is this\nNPL 1\nPLY " + items20 + "\nPLY " + items20 + "\n\nTNA BEF Lost\n";
  window.OpenGameFiles({folder.write("odd.txt", bytes)});
  // Odd lines do not make the file unreadable: it is still taken as a game, with notes.
  ASSERT_NE(window.game(), nullptr);
  auto* notes = window.findChild<QPushButton*>(QStringLiteral("loadNotes"));
  ASSERT_NE(notes, nullptr);
  notes->click();
  auto* list = window.findChild<QListWidget*>(QStringLiteral("notesList"));
  ASSERT_NE(list, nullptr);
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) {
    const QString text = list->item(i)->text();
    // Rows from the review start with other words and are left out, as this test is about the
    // reader's reasons.
    if (text.startsWith(QStringLiteral("読込 "))) lines << text;
  }
  // Makes sure that the loop below has many different reasons to look at rather than an empty
  // list.
  EXPECT_GE(lines.size(), 20) << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList keywords = {
      QStringLiteral("gameset"), QStringLiteral("GAME"), QStringLiteral("TNA"),
      QStringLiteral("NMM"),     QStringLiteral("MEM"),  QStringLiteral("SCB"),
      QStringLiteral("SCA"),     QStringLiteral("NPL"),  QStringLiteral("PLY")};
  // Taken by value because the keywords are cut out of it; the text as shown is saved first for
  // the messages.
  for (QString line : lines) {
    const std::string shown = line.toStdString();
    for (const QString& keyword : keywords) line.remove(keyword);
    bool japanese = false;
    for (const QChar c : line) {
      EXPECT_FALSE(c.isLetter() && c.unicode() < 0x80) << "English left in " << shown;
      // Kana and kanji lie above 0x3000, so a row needs at least one such character. A row of
      // digits alone would pass the check for Latin letters but fail here.
      japanese |= c.unicode() >= 0x3000;
    }
    EXPECT_TRUE(japanese) << shown;
  }
  auto* heading = list->parentWidget()->findChild<QLabel*>();
  ASSERT_NE(heading, nullptr);
  for (const QString& text : {heading->text(), notes->text(), notes->toolTip()}) {
    QString rest = text;
    // The path is the user's own text and may well hold Latin letters, so it is taken out before
    // looking for any.
    rest.remove(fromPath(folder.path("odd.txt")));
    for (const QChar c : rest)
      EXPECT_FALSE(c.isLetter() && c.unicode() < 0x80) << text.toStdString();
  }
}

TEST_F(ScoreViewDlgTest, ATextTooLongForItsButtonEndsInAnEllipsisWithTheWholeTextAsTip) {
  auto* playLine = static_cast<LeftAlignedButton*>(button(&window, 1066));
  const QString line =
      QStringLiteral("9番 長い名前の選手がいるとして 本塁打(7) 打点4  (7-6-5-4-3-2-1)") +
      QStringLiteral(" 続きの文字");
  playLine->setText(line);
  // The test means something only if the text is wider than the button in the font at hand, so
  // that is settled first.
  ASSERT_GT(playLine->fontMetrics().horizontalAdvance(line), playLine->width());
  EXPECT_TRUE(playLine->isCaptionCut());
  EXPECT_TRUE(playLine->shownCaption().endsWith(QChar(0x2026)))
      << playLine->shownCaption().toStdString();
  // With the ellipsis taken off, what is left must be the beginning of the text, so nothing is
  // dropped from the middle.
  EXPECT_TRUE(line.startsWith(playLine->shownCaption().chopped(1)));
  // Sends the tip request itself, so the test need not move the pointer or wait for the hover
  // delay.
  QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), playLine->mapToGlobal(QPoint(4, 4)));
  QCoreApplication::sendEvent(playLine, &hover);
  EXPECT_EQ(QToolTip::text(), line);
  // The tip is one for the whole application, so it is put away before it can reach a later check.
  QToolTip::hideText();

  // A text that fits is shown as it is, with no tip.
  playLine->setText(QStringLiteral("1番 佐藤 ヒット(7) (7)"));
  EXPECT_FALSE(playLine->isCaptionCut());
  EXPECT_EQ(playLine->shownCaption(), playLine->text());
  EXPECT_TRUE(playLine->toolTip().isEmpty());
}

TEST_F(ScoreViewDlgTest, ATeamNameTooLongForItsButtonEndsInAnEllipsisWithTheWholeNameAsTip) {
  GameRecord game = smallGame();
  const QString name = QStringLiteral("北海道日本ハムファイターズ");
  game.teamBef.name = toCp932(name);
  folder.write("long.txt", gameFile(game));
  loadThroughButton({"long.txt"});
  auto* team = static_cast<ElidedButton*>(button(&window, 1067));
  EXPECT_EQ(team->text(), name);
  EXPECT_TRUE(team->isCaptionCut());
  // Cut at its end only: the start of the name stays.
  EXPECT_TRUE(team->shownCaption().endsWith(QChar(0x2026))) << team->shownCaption().toStdString();
  EXPECT_TRUE(name.startsWith(team->shownCaption().chopped(1)));
  // The caption with its ellipsis has to fit the button, not just be shorter than the name.
  EXPECT_LE(team->fontMetrics().horizontalAdvance(team->shownCaption()), team->width());
  QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), team->mapToGlobal(QPoint(4, 4)));
  QCoreApplication::sendEvent(team, &hover);
  EXPECT_EQ(QToolTip::text(), name);
  QToolTip::hideText();
  // A name that fits shows whole.
  auto* other = static_cast<ElidedButton*>(button(&window, 1068));
  EXPECT_EQ(other->shownCaption(), QStringLiteral("白鷺"));
  EXPECT_FALSE(other->isCaptionCut());
}

// A name of a megabyte would take the window a second to lay out wherever it
// stands: every widget gets its first few hundred characters, the game keeps
// the whole name.
TEST_F(ScoreViewDlgTest, AMemberNameOfAMegabyteIsShownCutAndKeptWhole) {
  GameRecord game = smallGame();
  // The loop counts bytes: 長 takes two in CP932, so 1,048,576 bytes make 524,288 characters.
  std::string longName;
  while (longName.size() < (1u << 20)) longName += toCp932(QStringLiteral("長"));
  game.teamBef.members[1].name = longName;  // 佐藤, the first batter
  game.teamAft.members[0].name = longName;  // 田中, who pitches to him
  folder.write("long.txt", gameFile(game));
  loadThroughButton({"long.txt"});
  ASSERT_NE(window.game(), nullptr);
  // Compared inside EXPECT_TRUE, so a failure does not print two names of a megabyte.
  EXPECT_TRUE(window.game()->teamBef.members[1].name == longName);

  const qsizetype most = static_cast<qsizetype>(kShownTextCharacters) + 1;  // and "…"
  const auto expectCut = [most](const QString& shown, const char* where) {
    EXPECT_LE(shown.size(), most) << where;
  };
  const QString playLine = text(&window, 1066);
  expectCut(playLine, "play line");
  // The batting number and the start of the name survive, so the row still tells who is at bat.
  EXPECT_TRUE(playLine.startsWith(QStringLiteral("1番 長長長"))) << playLine.left(20).toStdString();
  EXPECT_TRUE(playLine.endsWith(QChar(0x2026)));
  expectCut(text(&window, 1041), "pitch line");
  for (CStatsDlg* stats : {window.statsBef(), window.statsAft()}) {
    for (int i = 0; i < stats->list()->count(); ++i)
      expectCut(stats->list()->item(i)->text(), "statistics line");
  }
  // Set by the scripted answer. If the dialog did not open, the checks inside would be skipped
  // without a failure, and this flag shows it.
  bool looked = false;
  dialogs.modalAnswers.push_back([&](QDialog& dialog) {
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) {
      for (int i = 0; i < combo->count(); ++i) expectCut(combo->itemText(i), "list row");
    }
    for (const QListWidget* list : dialog.findChildren<QListWidget*>()) {
      for (int i = 0; i < list->count(); ++i) expectCut(list->item(i)->text(), "scored row");
    }
    looked = true;
    // Closes the dialog as cancelled, so the game is unchanged for the second half of the test.
    return int(QDialog::Rejected);
  });
  button(&window, 1066)->click();
  EXPECT_TRUE(looked);

  looked = false;
  dialogs.modalAnswers.push_back([&](QDialog& dialog) {
    dialog.show();  // the lineup list is filled when it is shown
    for (const QListWidget* list : dialog.findChildren<QListWidget*>()) {
      for (int i = 0; i < list->count(); ++i) expectCut(list->item(i)->text(), "lineup line");
      // Also demands that the list has rows, since an empty one would pass the length check
      // unseen.
      looked = list->count() > 0;
    }
    return int(QDialog::Rejected);
  });
  button(&window, 1067)->click();
  EXPECT_TRUE(looked);
}

TEST_F(ScoreViewDlgTest, TheGameTimeButtonShowsEveryGameTimeWhole) {
  loadSmallGame();
  auto* gameTime = static_cast<LeftAlignedButton*>(button(&window, 1105));
  // Every weekday, and times whose digits are wide and narrow.
  for (int day = 0; day < 7; ++day) {
    for (const int32_t clock : {0, 4 * 3600, 18 * 3600 + 30 * 60, 23 * 3600 + 59 * 60}) {
      // The clock values are added to the game's 13:05 and are not times of day themselves: 18:30
      // later is 07:35 on the next day, and 23:59 later is 13:04. The seven days still cover the
      // whole week.
      const int32_t moment = kSmallGameTime + day * 86400 + clock;
      gameTime->setText(fromCp932(gameTimeText(moment)));
      EXPECT_FALSE(gameTime->isCaptionCut()) << gameTime->text().toStdString();
      EXPECT_TRUE(gameTime->text().endsWith(QStringLiteral("分")))
          << gameTime->text().toStdString();
    }
  }
}

TEST_F(ScoreViewDlgTest, SeveralFilesAreJoinedIntoGameScoreTxtAndRead) {
  const std::string whole = gameFile(smallGame());
  // Split at line ends into three parts whose names order them 2, 3, 10.
  const size_t first = whole.find("TNA AFT");
  // The three pieces meet at these two positions without gap or overlap, so joining them in the
  // right order gives back the file byte for byte.
  const size_t second = whole.find("PLY");
  folder.write("2.txt", whole.substr(0, first));
  folder.write("3.txt", whole.substr(first, second - first));
  folder.write("10.txt", whole.substr(second));
  // Handed over in reverse, and with names that sort differently as text, where 10 would come
  // before 2. The joined file can match only if the window orders them by number.
  window.OpenGameFiles({folder.path("10.txt"), folder.path("3.txt"), folder.path("2.txt")});
  EXPECT_TRUE(sameBytes(folder.read("GameScore.txt"), whole));
  ASSERT_NE(window.game(), nullptr);
  EXPECT_EQ(text(&window, 1038), QStringLiteral("1"));
  EXPECT_EQ(text(&window, 1066), QStringLiteral("1番 佐藤 ヒット(7) (7)"));
}

TEST_F(ScoreViewDlgTest, SaveAndExportWriteWhatTheReportToolWrites) {
  const std::string source = folder.write("small.txt", gameFile(smallGame()));
  loadThroughButton({"small.txt"});
  dialogs.saveAnswers.push_back(folder.path("saved.txt"));
  button(&window, 1074)->click();
  dialogs.exportAnswers.push_back(folder.path("game.csv"));
  button(&window, 1002)->click();
  EXPECT_TRUE(dialogs.failures.empty());
  // The tool reads the same source file on its own, so the window and the tool must agree on every
  // byte.
  EXPECT_TRUE(sameBytes(folder.read("saved.txt"), reportOutput({"save", source})));
  EXPECT_TRUE(sameBytes(folder.read("game.csv"), reportOutput({"csv", source})));

  // Cancelled dialogs write nothing.
  const int asked = dialogs.asked;
  button(&window, 1074)->click();
  button(&window, 1002)->click();
  EXPECT_EQ(dialogs.asked, asked + 2);
  EXPECT_TRUE(dialogs.failures.empty());
}

TEST_F(ScoreViewDlgTest, AFailedSaveOrExportIsShownWithTheFile) {
  loadSmallGame();
  // The folder does not exist, so opening the file for writing fails.
  const std::string nowhere = folder.path("no-such-folder/out.txt");
  dialogs.saveAnswers.push_back(nowhere);
  button(&window, 1074)->click();
  dialogs.exportAnswers.push_back(nowhere);
  button(&window, 1002)->click();
  // One failure for the save and one for the export; the loop checks that both name the file.
  ASSERT_EQ(dialogs.failures.size(), 2u);
  for (const auto& failure : dialogs.failures) {
    EXPECT_TRUE(failure.detail.contains(fromPath(nowhere))) << failure.detail.toStdString();
  }
}

TEST_F(ScoreViewDlgTest, SavingOverAFileWhoseReadingStoppedEarlyAsksFirst) {
  const std::string whole = gameFile(smallGame());
  // A blank line before the plays: the game read has none of them.
  const size_t at = whole.find("NPL");
  // The blank line goes in directly before the NPL line and changes nothing else.
  const std::string cut = whole.substr(0, at) + "\n" + whole.substr(at);
  const QString blankLine =
      QStringLiteral("%1 行目: 空行").arg(std::count(whole.begin(), whole.begin() + at, '\n') + 1);
  struct Case {
    const char* what;
    std::string bytes;  // of the file loaded
    bool overItself;    // the save picks the file loaded, else another
    bool answer;        // to the question, if one is asked
    bool asked;
    bool saved;
  };
  const Case cases[] = {
      {"a cut file over itself, yes", cut, true, true, true, true},
      {"a cut file over itself, no", cut, true, false, true, false},
      {"a cut file elsewhere", cut, false, false, false, true},
      {"a whole file over itself", whole, true, false, false, true},
  };
  for (const Case& c : cases) {
    // Written anew for each case, since the case before may have saved over it.
    folder.write("game.txt", c.bytes);
    std::filesystem::remove(folder.path("other.txt"));
    loadThroughButton({"game.txt"});
    dialogs.questions.clear();
    // Assigned, not appended, so an answer left unused by a case that asks nothing does not reach
    // the next.
    dialogs.confirmAnswers = {c.answer};
    const std::string target = folder.path(c.overItself ? "game.txt" : "other.txt");
    dialogs.saveAnswers.push_back(target);
    button(&window, 1074)->click();

    ASSERT_EQ(dialogs.questions.size(), c.asked ? 1u : 0u) << c.what;
    if (c.asked) {
      // The question says what would be lost, and where.
      EXPECT_TRUE(dialogs.questions[0].detail.startsWith(blankLine))
          << c.what << ": " << dialogs.questions[0].detail.toStdString();
    }
    if (c.saved) {
      // The tool reads game.txt after the save. For other.txt that is still the cut file; where
      // the save went over game.txt, the check is that saving the saved file once more gives the
      // same bytes.
      EXPECT_TRUE(sameBytes(folder.read(c.overItself ? "game.txt" : "other.txt"),
                            reportOutput({"save", folder.path("game.txt")})))
          << c.what;
    } else {
      // Answering no leaves the file as it was, with the plays after the blank line still in it.
      EXPECT_TRUE(sameBytes(folder.read("game.txt"), c.bytes)) << c.what;
    }
    EXPECT_TRUE(dialogs.failures.empty()) << c.what;
  }
}

// Once saved over, the file holds the whole game: nothing is left to lose.
TEST_F(ScoreViewDlgTest, ASecondSaveOverTheCutFileAsksNothing) {
  const std::string whole = gameFile(smallGame());
  const size_t at = whole.find("NPL");
  folder.write("game.txt", whole.substr(0, at) + "\n" + whole.substr(at));
  loadThroughButton({"game.txt"});
  dialogs.questions.clear();
  // One answer for two saves: the first save asks, and the second must not.
  dialogs.confirmAnswers = {true};
  dialogs.saveAnswers = {folder.path("game.txt"), folder.path("game.txt")};
  button(&window, 1074)->click();
  button(&window, 1074)->click();
  EXPECT_EQ(dialogs.questions.size(), 1u);
  EXPECT_TRUE(dialogs.failures.empty());
}

TEST_F(ScoreViewDlgTest, TheGameTimeIsPickedWithTheDateAndTimePickers) {
  struct Case {
    const char* what;
    bool dateChecked;
    bool timeChecked;
    int32_t expectedTime;  // the old one when the pick is ignored
    const char* expectedText;
  };
  const Case cases[] = {
      {"date and time", true, true, 1778059800, "2026年05月06日(Wed)18時30分"},
      {"cleared time check box keeps the time of day", true, false, 1778040300,
       "2026年05月06日(Wed)13時05分"},
      {"cleared date check box is ignored", false, true, kSmallGameTime, nullptr},
  };
  for (const Case& c : cases) {
    dialogs.saveChangesAnswers = {SaveChoice::Discard};  // what the last case picked
    // Loading again sets the game time back to 13:05 on May 4, so the cases do not build on each
    // other.
    loadSmallGame();
    button(&window, 1105)->click();
    auto* date = window.findChild<TimePicker*>(QStringLiteral("datePicker"));
    auto* time = window.findChild<TimePicker*>(QStringLiteral("timePicker"));
    ASSERT_NE(date, nullptr) << c.what;
    ASSERT_NE(time, nullptr) << c.what;
    EXPECT_FALSE(button(&window, 1105)->isVisible()) << c.what;
    EXPECT_TRUE(button(&window, 1107)->isVisible()) << c.what;
    EXPECT_EQ(date->edit()->date(), QDate(2026, 5, 4)) << c.what;
    EXPECT_EQ(time->edit()->time(), QTime(13, 5, 0)) << c.what;
    // At their places, at least as wide as given, side by side, 1107 beside them.
    EXPECT_EQ(date->pos(), QPoint(70, 10)) << c.what;
    EXPECT_GE(date->width(), 100) << c.what;
    // With its least width of 100 the date picker covers 70 to 169, so the time picker starts at
    // 170; a wider date picker pushes it to the right.
    EXPECT_EQ(time->pos(), QPoint(std::max(170, date->geometry().right() + 1), 10)) << c.what;
    EXPECT_GE(time->width(), 80) << c.what;
    EXPECT_EQ(date->height(), 25) << c.what;
    EXPECT_GT(button(&window, 1107)->x(), time->geometry().right()) << c.what;
    EXPECT_EQ(date->edit()->minimumDate(), QDate(1970, 1, 1));
    // The game time is a signed 32-bit count of seconds from 1970, which runs out on this day in
    // 2038.
    EXPECT_EQ(date->edit()->maximumDate(), QDate(2038, 1, 19));

    date->edit()->setDate(QDate(2026, 5, 6));
    time->edit()->setTime(QTime(18, 30, 0));
    date->checkBox()->setChecked(c.dateChecked);
    time->checkBox()->setChecked(c.timeChecked);
    button(&window, 1107)->click();

    // The first two results differ by 19,500 seconds, the 5 hours 25 minutes from 13:05 to 18:30:
    // with the time box cleared the new date is taken and the old time of day kept.
    EXPECT_EQ(window.game()->gameTime, c.expectedTime) << c.what;
    if (c.expectedText != nullptr) {
      EXPECT_EQ(text(&window, 1105), QString::fromUtf8(c.expectedText)) << c.what;
      EXPECT_TRUE(button(&window, 1105)->isVisible()) << c.what;
      EXPECT_FALSE(button(&window, 1107)->isVisible()) << c.what;
      EXPECT_EQ(window.findChild<TimePicker*>(), nullptr) << c.what;
    } else {
      // A pick without a date is dropped silently: the pickers stay open, so the user can go on,
      // and no message appears.
      EXPECT_FALSE(button(&window, 1105)->isVisible()) << c.what;
      EXPECT_TRUE(button(&window, 1107)->isVisible()) << c.what;
      EXPECT_NE(window.findChild<TimePicker*>(QStringLiteral("datePicker")), nullptr) << c.what;
    }
    EXPECT_TRUE(dialogs.failures.empty()) << c.what;
  }
  // A load while picking ends the picking and shows the new game's time.
  loadSmallGame();
  EXPECT_EQ(window.findChild<TimePicker*>(), nullptr);
  EXPECT_TRUE(button(&window, 1105)->isVisible());
  EXPECT_FALSE(button(&window, 1107)->isVisible());
}

// The focus goes back to the game time button, so the next Enter presses
// it (and opens the pickers again) rather than 先攻's lineup dialog.
TEST_F(ScoreViewDlgTest, AfterSettingTheGameTimeTheFocusIsOnTheGameTimeButton) {
  loadSmallGame();
  // QApplication::focusWidget() gives a widget only while its window is the active one.
  QApplication::setActiveWindow(&window);
  button(&window, 1105)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // as a keyboard user opens them
  auto* date = window.findChild<TimePicker*>(QStringLiteral("datePicker"));
  ASSERT_NE(date, nullptr);
  // Puts the focus in a picker that is about to be deleted, so the window has to choose a new
  // place for it.
  date->edit()->setFocus();
  date->edit()->setDate(QDate(2026, 5, 6));
  button(&window, 1107)->click();
  ASSERT_EQ(window.findChild<TimePicker*>(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), button(&window, 1105));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_NE(window.findChild<TimePicker*>(QStringLiteral("datePicker")), nullptr);
  EXPECT_EQ(dialogs.asked, 1);  // only the load's file dialog: no lineup dialog opened
}

TEST_F(ScoreViewDlgTest, APickBeyondWhatTheGameTimeHoldsIsRefusedWithAMessage) {
  loadSmallGame();
  button(&window, 1105)->click();
  auto* date = window.findChild<TimePicker*>(QStringLiteral("datePicker"));
  auto* time = window.findChild<TimePicker*>(QStringLiteral("timePicker"));
  // The date itself is within the picker's range, but the 32-bit count ends at 03:14:07 UTC on
  // that day, and 23:00 is past it in any time zone.
  date->edit()->setDate(QDate(2038, 1, 19));
  time->edit()->setTime(QTime(23, 0, 0));
  button(&window, 1107)->click();
  EXPECT_EQ(window.game()->gameTime, kSmallGameTime);
  // Unlike the cleared date box, this pick is refused with a message; the pickers stay open for
  // another try.
  EXPECT_EQ(dialogs.failures.size(), 1u);
  EXPECT_TRUE(button(&window, 1107)->isVisible());
}

TEST_F(ScoreViewDlgTest, TheContextMenuOpensTheAboutBox) {
  QAction* about = window.findChild<QAction*>(QStringLiteral("16"));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->text(), QStringLiteral("Nubara のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
  EXPECT_TRUE(window.actions().contains(about));
  EXPECT_EQ(window.contextMenuPolicy(), Qt::ActionsContextMenu);
  QString title, version;
  // Set up before the trigger, which does not return until the box is closed. The timer fires
  // inside the box's own event loop, reads it and closes it.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    for (QLabel* found : box->findChildren<QLabel*>()) {
      // Labels without text are passed over; of the others the last one found is kept.
      if (!found->text().isEmpty()) version = found->text();
    }
    // Ends the modal loop, which lets trigger() below return.
    button(box, 1)->click();
  });
  about->trigger();
  EXPECT_EQ(title, QStringLiteral("Nubaraのﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(version, QStringLiteral("Nubara Version 0.995"));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(ScoreViewDlgTest, EnterLoadsAndQuitAndEscapeCloseTheWindow) {
  auto press = [](QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  };
  window.activateWindow();
  button(&window, 1)->setFocus();
  // Sent to the dialog and not to the button, so it is the dialog's own handling of Enter that
  // presses LOAD GAME.
  press(&window, Qt::Key_Return);
  EXPECT_EQ(dialogs.asked, 1);  // the load's file dialog
  button(&window, 2)->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);

  // A second window, as the first is already closed by its quit button.
  CScoreViewDlg other(dialogs);
  other.show();
  press(&other, Qt::Key_Escape);
  EXPECT_FALSE(other.isVisible());
}

}  // namespace
}  // namespace nubara::testing
