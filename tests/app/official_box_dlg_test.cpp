// The 公式記録 window: opened from the main window's context menu, it shows
// the box score of the game on screen and follows every refresh.

#include "official_box_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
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

}  // namespace
}  // namespace nubara::testing
