// The play correction dialog on the main window: opened by the play line,
// driven as a user drives it, and its command run as one step of the game.

#include "play_edit_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "score_view_dlg.h"
#include "stats_dlg.h"
#include "test_support.h"
#include "ui_text.h"

namespace nubara::testing {
namespace {

const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";

QStringList lines(const CStatsDlg* window) {
  QStringList all;
  for (int i = 0; i < window->list()->count(); ++i) all << window->list()->item(i)->text();
  return all;
}

// A line edit inserts `text`, not the key code, so a key that types needs both; Enter goes without
// text.
void press(QWidget* widget, int key, const QString& text = QString()) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &down);
}

// Starts each test with the example game open in a shown window. A constructor cannot use ASSERT,
// so a test that depends on the loaded game checks it itself.
class PlayEditDlgTest : public ::testing::Test {
 protected:
  PlayEditDlgTest() : window(dialogs) {
    window.show();
    dialogs.openAnswers.push_back({kExample});
    button(&window, 1)->click();
  }

  // Clicks the play line; `drive` answers the dialog in the user's place.
  void correct(std::function<void(CPlayEditDlg&)> drive) {
    // The answer holds its own copy of `drive`. The cast to a reference throws if another dialog
    // opens, which fails the test.
    dialogs.modalAnswers.push_back([drive](QDialog& dialog) {
      drive(dynamic_cast<CPlayEditDlg&>(dialog));
      return dialog.result();
    });
    // The click returns only after the dialog has been answered and its command run, so a test can
    // look at the window right after correct().
    button(&window, 1066)->click();
  }

  // Must stand before `window`: the window is constructed from it, and members are destroyed in
  // reverse order, so it also outlives the window.
  ScriptedDialogs dialogs;
  CScoreViewDlg window;
};

// The lead-off out of the game becomes a home run that scores him: the
// line score and 先攻's statistics follow, and one undo takes it back.
TEST_F(PlayEditDlgTest, ACorrectedResultShowsInTheLineScoreAndTheStatistics) {
  ASSERT_NE(window.game(), nullptr);
  ASSERT_EQ(window.curPlay(), 0);
  // The bytes and the statistics are kept to show that undo restores both exactly.
  const std::string before = window.session().fileBytes();
  const QStringList statsBefore = lines(window.statsBef());
  EXPECT_EQ(text(&window, 1019), QStringLiteral("0"));

  correct([](CPlayEditDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("結果修正"));
    EXPECT_EQ(dialog.list(EditList::Result)->currentText(), QStringLiteral("アウト"));
    dialog.list(EditList::Result)->setCurrentIndex(3);  // 本塁打
    dialog.list(EditList::Rbi)->setCurrentIndex(1);
    QListWidgetItem* batter = dialog.scoredList()->item(1);
    // Makes sure that row 1 is the batter before it is selected, since the run is credited by the
    // row chosen here.
    EXPECT_EQ(batter->text(), QStringLiteral("1番 早瀬航太 7"));
    batter->setSelected(true);
    button(&dialog, 1)->click();
  });

  // The selected scorer takes this field from 0 to 1 and the home run takes the next from 6 to 7;
  // undo must bring back both.
  EXPECT_EQ(text(&window, 1019), QStringLiteral("1"));
  EXPECT_EQ(text(&window, 1020), QStringLiteral("7"));
  EXPECT_EQ(text(&window, 1066), QStringLiteral("1番 早瀬航太 本塁打(6) 打点1  (6-3)"));
  EXPECT_NE(lines(window.statsBef()), statsBefore);
  EXPECT_EQ(window.curPlay(), 0);

  // The window's Undo (Ctrl+Z) gives the play back.
  QAction* undo = window.findChild<QAction*>(QStringLiteral("undo"));
  // The action is found by its object name, so renaming it breaks this test even if the menu still
  // works.
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_TRUE(sameBytes(window.session().fileBytes(), before));
  EXPECT_EQ(text(&window, 1019), QStringLiteral("0"));
  EXPECT_EQ(text(&window, 1020), QStringLiteral("6"));
  EXPECT_EQ(lines(window.statsBef()), statsBefore);
}

