#include "qt_japanese.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QTranslator>

namespace nubara::testing {
namespace {

TEST(QtJapanese, QtsOwnTextsAndTheCalendarSpeakJapanese) {
  const QLocale before;
  QTranslator* translator = useJapaneseForQt(*qApp);
  ASSERT_NE(translator, nullptr) << "Qt's Japanese translation (qt6-translations-l10n) is missing";
  // The buttons of message boxes and questions, and the file dialog's own words.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("いいえ(&N)"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("開く"));
  // The calendar takes its day and month names from the locale.
  QCalendarWidget calendar;
  EXPECT_EQ(calendar.locale().dayName(1), QStringLiteral("月曜日"));
  EXPECT_EQ(calendar.locale().standaloneMonthName(5), QStringLiteral("5月"));

  // Back as it was, for the other tests of this run.
  QCoreApplication::removeTranslator(translator);
  delete translator;
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace nubara::testing
