#include "session/load_selection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "session/game_reader.h"
#include "temp_folder.h"

namespace nubara {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class LoadSelection : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.path(name); }
  std::string write(const std::string& name, const std::string& bytes) const {
    return folder_.write(name, bytes);
  }
  std::string contents(const std::string& name) const { return folder_.read(name); }
  bool exists(const std::string& name) const { return fs::exists(path(name)); }
  // A file in another folder, which no join may write.
  std::string victim() const {
    if (!exists("elsewhere/victim.txt")) {
      fs::create_directory(path("elsewhere"));
      write("elsewhere/victim.txt", "the victim\n");
    }
    return path("elsewhere/victim.txt");
  }

  test::TempFolder folder_;
};

// Each part names the first team; a later line overrides an earlier one, so
// the joined game is named after the part read last.
std::string part(const std::string& name) { return "TNA BEF " + name + "\nNMM 0\n"; }

TEST_F(LoadSelection, OneFileIsReadDirectlyAndNothingIsWritten) {
  const std::string file = write("7.txt", part("seven"));
  const LoadedGame loaded = loadSelection({file});
  ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
  ASSERT_NE(loaded.game, nullptr);
  EXPECT_EQ(loaded.game->teamBef.name, "seven");
  EXPECT_EQ(loaded.path, file);
  EXPECT_FALSE(exists("GameScore.txt"));
}

TEST_F(LoadSelection, SeveralFilesAreJoinedInFileOrderAndTheJoinIsRead) {
  struct Case {
    std::vector<std::string> selected;  // in dialog order
    std::vector<std::string> joined;    // in the order their bytes must stand
  };
  const Case cases[] = {
      {{"3.txt", "10.txt", "2.txt"}, {"2.txt", "3.txt", "10.txt"}},
      {{"01.txt", "1.txt"}, {"01.txt", "1.txt"}},  // equal keys keep the dialog's order
      {{"1.txt", "01.txt"}, {"1.txt", "01.txt"}},
      // The joined file itself is left out of the join that replaces it.
      {{"GameScore.txt", "2.txt", "1.txt"}, {"1.txt", "2.txt"}},
  };
  for (const Case& c : cases) {
    write("GameScore.txt", part("stale"));
    std::vector<std::string> paths;
    for (const std::string& name : c.selected) {
      paths.push_back(name == "GameScore.txt" ? path(name) : write(name, part(name)));
    }
    std::string expected;
    for (const std::string& name : c.joined) expected += part(name);

    const LoadedGame loaded = loadSelection(paths);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
    EXPECT_EQ(contents("GameScore.txt"), expected) << c.selected.front();
    EXPECT_EQ(loaded.path, path("GameScore.txt"));
    ASSERT_NE(loaded.game, nullptr);
    EXPECT_EQ(loaded.game->teamBef.name, c.joined.back());
  }
}

TEST_F(LoadSelection, TheJoinedFileWithOneOtherFileReadsThatFileAlone) {
  write("GameScore.txt", part("stale"));
  const std::string other = write("5.txt", part("five"));
  const LoadedGame loaded = loadSelection({path("GameScore.txt"), other});
  ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
  EXPECT_EQ(loaded.game->teamBef.name, "five");
  EXPECT_EQ(loaded.path, other);
  EXPECT_EQ(contents("GameScore.txt"), part("stale"));
}

TEST_F(LoadSelection, AFailureGivesNoGameAndLeavesTheOldJoinAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::string> names;  // "missing" names a file that does not exist
    std::string namedInMessage;
  };
  const Case cases[] = {
      {"a single missing file", {"missing.txt"}, "missing.txt"},
      {"a missing file among several", {"1.txt", "missing.txt", "3.txt"}, "missing.txt"},
  };
  for (const Case& c : cases) {
    write("GameScore.txt", part("stale"));
    std::vector<std::string> paths;
    for (const std::string& name : c.names) {
      paths.push_back(name == "missing.txt" ? path(name) : write(name, part(name)));
    }
    const LoadedGame loaded = loadSelection(paths);
    EXPECT_FALSE(loaded.status.ok()) << c.what;
    EXPECT_NE(loaded.status.message().find(path(c.namedInMessage)), std::string::npos)
        << c.what << ": " << loaded.status.message();
    EXPECT_EQ(loaded.game, nullptr) << c.what;
    EXPECT_EQ(contents("GameScore.txt"), part("stale")) << c.what;
  }
}

TEST_F(LoadSelection, AJoinThatCannotBeWrittenIsNotRead) {
  // A folder in the joined file's place cannot be replaced by a file.
  fs::create_directory(path("GameScore.txt"));
  const LoadedGame loaded =
      loadSelection({write("1.txt", part("one")), write("2.txt", part("two"))});
  EXPECT_FALSE(loaded.status.ok());
  EXPECT_NE(loaded.status.message().find("GameScore.txt"), std::string::npos)
      << loaded.status.message();
  EXPECT_EQ(loaded.game, nullptr);
}

