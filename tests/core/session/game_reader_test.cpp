#include "session/game_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamefile/game_file_writer.h"
#include "io/batched_closes.h"
#include "io/file_io.h"
#include "open_descriptors.h"
#include "session/game_session.h"
#include "small_game.h"
#include "temp_folder.h"

namespace nubara {
namespace {

using test::kSmallGameTime;
using test::smallGame;

// A game a session showed and edited goes back into the reader, which reads
// the next game into its record: each reading gives what a fresh one gives,
// however the game before was changed and whatever its size.
TEST(GameReader, AGameASessionClosedIsReadIntoAndGivesWhatAFreshReadingGives) {
  const test::TempFolder folder;
  GameRecord longer = smallGame();
  for (int k = 0; k < 40; ++k) longer.plays.push_back(longer.plays.back());
  std::filesystem::create_directories(folder.path("a/much/deeper/folder/of/the/season"));
  const std::vector<std::string> files = {
      folder.write("long.txt", gameFileBytes(longer)),
      folder.write("small.txt", gameFileBytes(smallGame())),
      folder.write("a/much/deeper/folder/of/the/season/small.txt", gameFileBytes(smallGame())),
      folder.write("long again.txt", gameFileBytes(longer)),
  };
  GameReader reader;
  GameSession session;
  const GameRecord* record = nullptr;
  for (const std::string& file : files) {
    const LoadedGame fresh = readSelection({file});
    ASSERT_TRUE(fresh.status.ok()) << fresh.status.message();
    LoadedGame loaded = reader.read({file});
    ASSERT_TRUE(loaded.status.ok()) << file << ": " << loaded.status.message();
    if (record) {
      EXPECT_EQ(loaded.game.get(), record) << file << ": not read into the record given back";
    }
    record = loaded.game.get();
    EXPECT_TRUE(*loaded.game == *fresh.game) << file;
    EXPECT_EQ(loaded.path, file);
    session.open(std::move(loaded));
    EXPECT_EQ(session.path(), file);
    // Changes that must not reach the next game read into this record.
    ASSERT_TRUE(session.setGameTime(kSmallGameTime + 3600));
    ASSERT_TRUE(session.deletePlay().changed);
    reader.recycle(session.close());
    EXPECT_FALSE(session.hasGame());
  }
  // A session without a game gives nothing back, and the reader reads on.
  reader.recycle(session.close());
  const LoadedGame last = reader.read({files[1]});
  ASSERT_TRUE(last.status.ok());
  EXPECT_TRUE(*last.game == *readSelection({files[1]}).game);
}

// The bytes of a file through the reader's buffer, as readFile() gives
// them, after a larger game was read into it and between games; a failure
// gives no bytes and the same message.
TEST(GameReader, ReadsTheBytesOfAFileAsReadFileDoes) {
  const test::TempFolder folder;
  GameRecord longer = smallGame();
  for (int k = 0; k < 40; ++k) longer.plays.push_back(longer.plays.back());
  const std::string game = folder.write("long.txt", gameFileBytes(longer));
  const std::string note = folder.write("note.txt", "a few bytes");
  const std::string empty = folder.write("empty.txt", "");
  GameReader reader;
  ASSERT_TRUE(reader.read({game}).status.ok());
  for (const std::string& path : {note, empty, folder.path("missing.txt"), folder.folder(), game}) {
    std::string expected;
    const Status plain = readFile(path, expected);
    std::string_view bytes = "untouched";
    const Status status = reader.readBytes(path, bytes);
    EXPECT_EQ(status.message(), plain.message()) << path;
    EXPECT_EQ(bytes, plain.ok() ? std::string_view(expected) : std::string_view()) << path;
  }
}

// The close policy is the reader's: one that closes in groups keeps no more
// than the bound open and closes the rest at its end, while a reader that
// closes at once, and a plain readFile(), leave nothing open meanwhile.
TEST(GameReader, OnlyAReaderOfGroupedClosesKeepsItsFilesOpenAndItsEndClosesThem) {
  const test::TempFolder folder;
  const std::string ours = folder.folder() + "/";
  std::vector<std::string> files;
  for (int i = 0; i < 5; ++i)
    files.push_back(folder.write(std::to_string(i) + ".txt", gameFileBytes(smallGame())));
  {
    GameReader grouped(FileCloses::InGroups);
    GameReader atOnce;
    for (const std::string& file : files) {
      ASSERT_TRUE(grouped.read({file}).status.ok());
      const size_t queued = test::descriptorsNaming(ours);
      ASSERT_TRUE(atOnce.read({file}).status.ok());
      std::string bytes;
      ASSERT_TRUE(readFile(file, bytes).ok());
      EXPECT_EQ(test::descriptorsNaming(ours), queued) << file;
    }
    // With a limit of open files that is not tiny, the five wait in the queue.
    if (test::descriptorsNaming(ours) == 0) GTEST_SKIP() << "each file was closed at once";
    EXPECT_LE(test::descriptorsNaming(ours), files.size() + 1);  // and the folder held
  }
  EXPECT_EQ(test::descriptorsNaming(ours), 0u);
}

}  // namespace
}  // namespace nubara
