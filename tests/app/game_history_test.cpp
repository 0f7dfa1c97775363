// The main window's side of the game session: the title's file name and
// modified mark, Undo and Redo, the save / discard / cancel question before
// a modified game goes, Escape with the date pickers, and a load that leaves
// nothing of the game before it on screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <functional>

#include "model/codes.h"
#include "play_edit_dlg.h"
#include "score_view_dlg.h"
#include "stats_dlg.h"
#include "test_support.h"
#include "time_picker.h"
#include "ui_text.h"
#include "view/count_display.h"
#include "view/play_text.h"

namespace nubara::testing {
namespace {

QAction* action(QWidget& window, const char* name) {
  return window.findChild<QAction*>(QString::fromLatin1(name));
}

// A window on the small game, loaded from small.txt in a scratch folder.
class GameHistoryTest : public ::testing::Test {
 public:
  void SetUp() override {
    source = folder.write("small.txt", gameFile(smallGame()));
    window = std::make_unique<CScoreViewDlg>(dialogs);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->OpenGameFiles({source});
    ASSERT_NE(window->game(), nullptr);
  }

  // Picks 18:30 of the same day through the pickers and 日時セット.
  void pickEvening() {
    button(window.get(), 1105)->click();
    auto* time = window->findChild<TimePicker*>(QStringLiteral("timePicker"));
    ASSERT_NE(time, nullptr);
    time->edit()->setTime(QTime(18, 30, 0));
    button(window.get(), 1107)->click();
    ASSERT_EQ(text(window.get(), 1105), QStringLiteral("2026年05月04日(Mon)18時30分"));
  }

  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
  }

  ScriptedDialogs dialogs;
  TempFolder folder;
  std::string source;
  std::unique_ptr<CScoreViewDlg> window;
};

TEST_F(GameHistoryTest, TheTitleMarkAndTheUndoAndRedoKeysFollowTheGame) {
  QAction* undo = action(*window, "undo");
  QAction* redo = action(*window, "redo");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Nubara - small.txt"));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  // In the context menu, before the About entry; with the standard keys.
  const QList<QAction*> menu = window->actions();
  ASSERT_EQ(menu.size(), 5);
  EXPECT_EQ(menu[0], undo);
  EXPECT_EQ(menu[1], redo);
  EXPECT_TRUE(menu[2]->isSeparator());
  EXPECT_EQ(menu[3]->objectName(), QStringLiteral("16"));
  EXPECT_EQ(menu[4]->objectName(), QStringLiteral("officialBoxCommand"));
  EXPECT_TRUE(undo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
  EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
  EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));

  pickEvening();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Nubara - small.txt *"));
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    int32_t gameTime;
    const char* title;
  };
  const int32_t evening = kSmallGameTime + (18 * 60 + 30 - (13 * 60 + 5)) * 60;
  const Step steps[] = {
      {Qt::Key_Z, Qt::ControlModifier, kSmallGameTime, "Nubara - small.txt"},
      {Qt::Key_Z, Qt::ControlModifier, kSmallGameTime, "Nubara - small.txt"},  // nothing left
      {Qt::Key_Y, Qt::ControlModifier, evening, "Nubara - small.txt *"},
      {Qt::Key_Z, Qt::ControlModifier, kSmallGameTime, "Nubara - small.txt"},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, evening, "Nubara - small.txt *"},
  };
  for (const Step& step : steps) {
    press(step.key, step.modifiers);
    EXPECT_EQ(window->game()->gameTime, step.gameTime) << step.title;
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(step.title));
    EXPECT_EQ(undo->isEnabled(), step.gameTime == evening) << step.title;
    EXPECT_EQ(redo->isEnabled(), step.gameTime != evening) << step.title;
  }

  // Undo shows the game again: the time (the pickers, which showed the
  // time undone, go), and new statistics windows.
  QPointer<CStatsDlg> before = window->statsBef();
  button(window.get(), 1105)->click();
  undo->trigger();
  EXPECT_EQ(window->findChild<TimePicker*>(), nullptr);
  EXPECT_TRUE(button(window.get(), 1105)->isVisible());
  EXPECT_EQ(text(window.get(), 1105), QStringLiteral("2026年05月04日(Mon)13時05分"));
  EXPECT_TRUE(before.isNull());
  EXPECT_NE(window->statsBef(), nullptr);

  // A save clears the mark and names the file saved to.
  redo->trigger();
  dialogs.saveAnswers.push_back(folder.path("evening.txt"));
  button(window.get(), 1074)->click();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Nubara - evening.txt"));
  undo->trigger();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Nubara - evening.txt *"));
  EXPECT_TRUE(dialogs.saveChangesAsked.empty());
}