TEST_F(LoadSelection, AFileThatHoldsNoGameIsRefusedWithItsNameAndWhy) {
  std::string binary =
      "\x7f"
      "ELF\x02\x01\x01";
  for (int i = 0; i < 2000; ++i) binary += static_cast<char>((i * 37) % 256);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty.txt", ""},
      {"binary.txt", binary},
      {"words.txt", "Score\nsomething else\n"},
      {"time-only.txt", "GAME 1778904000000\ngameset 1\nSCB 0,1\n"},
  };
  for (const Case& c : cases) {
    const std::string file = write(c.name, c.bytes);
    const LoadedGame loaded = loadSelection({file});
    EXPECT_FALSE(loaded.status.ok()) << c.name;
    EXPECT_EQ(loaded.status.message(),
              "cannot load " + file + ": not a game file (no team, roster or play found in it)");
    EXPECT_EQ(loaded.game, nullptr) << c.name;
  }
  // What the reader skipped is kept for the user even then.
  const LoadedGame words = loadSelection({path("words.txt")});
  ASSERT_EQ(words.diagnostics.size(), 1u);
  EXPECT_EQ(words.diagnostics[0].line, 2);
}

TEST_F(LoadSelection, ATeamARosterOrAPlayIsEnoughForAGame) {
  const char* files[] = {"TNA AFT Owls\n", "TNA BEF\nNMM 1\n", "NPL 1\n"};
  for (const char* bytes : files) {
    const LoadedGame loaded = loadSelection({write("one.txt", bytes)});
    EXPECT_TRUE(loaded.status.ok()) << bytes << loaded.status.message();
    EXPECT_NE(loaded.game, nullptr) << bytes;
  }
  // A join of parts of which none holds a game is no game either.
  const LoadedGame joined = loadSelection({write("1.txt", "Score\n"), write("2.txt", "Member\n")});
  EXPECT_FALSE(joined.status.ok());
  EXPECT_NE(joined.status.message().find(path("GameScore.txt")), std::string::npos)
      << joined.status.message();
}

TEST_F(LoadSelection, TheJoinNeverWritesOverAPartOrAReadOnlyFile) {
  struct Case {
    const char* what;
    std::function<void()> prepare;  // makes GameScore.txt
    const char* reason;
  };
  const Case cases[] = {
      {"a link to a part", [this] { fs::create_symlink("1.txt", path("GameScore.txt")); },
       "one of the files being joined"},
      {"a second name of a part",
       [this] { fs::create_hard_link(path("2.txt"), path("GameScore.txt")); },
       "one of the files being joined"},
      {"a read-only file",
       [this] {
         write("GameScore.txt", part("stale"));
         ::chmod(path("GameScore.txt").c_str(), 0444);
       },
       "the file is read-only"},
      // Nothing outside the parts' folder is ever written through it.
      {"a link out of the folder", [this] { fs::create_symlink(victim(), path("GameScore.txt")); },
       "it is a symbolic link; the joined file is written only as a regular file"},
      {"a second name of a file outside",
       [this] { fs::create_hard_link(victim(), path("GameScore.txt")); },
       "the file has 2 names (hard links)"},
      {"a FIFO", [this] { ::mkfifo(path("GameScore.txt").c_str(), 0644); }, "it is a FIFO"},
      {"a folder", [this] { fs::create_directory(path("GameScore.txt")); }, "it is a folder"},
  };
  victim();
  for (const Case& c : cases) {
    fs::remove_all(
        path("GameScore.txt"));  // before a part is written: it may be another name of one
    const std::vector<std::string> paths = {write("1.txt", part("one")),
                                            write("2.txt", part("two"))};
    c.prepare();
    const bool regular = fs::is_regular_file(fs::symlink_status(path("GameScore.txt")));
    const std::string before = regular ? contents("GameScore.txt") : std::string();

    const LoadedGame loaded = loadSelection(paths);
    EXPECT_FALSE(loaded.status.ok()) << c.what;
    EXPECT_NE(loaded.status.message().find(path("GameScore.txt")), std::string::npos)
        << c.what << ": " << loaded.status.message();
    EXPECT_NE(loaded.status.message().find(c.reason), std::string::npos)
        << c.what << ": " << loaded.status.message();
    EXPECT_EQ(loaded.game, nullptr) << c.what;
    EXPECT_EQ(contents("1.txt"), part("one")) << c.what;
    EXPECT_EQ(contents("2.txt"), part("two")) << c.what;
    if (regular) {
      EXPECT_EQ(contents("GameScore.txt"), before) << c.what;
    }
    EXPECT_EQ(contents("elsewhere/victim.txt"), "the victim\n") << c.what;
  }
}