// The shortstop 桐谷俊介 made the pitcher at the pitching change of play 56,
// a step to play 57, then Ctrl+Z: the view shows the game as it stood at
// play 56, with the pitch line it showed then.
TEST_F(PlayEditDlgTest, UndoAfterAPitchingChangeAndAStepShowsTheRestoredGame) {
  button(&window, 1034)->click();  // the bottom of the 6th
  while (window.curPlay() < 56) button(&window, 1052)->click();
  ASSERT_EQ(window.curPlay(), 56);
  EXPECT_EQ(text(&window, 1066), QStringLiteral("投手交代 東條一樹"));
  EXPECT_EQ(text(&window, 1041), QStringLiteral("投数 柚木崇 98"));

  correct([](CPlayEditDlg& dialog) {
    QComboBox* pitcher = dialog.list(EditList::Pitcher);
    const int row = pitcher->findText(QStringLiteral("桐谷俊介"), Qt::MatchContains);
    ASSERT_GE(row, 0);
    pitcher->setCurrentIndex(row);
    button(&dialog, 1)->click();
  });
  button(&window, 1052)->click();
  ASSERT_EQ(window.curPlay(), 57);
  EXPECT_EQ(text(&window, 1041), QStringLiteral("投数 桐谷俊介 5"));

  QAction* undo = window.findChild<QAction*>(QStringLiteral("undo"));
  ASSERT_NE(undo, nullptr);
  undo->trigger();  // Ctrl+Z
  EXPECT_EQ(window.curPlay(), 56);
  EXPECT_EQ(text(&window, 1066), QStringLiteral("投手交代 東條一樹"));
  EXPECT_EQ(text(&window, 1041), QStringLiteral("投数 柚木崇 98"));
}

TEST_F(PlayEditDlgTest, TheListsFollowTheKindAndTypedTextChoosesNoRow) {
  // Filled only at the end of the lambda. A failed ASSERT inside leaves the lambda alone, and the
  // check after correct() then stops the test.
  std::optional<PlayEditChoices> read;
  correct([&](CPlayEditDlg& dialog) {
    for (int id : {1077, 1076, 1078, 1079, 1080, 1081, 1082, 1084, 1085, 1083, 1101,
                   1089, 1090, 1091, 1092, 1093, 1095, 1094, 1096, 1098, 1097, 1099}) {
      auto* list = dialog.findChild<QComboBox*>(controlName(id));
      ASSERT_NE(list, nullptr) << id;
      EXPECT_TRUE(list->isEditable()) << id;
    }
    for (int id : {1, 1075, 1106, 1102, 2}) EXPECT_NE(button(&dialog, id), nullptr) << id;
    EXPECT_EQ(button(&dialog, 1075)->text(), QStringLiteral("前に挿入"));

    QComboBox* kind = dialog.list(EditList::Kind);
    // Choosing a kind only enables or disables lists. Their selections are kept, which is why the
    // batter is still at row 0 after the way back.
    kind->setCurrentIndex(3);  // 代走: the runners and the counts
    EXPECT_FALSE(dialog.list(EditList::Batter)->isEnabled());
    EXPECT_TRUE(dialog.list(EditList::Runner1)->isEnabled());
    EXPECT_FALSE(dialog.scoredList()->isEnabled());
    kind->setCurrentIndex(0);  // 打撃 again, with the selections kept
    EXPECT_TRUE(dialog.list(EditList::Batter)->isEnabled());
    EXPECT_EQ(dialog.list(EditList::Batter)->currentIndex(), 0);
    EXPECT_FALSE(dialog.list(EditList::Pitcher)->isEnabled());

    QLineEdit* edit = dialog.list(EditList::Strikes)->lineEdit();
    edit->setFocus();
    // The typed 2 joins the 2 already there and makes 22. No row has that text, so the index
    // becomes -1 while the text stays visible.
    press(edit, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(dialog.list(EditList::Strikes)->currentIndex(), -1);
    EXPECT_EQ(dialog.list(EditList::Strikes)->currentText(), QStringLiteral("22"));
    // Sent to the line edit inside the list, as when the user presses Enter right after typing.
    press(edit, Qt::Key_Return);  // Enter is 修正
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.command(), PlayEditCommand::Correct);
    read = dialog.choices();
  });
  ASSERT_TRUE(read);
  // Index -1 is read as kNone: typed text is never turned into a number, and the play is stored
  // without a strike count.
  EXPECT_EQ(read->strikes, kNone);
  EXPECT_EQ(window.game()->plays[0].strikes, kNone);
}

