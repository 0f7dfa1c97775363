#include "qt_japanese.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "test_support.h"

namespace nubara::testing {
namespace {

// Qt's Japanese for the time of one test, then back as it was for the others.
class QtJapaneseTest : public ::testing::Test {
 protected:
  QtJapaneseTest() : translator_(useJapaneseForQt(*qApp)) {}
  ~QtJapaneseTest() override {
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
    QLocale::setDefault(before_);
  }

  const QLocale before_;
  QTranslator* translator_;
};

TEST_F(QtJapaneseTest, QtsOwnTextsAndTheCalendarSpeakJapanese) {
  ASSERT_NE(translator_, nullptr) << "Qt's Japanese translation (qt6-translations-l10n) is missing";
  // The buttons of message boxes and questions, and the file dialog's own words.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("いいえ(&N)"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("開く"));
  // What Qt's translation leaves in English, the program says itself.
  EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages"),
            QStringLiteral("ページ指定"));
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
            QStringLiteral("フォルダ"));
  // The calendar takes its day and month names from the locale.
  QCalendarWidget calendar;
  EXPECT_EQ(calendar.locale().dayName(1), QStringLiteral("月曜日"));
  EXPECT_EQ(calendar.locale().standaloneMonthName(5), QStringLiteral("5月"));
}

// Every word the print dialog shows (buttons, labels, frames, tabs) is
// Japanese; only the name PDF stays.
TEST_F(QtJapaneseTest, ThePrintDialogShowsNoEnglishWord) {
  ASSERT_NE(translator_, nullptr);
  QPrinter printer;
  QPrintDialog dialog(&printer);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  dialog.show();
  QCoreApplication::processEvents();
  QStringList texts;
  for (const QAbstractButton* found : dialog.findChildren<QAbstractButton*>())
    texts << found->text() << found->toolTip();
  for (const QLabel* found : dialog.findChildren<QLabel*>()) texts << found->text();
  for (const QGroupBox* found : dialog.findChildren<QGroupBox*>()) texts << found->title();
  for (const QTabWidget* found : dialog.findChildren<QTabWidget*>()) {
    for (int i = 0; i < found->count(); ++i) texts << found->tabText(i);
  }
  const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
  for (QString text : texts) {
    text.remove(QStringLiteral("PDF"));
    EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
  }
  dialog.reject();
}

TEST(FitFileDialog, GivesTheDialogTheSideBarAndTheColumnsTheRoomTheirTextsNeed) {
  TempFolder folder;
  folder.write("平文テキストドキュメントの長い名前のゲーム.txt", "GAME\n");
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDirectory(QString::fromStdString(folder.path("")));
  const QSize plain = dialog.sizeHint();
  fitFileDialog(dialog);
  dialog.show();
  EXPECT_GE(dialog.width(), 900);
  EXPECT_GT(dialog.width(), plain.width());
  EXPECT_LE(dialog.width(), dialog.screen()->availableGeometry().width());

  auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(sidebar, nullptr);
  ASSERT_NE(splitter, nullptr);
  ASSERT_NE(tree, nullptr);
  EXPECT_GE(splitter->sizes().front(), sidebar->sizeHintForColumn(0));
  // Once the folder is read, no column is narrower than its texts.
  const auto fits = [tree] {
    if (tree->model() == nullptr || tree->model()->rowCount(tree->rootIndex()) == 0) return false;
    const QAbstractItemView* view = tree;  // the tree's own hint, public there
    for (int column = 0; column < tree->model()->columnCount(); ++column) {
      if (tree->columnWidth(column) < view->sizeHintForColumn(column)) return false;
    }
    return true;
  };
  EXPECT_TRUE(QTest::qWaitFor(fits, 5000));
  dialog.reject();
}

}  // namespace
}  // namespace nubara::testing