// Every way a modified game can go asks first; cancel keeps it, discard lets it go.
TEST_F(GameHistoryTest, EveryWayAModifiedGameGoesAsksFirst) {
  folder.write("other.txt", gameFile(smallGame()));
  struct Way {
    const char* what;
    std::function<void(GameHistoryTest&)> act;
    bool closes;  // else it loads other.txt
  };
  const Way ways[] = {
      {"終了", [](GameHistoryTest& t) { button(t.window.get(), 2)->click(); }, true},
      {"Escape", [](GameHistoryTest& t) { t.press(Qt::Key_Escape); }, true},
      {"the close box", [](GameHistoryTest& t) { t.window->close(); }, true},
      {"LOAD GAME",
       [](GameHistoryTest& t) {
         t.dialogs.openAnswers.push_back({t.folder.path("other.txt")});
         button(t.window.get(), 1)->click();
       },
       false},
  };
  for (const Way& way : ways) {
    window->show();
    dialogs.saveChangesAnswers = {SaveChoice::Discard};  // the way before closed a modified game
    window->OpenGameFiles({source});
    ASSERT_FALSE(window->session().modified()) << way.what;
    pickEvening();
    const GameRecord* game = window->game();

    dialogs.saveChangesAsked.clear();
    dialogs.saveChangesAnswers = {SaveChoice::Cancel};
    way.act(*this);
    EXPECT_EQ(dialogs.saveChangesAsked, std::vector<QString>{QStringLiteral("small.txt")})
        << way.what;
    EXPECT_TRUE(window->isVisible()) << way.what;
    EXPECT_EQ(window->game(), game) << way.what;
    EXPECT_TRUE(window->session().modified()) << way.what;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nubara - small.txt *")) << way.what;

    dialogs.saveChangesAnswers = {SaveChoice::Discard};
    way.act(*this);
    EXPECT_EQ(dialogs.saveChangesAsked.size(), 2u) << way.what;
    EXPECT_EQ(window->isVisible(), !way.closes) << way.what;
    if (!way.closes) {
      EXPECT_EQ(window->windowTitle(), QStringLiteral("Nubara - other.txt")) << way.what;
      EXPECT_EQ(window->game()->gameTime, kSmallGameTime) << way.what;
    }
    EXPECT_TRUE(sameBytes(folder.read("small.txt"), gameFile(smallGame()))) << way.what;
  }
}

// The dialog's answer that presses button `id` of the dialog.
std::function<int(QDialog&)> pressing(int id, std::function<void(QDialog&)> before = nullptr) {
  return [id, before](QDialog& dialog) {
    if (before) before(dialog);
    button(&dialog, id)->click();
    return dialog.result();
  };
}

// Each command of the window is one step that Undo and Redo name by its
// label, and the bare captions come back when there is nothing to name.
TEST_F(GameHistoryTest, UndoAndRedoNameTheStepTheyWouldTake) {
  QAction* undo = action(*window, "undo");
  QAction* redo = action(*window, "redo");
  EXPECT_EQ(undo->text(), QStringLiteral("元に戻す(&U)"));
  EXPECT_EQ(redo->text(), QStringLiteral("やり直し(&R)"));

  const auto playLine = [this](std::function<int(QDialog&)> answer) {
    dialogs.modalAnswers.push_back(std::move(answer));
    button(window.get(), 1066)->click();
  };
  struct Case {
    const char* label;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"修正",
       [&] {
         playLine(pressing(1, [](QDialog& dialog) {
           auto& edit = static_cast<CPlayEditDlg&>(dialog);
           edit.list(EditList::Result)->setCurrentIndex(3);
         }));
       }},
      {"前に挿入", [&] { playLine(pressing(1075)); }},
      {"後に挿入", [&] { playLine(pressing(1106)); }},
      {"削除", [&] { playLine(pressing(1102)); }},
      {"メンバー表",
       [&] {
         dialogs.modalAnswers.push_back(pressing(1, [](QDialog& dialog) {
           dialog.findChild<QLineEdit*>(controlName(1069))->setText(QStringLiteral("白鷺二"));
         }));
         button(window.get(), 1068)->click();
       }},
      {"日時セット", [&] { pickEvening(); }},
  };
  for (const Case& c : cases) {
    const QString label = QString::fromUtf8(c.label);
    c.command();
    ASSERT_TRUE(window->session().canUndo()) << c.label;
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: ") + label) << c.label;
    EXPECT_EQ(redo->text(), QStringLiteral("やり直し(&R)")) << c.label;
    undo->trigger();
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す(&U)")) << c.label;
    EXPECT_EQ(redo->text(), QStringLiteral("やり直し: ") + label) << c.label;
    redo->trigger();
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: ") + label) << c.label;
    undo->trigger();  // the next command starts from the game as loaded
  }
}

