#include "score_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <functional>

#include "command_line.h"
#include "dialog_units.h"
#include "score_view_dlg.h"
#include "stats_dlg.h"
#include "test_support.h"

namespace nubara::testing {
namespace {

// Runs the application on `files`; once its main window is up and the files
// are open (the application opens them once the window is on the screen),
// `inspect` looks at it and the window is closed, ending the run.
void runAndInspect(const std::vector<std::string>& files,
                   const std::function<void(CScoreViewDlg&)>& inspect) {
  bool inspected = false;
  int turns = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = qobject_cast<CScoreViewDlg*>(QApplication::activeModalWidget());
    const bool opened = window != nullptr && (files.empty() || window->game() != nullptr);
    if (!opened && ++turns < 300) return;  // up to three seconds
    poll.stop();
    if (window == nullptr) {
      ADD_FAILURE() << "the main window is not running modally";
      for (QWidget* top : QApplication::topLevelWidgets()) top->close();
      return;
    }
    inspect(*window);
    inspected = true;
    button(window, 2)->click();
  });
  poll.start(10);
  EXPECT_EQ(CScoreApp().Run(files), 0);
  EXPECT_TRUE(inspected);
}

// The files open after the window is on the screen, so the statistics
// windows stand below where it really stands: at the same place as after
// any later refresh.
TEST(ScoreApp, TheFirstLoadPlacesTheStatisticsWindowsAsEveryRefreshDoes) {
  TempFolder folder;
  const std::string file = folder.write("game.txt", gameFile(smallGame()));
  runAndInspect({file}, [](CScoreViewDlg& window) {
    ASSERT_NE(window.statsBef(), nullptr);
    const QRect bef = window.statsBef()->frameGeometry();
    const QRect aft = window.statsAft()->frameGeometry();
    const DialogUnits units(window.font());
    EXPECT_EQ(bef.topLeft(), window.mapToGlobal(QPoint(0, units.y(150))));
    window.RefreshView();
    EXPECT_EQ(window.statsBef()->frameGeometry(), bef);
    EXPECT_EQ(window.statsAft()->frameGeometry(), aft);
  });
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

TEST(RawArguments, GivesTheFileNamesAsTheBytesOfTheCommandLine) {
  const std::string sjis = "\x83\x65\x83\x58\x83\x67.txt";  // テスト.txt in Shift-JIS
  struct Case {
    const char* what;
    std::vector<std::string> argv;     // after the program's name
    std::vector<std::string> decoded;  // what a parser took as file names
    std::vector<std::string> raw;
  };
  const Case cases[] = {
      {"plain names", {"1.txt", "2.txt"}, {"1.txt", "2.txt"}, {"1.txt", "2.txt"}},
      {"a Shift-JIS name", {sjis}, {sjis}, {sjis}},
      {"after an option and its value",
       {"--pdf", "out.pdf", sjis, "a.txt"},
       {sjis, "a.txt"},
       {sjis, "a.txt"}},
      {"the same name twice", {sjis, sjis}, {sjis, sjis}, {sjis, sjis}},
      {"no file", {"--help"}, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"nubara"};
    for (const std::string& argument : c.argv) argv.push_back(argument.c_str());
    QStringList decoded;
    for (const std::string& name : c.decoded) decoded << QFile::decodeName(name.c_str());
    EXPECT_EQ(rawArguments(static_cast<int>(argv.size()), argv.data(), decoded), c.raw) << c.what;
  }
}

TEST(ScoreApp, AFileNamedInShiftJisOpensFromTheCommandLine) {
  TempFolder folder;
  const std::string file = folder.write("\x83\x65\x83\x58\x83\x67.txt", gameFile(smallGame()));
  // As the application's arguments come to it: decoded to text, which loses
  // the name's bytes.
  const char* argv[] = {"nubara", file.c_str()};
  const QStringList decoded = {QFile::decodeName(file.c_str())};
  ASSERT_NE(QFile::encodeName(decoded[0]).toStdString(), file);
  runAndInspect(rawArguments(2, argv, decoded), [](CScoreViewDlg& window) {
    ASSERT_NE(window.game(), nullptr);
    EXPECT_EQ(text(&window, 1068), QStringLiteral("白鷺"));
  });
}

}  // namespace
}  // namespace nubara::testing
