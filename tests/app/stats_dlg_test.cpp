#include "stats_dlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>

#include "dialog_units.h"
#include "test_support.h"

namespace nubara::testing {
namespace {

// The first column at or right of `from` in row `y` whose pixel is dark.
int firstDarkColumn(const QImage& image, int from, int y0, int y1) {
  for (int x = from; x < image.width(); ++x) {
    for (int y = y0; y < y1; ++y) {
      if (qGray(image.pixel(x, y)) < 128) return x;
    }
  }
  return -1;
}

TEST(StatsDlg, TabsStandAtStopsEvery32DialogUnits) {
  CStatsDlg window(nullptr);
  TeamRecord team;  // no members: the header lines alone
  window.FillStatistics(team);
  window.show();
  QListWidget* list = window.list();
  ASSERT_EQ(list->item(2)->text(),
            QStringLiteral("名前\t打順\t守備位置\t打数\t安打数\t本塁打\t三塁打\t"
                           "二塁打\t四死球\t盗塁\t打点\t三振\tエラー"));
  const QRect row = list->visualItemRect(list->item(2));
  const QImage image = list->viewport()->grab().toImage();
  const int stop = DialogUnits(window.font()).x(32);
  const int textLeft = firstDarkColumn(image, row.left(), row.top(), row.bottom());
  ASSERT_GE(textLeft, 0);
  // Each heading starts at its tab stop: 打順 at the first, 守備位置 at the second.
  for (int k = 1; k <= 3; ++k) {
    const int found = firstDarkColumn(image, textLeft + k * stop - 4, row.top(), row.bottom());
    EXPECT_NEAR(found, textLeft + k * stop, 2) << "stop " << k;
  }
}

TEST(StatsDlg, LinesCannotBeSelectedAndLongLinesAreCut) {
  CStatsDlg window(nullptr);
  TeamRecord team;
  team.name = std::string(400, 'W');
  window.FillStatistics(team);
  EXPECT_EQ(window.list()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(window.list()->selectionMode(), QAbstractItemView::NoSelection);
  for (int i = 0; i < window.list()->count(); ++i) {
    EXPECT_FALSE(window.list()->item(i)->flags() & Qt::ItemIsSelectable) << i;
  }
  EXPECT_EQ(window.list()->objectName(), QStringLiteral("1063"));
}

}  // namespace
}  // namespace nubara::testing