TEST_F(GameHistoryTest, SaveInTheQuestionTakesTheSaveRoadAndItsFailureKeepsTheGame) {
  struct Case {
    const char* what;
    const char* saveTo;  // nullptr: the file dialog is cancelled
    bool closes;
  };
  const Case cases[] = {
      {"file dialog cancelled", nullptr, false},
      {"the save fails", "no-such-folder/out.txt", false},
      {"saved", "saved.txt", true},
  };
  for (const Case& c : cases) {
    window->show();
    if (!window->session().modified()) pickEvening();
    dialogs.saveChangesAnswers = {SaveChoice::Save};
    if (c.saveTo) dialogs.saveAnswers.push_back(folder.path(c.saveTo));
    dialogs.failures.clear();
    button(window.get(), 2)->click();
    EXPECT_EQ(window->isVisible(), !c.closes) << c.what;
    EXPECT_EQ(window->session().modified(), !c.closes) << c.what;
    EXPECT_EQ(dialogs.failures.size(), c.what == std::string("the save fails") ? 1u : 0u) << c.what;
  }
  GameRecord evening = smallGame();
  evening.gameTime = window->game()->gameTime;
  EXPECT_TRUE(sameBytes(folder.read("saved.txt"), gameFile(evening)));
}

// Saved elsewhere first, the game still came from the cut file: a save over
// that file from the question asks as 修正保存 does, and "no" keeps the window.
TEST_F(GameHistoryTest, SavingFromTheQuestionOverACutFileAsksFirst) {
  const std::string whole = gameFile(smallGame());
  const size_t at = whole.find("NPL");
  const std::string cut = whole.substr(0, at) + "\n" + whole.substr(at);
  const std::string cutFile = folder.write("cut.txt", cut);
  window->OpenGameFiles({cutFile});
  pickEvening();
  dialogs.saveAnswers.push_back(folder.path("copy.txt"));
  button(window.get(), 1074)->click();
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Nubara - copy.txt"));
  action(*window, "undo")->trigger();

  dialogs.saveChangesAnswers = {SaveChoice::Save};
  dialogs.saveAnswers.push_back(cutFile);
  dialogs.confirmAnswers = {false};
  button(window.get(), 2)->click();
  EXPECT_EQ(dialogs.saveChangesAsked, std::vector<QString>{QStringLiteral("copy.txt")});
  EXPECT_EQ(dialogs.questions.size(), 1u);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->session().modified());
  EXPECT_TRUE(sameBytes(folder.read("cut.txt"), cut));
}

TEST_F(GameHistoryTest, AnUnmodifiedGameGoesWithoutAQuestion) {
  // Undone back to the load, then saved after a change: neither asks.
  pickEvening();
  action(*window, "undo")->trigger();
  dialogs.openAnswers.push_back({source});
  button(window.get(), 1)->click();
  pickEvening();
  dialogs.saveAnswers.push_back(folder.path("saved.txt"));
  button(window.get(), 1074)->click();
  button(window.get(), 2)->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(dialogs.saveChangesAsked.empty());
}