// Every list's edit field shows its widest row whole (the position lists
// of a play after substitutions among them), and the lists grow with the
// dialog while the buttons keep to its right edge.
TEST_F(PlayEditDlgTest, TheListsAreWideEnoughForTheirWidestRowAndGrowWithTheDialog) {
  ASSERT_NE(window.game(), nullptr);
  const GameRecord& game = *window.game();
  for (int32_t play : {0, 40, 56, 57, game.playCount() - 2}) {
    CPlayEditDlg dialog(game, play);
    dialog.show();
    QCoreApplication::processEvents();
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) {
      int widest = 0;
      for (int row = 0; row < combo->count(); ++row)
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(row)));
      EXPECT_GE(combo->lineEdit()->width(), widest + 4)
          << "play " << play << ", list " << combo->objectName().toStdString();
    }

    QComboBox* catcher = dialog.list(EditList::Catcher);
    QComboBox* batter = dialog.list(EditList::Batter);
    const int catcherWidth = catcher->width(), batterWidth = batter->width();
    QPushButton* correct = button(&dialog, 1);
    const int rightMargin = dialog.width() - correct->geometry().right();
    dialog.resize(dialog.width() + 200, dialog.height());
    QCoreApplication::processEvents();
    EXPECT_GT(catcher->width(), catcherWidth) << play;
    EXPECT_GT(batter->width(), batterWidth) << play;
    EXPECT_EQ(catcher->width() + batter->width(), catcherWidth + batterWidth + 200) << play;
    EXPECT_EQ(dialog.width() - correct->geometry().right(), rightMargin) << play;
    EXPECT_GT(catcher->x(), batter->geometry().right()) << play << ": the columns stay apart";
  }
}

TEST_F(PlayEditDlgTest, CancelChangesNothing) {
  const std::string before = window.session().fileBytes();
  correct([](CPlayEditDlg& dialog) {
    // A real change is made first, so that Cancel has something to throw away.
    dialog.list(EditList::Result)->setCurrentIndex(3);
    button(&dialog, 2)->click();
  });
  EXPECT_TRUE(sameBytes(window.session().fileBytes(), before));
  // Besides the equal bytes, no empty step may be left for undo.
  EXPECT_FALSE(window.session().canUndo());
}

// Needs a game of its own with exactly three plays, so it does not use the fixture, which opens
// the example.
TEST(PlayEditDlgRoad, DeletingBelowThreePlaysIsRefusedWithAMessage) {
  ScriptedDialogs dialogs;
  CScoreViewDlg window(dialogs);
  TempFolder folder;
  GameRecord game = smallGame();
  // Three is the smallest number of plays allowed, so one deletion would already go below it.
  game.plays.resize(3);
  dialogs.openAnswers.push_back({folder.write("short.txt", gameFile(game))});
  button(&window, 1)->click();
  dialogs.modalAnswers.push_back([](QDialog& dialog) {
    button(&dialog, 1102)->click();
    return dialog.result();
  });
  button(&window, 1066)->click();
  // ASSERT guards the access to the first failure on the next line.
  ASSERT_EQ(dialogs.failures.size(), 1u);
  EXPECT_EQ(dialogs.failures[0].what, QStringLiteral("このプレーは削除できません。"));
  // The refusal must leave the game itself as it was, not only show the message.
  EXPECT_EQ(window.game()->playCount(), 3);
}

}  // namespace
}  // namespace nubara::testing
