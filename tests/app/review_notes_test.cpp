// The main window's notes button follows the review of the game: a
// correction that makes a fault counts it, a double-click on its line shows
// its play, and undo takes it away again.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "play_edit_dlg.h"
#include "score_view_dlg.h"
#include "test_support.h"

namespace nubara::testing {
namespace {

class ReviewNotesTest : public ::testing::Test {
 protected:
  ReviewNotesTest() : window(dialogs) {
    window.show();
    dialogs.openAnswers.push_back({NUBARA_EXAMPLES_DIR "/game.txt"});
    button(&window, 1)->click();
    notes = window.findChild<QPushButton*>(QStringLiteral("loadNotes"));
  }

  void showPlay(int32_t play) {
    window.JumpToHalfInning(window.game()->plays[static_cast<size_t>(play)].halfInning);
    while (window.curPlay() < play) window.OnNextPlay();
    ASSERT_EQ(window.curPlay(), play);
  }

  ScriptedDialogs dialogs;
  CScoreViewDlg window;
  QPushButton* notes = nullptr;
};

TEST_F(ReviewNotesTest, TheCountFollowsEveryChangeAndALineShowsItsPlay) {
  ASSERT_NE(window.game(), nullptr);
  ASSERT_NE(notes, nullptr);
  EXPECT_FALSE(notes->isVisible());  // the example game holds together

  // Play 37, an out with one out made, corrected to no out.
  showPlay(37);
  dialogs.modalAnswers.push_back([](QDialog& dialog) {
    auto& edit = dynamic_cast<CPlayEditDlg&>(dialog);
    edit.list(EditList::Outs)->setCurrentIndex(0);
    button(&edit, 1)->click();
    return dialog.result();
  });
  button(&window, 1066)->click();
  ASSERT_EQ(window.game()->plays[37].outs, 0);
  EXPECT_TRUE(notes->isVisible());
  EXPECT_EQ(notes->text(), QStringLiteral("注意 1 件"));

  notes->click();
  auto* list = window.findChild<QListWidget*>(QStringLiteral("notesList"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(),
            QStringLiteral("誤り 4回裏 8番 (プレー 37): 結果は 1 アウトですが、アウト数は 0 "
                           "しか増えていません"));

  // A double-click on the line shows its play, ready for 結果修正.
  window.JumpToHalfInning(0);
  ASSERT_EQ(window.curPlay(), 0);
  emit list->itemActivated(list->item(0));
  EXPECT_EQ(window.curPlay(), 37);
  EXPECT_EQ(text(&window, 1066).left(3), QStringLiteral("8番 "));

  // Undo gives the play back and the note goes; redo brings it again.
  QAction* undo = window.findChild<QAction*>(QStringLiteral("undo"));
  QAction* redo = window.findChild<QAction*>(QStringLiteral("redo"));
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  undo->trigger();
  EXPECT_FALSE(notes->isVisible());
  EXPECT_EQ(list->count(), 0);
  redo->trigger();
  EXPECT_EQ(notes->text(), QStringLiteral("注意 1 件"));
  EXPECT_EQ(list->count(), 1);
}

}  // namespace
}  // namespace nubara::testing