TEST_F(GameHistoryTest, EscapeWithThePickersShownCancelsThePickingOnly) {
  pickEvening();  // modified: an Escape that closed would ask
  button(window.get(), 1105)->click();
  auto* date = window->findChild<TimePicker*>(QStringLiteral("datePicker"));
  ASSERT_NE(date, nullptr);
  date->edit()->setDate(QDate(2026, 5, 9));
  date->edit()->setFocus();
  QTest::keyClick(date->edit(), Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(dialogs.saveChangesAsked.empty());
  EXPECT_EQ(window->findChild<TimePicker*>(), nullptr);
  EXPECT_FALSE(button(window.get(), 1107)->isVisible());
  EXPECT_TRUE(button(window.get(), 1105)->isVisible());
  EXPECT_EQ(text(window.get(), 1105), QStringLiteral("2026年05月04日(Mon)18時30分"));
  // The program goes on: the next Escape is the window's again.
  dialogs.saveChangesAnswers = {SaveChoice::Discard};
  press(Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(GameHistoryTest, ALoadLeavesNothingOfThePreviousGameOnScreen) {
  // The previous game at the walk: three balls, one out, runners on first
  // and third, its pitch line; the pickers shown.
  button(window.get(), 1021)->click();  // top of the 2nd
  ASSERT_EQ(window->curPlay(), 5);
  button(window.get(), 1105)->click();

  // The next game opens on a pinch hitter (no pitch line, no count) and
  // has other teams, another time and no runs.
  GameRecord next = smallGame();
  next.teamBef.name = toCp932(QStringLiteral("北星"));
  next.teamAft.name = toCp932(QStringLiteral("南風"));
  next.gameTime = kSmallGameTime + 86400;
  next.halfRuns = {};
  next.aftTotal = 0;
  PlayRecord pinch;
  pinch.kind = PlayKind::PinchHitter;
  pinch.halfInning = 0;
  pinch.battingOrder = 1;
  pinch.subBatter = 3;
  next.plays.insert(next.plays.begin(), pinch);
  GameRecord empty = smallGame();
  empty.plays.clear();
  empty.halfRuns = {};
  struct Case {
    const char* file;
    GameRecord game;
    const char* inningLine;
    const char* playLine;
    const char* pitchLine;
    const char* firstCells[4];  // half-innings 0 to 3
  };
  const Case cases[] = {
      {"next.txt",
       next,
       "1回表 北星",
       "1番 代打 鈴木",
       "投球数　投手　結果",
       {"0", "0", "0x", "X"}},
      {"empty.txt", empty, "", "", "", {" ", " ", " ", " "}},
  };
  for (const Case& c : cases) {
    folder.write(c.file, gameFile(c.game));
    window->OpenGameFiles({folder.path(c.file)});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nubara - ") + QString::fromUtf8(c.file));
    EXPECT_EQ(text(window.get(), 1039), QString::fromUtf8(c.inningLine)) << c.file;
    EXPECT_EQ(text(window.get(), 1066), QString::fromUtf8(c.playLine)) << c.file;
    EXPECT_EQ(text(window.get(), 1041), QString::fromUtf8(c.pitchLine)) << c.file;
    EXPECT_EQ(text(window.get(), 1100), QString()) << c.file;
    for (int lamp : kLampControls) EXPECT_EQ(bitmapOf(window.get(), lamp), Bitmap::LampOff);
    EXPECT_EQ(bitmapOf(window.get(), 1054), Bitmap::DiamondEmpty) << c.file;
    EXPECT_EQ(window->findChild<TimePicker*>(), nullptr) << c.file;
    EXPECT_FALSE(button(window.get(), 1107)->isVisible()) << c.file;
    EXPECT_TRUE(button(window.get(), 1105)->isVisible()) << c.file;
    EXPECT_EQ(text(window.get(), 1105), fromCp932(gameTimeText(c.game.gameTime))) << c.file;
    const int firstButtons[4] = {1019, 1029, 1021, 1030};
    for (int h = 0; h < 4; ++h)
      EXPECT_EQ(text(window.get(), firstButtons[h]), QString::fromUtf8(c.firstCells[h])) << c.file;
    EXPECT_EQ(text(window.get(), 1038), QStringLiteral("0")) << c.file;
    EXPECT_EQ(text(window.get(), 1067), fromCp932(c.game.teamBef.name)) << c.file;
    EXPECT_EQ(window->statsBef()->list()->item(0)->text(), fromCp932(c.game.teamBef.name));
    EXPECT_EQ(window->statsAft()->list()->item(0)->text(), fromCp932(c.game.teamAft.name));
    EXPECT_EQ(window->findChildren<CStatsDlg*>().size(), 2) << c.file;
    EXPECT_FALSE(action(*window, "undo")->isEnabled()) << c.file;
  }
}

}  // namespace
}  // namespace nubara::testing
