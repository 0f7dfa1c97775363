// The 公式記録 window: opened from the main window's context menu or its
// button, it shows the box score of the game on screen and follows every
// refresh.

#include "official_box_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "score_view_dlg.h"
#include "test_support.h"

namespace nubara::testing {
namespace {

const std::filesystem::path kRealGames =
    std::filesystem::path(NUBARA_EXAMPLES_DIR) / ".." / ".." / "shared" / "realgames" / "games";

TEST(OfficialBoxDlg, OpensFromTheContextMenuAndFollowsTheGame) {
  const std::string first = (kRealGames / "ANA202206270.txt").string();
  const std::string second = (kRealGames / "ANA202207150.txt").string();
  if (!std::filesystem::exists(first) || !std::filesystem::exists(second))
    GTEST_SKIP() << "no real games beside the project";
  ScriptedDialogs dialogs;
  CScoreViewDlg window(dialogs);
  window.show();
  QAction* open = window.findChild<QAction*>(QStringLiteral("officialBoxCommand"));
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(window.actions().contains(open));
  open->trigger();  // no game yet: nothing opens
  EXPECT_EQ(window.officialBox(), nullptr);

  window.OpenGameFiles({first});
  open->trigger();
  COfficialBoxDlg* box = window.officialBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), QStringLiteral("公式記録"));
  QString text = box->text();
  EXPECT_TRUE(text.contains(QStringLiteral("▽勝利投手　Noah Syndergaard"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("▽ホールド　Ryan Tepera")));

  // Under MLB rules there is no hold.
  box->rules()->setCurrentIndex(1);
  EXPECT_FALSE(box->text().contains(QStringLiteral("ホールド")));

  // A new game on screen: the same window shows its box.
  window.OpenGameFiles({second});
  EXPECT_EQ(window.officialBox(), box);
  text = box->text();
  EXPECT_TRUE(text.contains(QStringLiteral("▽勝利投手　Clayton Kershaw"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Syndergaard")));
}

// The button sits in the room the window leaves beside the others: inside the
// window, on no other control, its caption whole; a click opens the window.
TEST(OfficialBoxDlg, OpensFromItsButtonBesideTheOthers) {
  ScriptedDialogs dialogs;
  CScoreViewDlg window(dialogs);
  window.show();
  auto* button = window.findChild<QPushButton*>(QStringLiteral("officialBox"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("公式記録"));
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(window.rect().contains(button->geometry())) << button->x() << "," << button->y();
  EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
  for (QWidget* other : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (other == button || other->isWindow() || !other->isVisible()) continue;
    EXPECT_FALSE(other->geometry().intersects(button->geometry()))
        << other->objectName().toStdString();
  }
  // On the row of 終了, right of it.
  const QPushButton* quit = window.findChild<QPushButton*>(QStringLiteral("2"));
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(button->y(), quit->y());
  EXPECT_EQ(button->height(), quit->height());
  EXPECT_GT(button->x(), quit->geometry().right());

  button->click();  // no game yet: nothing opens
  EXPECT_EQ(window.officialBox(), nullptr);
  window.OpenGameFiles({(std::filesystem::path(NUBARA_EXAMPLES_DIR) / "game.txt").string()});
  button->click();
  ASSERT_NE(window.officialBox(), nullptr);
  EXPECT_TRUE(window.officialBox()->isVisible());
  EXPECT_FALSE(window.officialBox()->text().isEmpty());
}

}  // namespace
}  // namespace nubara::testing