TEST_F(LoadSelection, AReadingInMemoryJoinsAsTheLoadDoesAndWritesNothing) {
  // The second part starts with a blank line: the reading of the join stops
  // there, on line 2 of the joined bytes.
  const std::vector<std::string> paths = {write("2.txt", "\nTNA BEF two\n"),
                                          write("1.txt", "TNA BEF one\n")};
  const LoadedGame joined = readSelection(paths);
  ASSERT_TRUE(joined.status.ok()) << joined.status.message();
  EXPECT_EQ(joined.game->teamBef.name, "one");
  EXPECT_TRUE(joined.path.empty());
  ASSERT_FALSE(joined.diagnostics.empty());
  EXPECT_EQ(joined.diagnostics.back().line, 2);
  EXPECT_TRUE(joined.diagnostics.back().dropsContent);
  EXPECT_FALSE(exists("GameScore.txt"));

  const LoadedGame single = readSelection({paths[1]});
  ASSERT_TRUE(single.status.ok());
  EXPECT_EQ(single.path, paths[1]);
  EXPECT_FALSE(readSelection({path("missing.txt")}).status.ok());
}

TEST_F(LoadSelection, AReadingIntoTheMemoryOfTheGameBeforeGivesWhatAFreshOneGives) {
  // Each reading after the first gets the record the one before gave (as a
  // batch hands it back), the buffer the one before read into and the one
  // its path took: a large game before a small one, a failure between two
  // games, a join (no path) after a long path.
  const std::string example = NUBARA_EXAMPLES_DIR "/game.txt";
  const std::vector<std::vector<std::string>> selections = {
      {example},
      {write("small.txt", part("small") + "NPL 2\nPLY 1,0,1\nMEM 7,x,0,0\n")},
      {path("missing.txt")},
      {write("nothing.txt", "no game here\n")},
      {write("2.txt", "TNA AFT two\n"), write("1.txt", "GAME 1777867500000\n")},
      {example},
  };
  GameReader reader;
  const GameRecord* recycled = nullptr;
  for (const std::vector<std::string>& paths : selections) {
    const LoadedGame fresh = readSelection(paths);
    LoadedGame reused = reader.read(paths);
    ASSERT_EQ(reused.status.ok(), fresh.status.ok()) << paths.front();
    EXPECT_EQ(reused.status.message(), fresh.status.message());
    EXPECT_EQ(reused.path, fresh.path);
    ASSERT_EQ(reused.diagnostics.size(), fresh.diagnostics.size()) << paths.front();
    for (size_t i = 0; i < fresh.diagnostics.size(); ++i) {
      EXPECT_EQ(reused.diagnostics[i].line, fresh.diagnostics[i].line);
      EXPECT_EQ(reused.diagnostics[i].code, fresh.diagnostics[i].code);
      EXPECT_EQ(reused.diagnostics[i].keyword, fresh.diagnostics[i].keyword);
    }
    if (!fresh.status.ok()) {
      // A failed reading keeps the record for the next one.
      EXPECT_EQ(reused.game, nullptr) << paths.front();
      continue;
    }
    ASSERT_NE(reused.game, nullptr);
    EXPECT_TRUE(*reused.game == *fresh.game) << paths.front();
    // The record given back before is the one read into.
    if (recycled) {
      EXPECT_EQ(reused.game.get(), recycled) << paths.front();
    }
    recycled = reused.game.get();
    // The path's buffer goes back too, as GameSession::close() hands it back.
    reader.recycle(std::move(reused));
  }
}

TEST(LoadSelectionPaths, TheJoinGoesIntoTheFolderOfTheSelection) {
  EXPECT_EQ(joinedFilePath({"/games/a/1.txt", "/games/a/2.txt"}), "/games/a/GameScore.txt");
  EXPECT_EQ(joinedFilePath({"/1.txt", "/2.txt"}), "/GameScore.txt");
  EXPECT_EQ(joinedFilePath({"1.txt", "2.txt"}), "./GameScore.txt");
  // Only the joined file itself is left out, not a file of that name elsewhere.
  EXPECT_EQ(filesToJoin({"/g/GameScore.txt", "/g/1.txt", "/h/GameScore.txt"}),
            (std::vector<std::string>{"/g/1.txt", "/h/GameScore.txt"}));
}

TEST(LoadSelectionPaths, AnEmptySelectionIsRefused) {
  const LoadedGame loaded = loadSelection({});
  EXPECT_FALSE(loaded.status.ok());
  EXPECT_EQ(loaded.game, nullptr);
}

}  // namespace
}  // namespace nubara
