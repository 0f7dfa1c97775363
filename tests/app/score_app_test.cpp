#include "score_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "score_view_dlg.h"
#include "test_support.h"

namespace nubara::testing {
namespace {

// Runs the application on `files`; once its main window is up and the files
// are open, `inspect` looks at it and the window is closed, ending the run.
void runAndInspect(const std::vector<std::string>& files,
                   const std::function<void(CScoreViewDlg&)>& inspect) {
  bool inspected = false;
  // Queued twice: the application opens its files on its first turn.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<CScoreViewDlg*>(QApplication::activeModalWidget());
      if (window == nullptr) {
        ADD_FAILURE() << "the main window is not running modally";
        for (QWidget* top : QApplication::topLevelWidgets()) top->close();
        return;
      }
      inspect(*window);
      inspected = true;
      button(window, 2)->click();
    });
  });
  EXPECT_EQ(CScoreApp().Run(files), 0);
  EXPECT_TRUE(inspected);
}

TEST(ScoreApp, StartsEmptyWithoutFiles) {
  runAndInspect({}, [](CScoreViewDlg& window) {
    EXPECT_EQ(window.game(), nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Nubara"));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.statsBef(), nullptr);
  });
}

TEST(ScoreApp, FilesOnTheCommandLineOpenAsLoadGameOpensThem) {
  TempFolder folder;
  const std::string whole = gameFile(smallGame());
  const size_t cut = whole.find("NPL");
  folder.write("1.txt", whole.substr(0, cut));
  folder.write("2.txt", whole.substr(cut));
  runAndInspect({folder.path("2.txt"), folder.path("1.txt")}, [](CScoreViewDlg& window) {
    ASSERT_NE(window.game(), nullptr);
    EXPECT_EQ(window.curPlay(), 0);
    EXPECT_EQ(text(&window, 1068), QStringLiteral("白鷺"));
    EXPECT_NE(window.statsAft(), nullptr);
  });
  EXPECT_TRUE(sameBytes(folder.read("GameScore.txt"), whole));
}

}  // namespace
}  // namespace nubara::testing
