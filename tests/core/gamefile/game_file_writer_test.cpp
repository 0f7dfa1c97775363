/*
 * Checks that a game record is turned into the expected text bytes, that parsing those bytes
 * restores the record apart from known losses, and that saving replaces a file as a whole. Most
 * tests start from smallGame(), change a field or two, pass the record through gameFileBytes() and
 * then either search the bytes or hand them to parse() with a new record. The SaveTest cases go
 * through the file system instead, in a folder of their own that is removed after the test.
 */
#include "gamefile/game_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "byte_compare.h"
#include "gamefile/game_file_reader.h"
#include "io/file_io.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::sameBytes;

// Builds a record small enough to write out by hand but with uneven cases in it: a member with two
// appearances next to one with none, and a play with empty lists next to a play with filled ones.
// Changing a value here also changes the literal text expected in
// WritesEveryLineInItsOrderAndForm.
GameRecord smallGame() {
  GameRecord game;
  game.gameTime = 1746331500;
  game.gameset = 1;
  game.teamBef.curBatter = 3;
  game.teamBef.curPitcher = 0;
  game.teamAft.curBatter = 1;
  game.teamAft.curPitcher = -1;
  // Names are kept in the record as CP932 bytes, the encoding the file uses, so a UTF-8 literal
  // has to be converted first. Plain ASCII names such as "Bench" are the same in both.
  game.teamBef.name = utf8ToCp932("ﾌｪﾆｯｸｽ");
  game.teamBef.memberCount = 2;
  MemberRecord& ace = game.teamBef.members[0];
  ace.number = 18;
  ace.name = utf8ToCp932("山田");
  ace.appearanceCount = 2;
  // A triple is start, position, order, and is written in that order: the two here become
  // 0,1,1,12,-1,-1 after the count 2.
  ace.appearances[0] = {0, 1, 1};
  ace.appearances[1] = {12, -1, -1};
  ace.pitchCount = 95;
  MemberRecord& bench = game.teamBef.members[1];
  bench.number = 41;
  bench.name = "Bench";
  game.teamAft.name = "Aft";
  game.teamAft.memberCount = 1;
  game.teamAft.members[0].number = 7;
  game.teamAft.members[0].name = "Seven";
  game.teamAft.members[0].appearanceCount = 1;
  game.teamAft.members[0].appearances[0] = {0, 6, 1};
  // Even indexes belong to teamBef and odd ones to teamAft, so the totals below are 0 + 2 = 2 and
  // 1 + 0 = 1.
  game.halfRuns[0] = 0;
  game.halfRuns[1] = 1;
  game.halfRuns[2] = 2;
  game.halfRuns[3] = 0;
  game.befTotal = 2;
  game.aftTotal = 1;
  // Fields left unset keep their defaults, which show up in the expected line: 0 for the counts
  // and -1 for the runners.
  PlayRecord first;
  first.kind = 1;
  first.halfInning = 0;
  first.outs = 1;
  first.batter = 7;
  first.fielder = 6;
  first.pitcher = 0;
  first.result = 0x400;
  first.fieldingText = "6-3";
  PlayRecord second;
  second.kind = 1;
  // The last play's half-inning sets the length of the score lines. With 3, half-innings 0 to 3
  // are written, two for each team.
  second.halfInning = 3;
  second.outs = 3;
  second.balls = 2;
  second.strikes = 1;
  second.battingOrder = 4;
  second.pitches = 57;
  second.batter = 18;
  // Has to match the leading 5 of the fielding text, because a parsed play gets its fielder from
  // there; otherwise the round trip would not give this value back.
  second.fielder = 5;
  second.pitcher = 0;
  second.runnerBefore2 = 12;
  second.result = 0x8;
  second.rbi = 2;
  second.scored = {7, 12};
  second.pitchSequence = "SBF";
  second.fieldingText = "5*3";
  game.plays = {first, second};
  return game;
}

TEST(Writer, WritesEveryLineInItsOrderAndForm) {
  // The time is written multiplied by 1000, and a member line ends with the pitch count after its
  // triples. At the end of a play, lists and texts follow their own length: 2,7,12 is two scored
  // runners, then 3,SBF and 3,5*3. An empty one is just its 0, so the first play ends in
  // 0,0,3,6-3.
  const std::string expected =
      "GAME 1746331500000\n"
      "gameset 1\n"
      "tmf curBatter 3\n"
      "tmf curPitcher 0\n"
      "tml curBatter 1\n"
      "tml curPitcher -1\n"
      "TNA BEF " +
      utf8ToCp932("ﾌｪﾆｯｸｽ") +
      "\n"
      "NMM 2\n"
      "Member\n" +
      utf8ToCp932("背番号/名前/交代回数/イニング・守備位置・打順/球数") +
      "\n"
      "MEM 18," +
      utf8ToCp932("山田") +
      ",2,0,1,1,12,-1,-1,95\n"
      "MEM 41,Bench,0,0\n"
      "TNA AFT Aft\n"
      "NMM 1\n"
      "Member\n" +
      utf8ToCp932("背番号/名前/交代回数/イニング・守備位置・打順/球数") +
      "\n"
      "MEM 7,Seven,1,0,6,1,0\n"
      "Score\n"
      "SCB 0,2,,2\n"
      "SCA 1,0,,1\n"
      "NPL 2\n"
      "PLY 1,0,1,0,0,0,0,7,6,0,-1,-1,-1,-1,-1,-1,1024,0,-1,-1,0,0,3,6-3\n"
      "PLY 1,3,3,2,1,4,57,18,5,0,-1,12,-1,-1,-1,-1,8,2,-1,-1,2,7,12,3,SBF,3,5*3\n";
  EXPECT_TRUE(sameBytes(gameFileBytes(smallGame()), expected));
}

// An empty item always stands between the innings and the total. With last half-inning 0, teamBef
// has one inning and gives "4,,9", while teamAft has none yet and gives ",8" even though
// halfRuns[1] is 5.
TEST(Writer, ScoreLinesFollowTheLastPlaysHalfInning) {
  struct Case {
    int32_t lastHalfInning;
    const char* scb;
    const char* sca;
  };
  const Case cases[] = {
      {0, "SCB 4,,9\n", "SCA ,8\n"},
      {1, "SCB 4,,9\n", "SCA 5,,8\n"},
      {-1, "SCB ,9\n", "SCA ,8\n"},
      {70, nullptr, nullptr},  // beyond the 36 half-innings: written up to 35
  };
  for (const Case& c : cases) {
    GameRecord game;
    game.halfRuns[0] = 4;
    game.halfRuns[1] = 5;
    game.befTotal = 9;
    game.aftTotal = 8;
    game.plays.resize(1);
    game.plays[0].halfInning = c.lastHalfInning;
    const std::string bytes = gameFileBytes(game);
    if (c.scb) {
      EXPECT_NE(bytes.find(c.scb), std::string::npos) << c.lastHalfInning << "\n" << bytes;
      EXPECT_NE(bytes.find(c.sca), std::string::npos) << c.lastHalfInning << "\n" << bytes;
    } else {
      // 36 half-innings make 18 items per team: the 4 set above and seventeen zeros.
      EXPECT_NE(bytes.find("SCB 4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,9\n"), std::string::npos)
          << bytes;
    }
  }
  // No plays: the score lines carry the totals only.
  GameRecord empty;
  empty.befTotal = 3;
  const std::string bytes = gameFileBytes(empty);
  EXPECT_NE(bytes.find("Score\nSCB ,3\nSCA ,0\nNPL 0\n"), std::string::npos) << bytes;
}

// Compares the fields one by one so that a failure names the field; the second save at the end
// then covers whatever else is written.
TEST(Writer, AReadingGivesTheRecordBack) {
  const GameRecord original = smallGame();
  GameRecord copy;
  ASSERT_TRUE(parse(gameFileBytes(original), copy));
  EXPECT_EQ(copy.gameTime, original.gameTime);
  EXPECT_EQ(copy.gameset, original.gameset);
  for (auto team : {&GameRecord::teamBef, &GameRecord::teamAft}) {
    const TeamRecord& a = original.*team;
    const TeamRecord& b = copy.*team;
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.curBatter, a.curBatter);
    EXPECT_EQ(b.curPitcher, a.curPitcher);
    ASSERT_EQ(b.memberCount, a.memberCount);
    for (int i = 0; i < a.memberCount; ++i) {
      const MemberRecord& x = a.members[i];
      const MemberRecord& y = b.members[i];
      EXPECT_EQ(y.number, x.number) << i;
      EXPECT_EQ(y.name, x.name) << i;
      EXPECT_EQ(y.pitchCount, x.pitchCount) << i;
      ASSERT_EQ(y.appearanceCount, x.appearanceCount) << i;
      for (int j = 0; j < x.appearanceCount; ++j) {
        EXPECT_EQ(y.appearances[j].start, x.appearances[j].start);
        EXPECT_EQ(y.appearances[j].position, x.appearances[j].position);
        EXPECT_EQ(y.appearances[j].order, x.appearances[j].order);
      }
    }
  }
  // Must stop the test on a mismatch, since the loop below indexes copy.plays by the original's
  // count.
  ASSERT_EQ(copy.playCount(), original.playCount());
  for (int i = 0; i < original.playCount(); ++i) {
    const PlayRecord& x = original.plays[i];
    const PlayRecord& y = copy.plays[i];
    EXPECT_EQ(y.kind, x.kind);
    EXPECT_EQ(y.halfInning, x.halfInning);
    EXPECT_EQ(y.outs, x.outs);
    EXPECT_EQ(y.balls, x.balls);
    EXPECT_EQ(y.strikes, x.strikes);
    EXPECT_EQ(y.battingOrder, x.battingOrder);
    EXPECT_EQ(y.pitches, x.pitches);
    EXPECT_EQ(y.batter, x.batter);
    EXPECT_EQ(y.fielder, x.fielder);
    EXPECT_EQ(y.pitcher, x.pitcher);
    EXPECT_EQ(y.runnerBefore2, x.runnerBefore2);
    EXPECT_EQ(y.result, x.result);
    EXPECT_EQ(y.rbi, x.rbi);
    EXPECT_EQ(y.scored, x.scored);
    EXPECT_EQ(y.pitchSequence, x.pitchSequence);
    EXPECT_EQ(y.fieldingText, x.fieldingText);
  }
  // The empty item before each total comes back as one more inning of 0 runs.
  for (int h = 0; h < 4; ++h) EXPECT_EQ(copy.halfRuns[h], original.halfRuns[h]) << h;
  EXPECT_EQ(copy.befTotal, 2);
  EXPECT_EQ(copy.aftTotal, 1);
  // And a second save gives the same bytes.
  EXPECT_TRUE(sameBytes(gameFileBytes(copy), gameFileBytes(original)));
}

// Pins down what parsing does not restore: leading spaces of a team name are dropped while
// trailing ones stay, and a fielder that contradicts the fielding text is replaced by the text's
// first digit.
TEST(Writer, KnownLossesOfARoundTrip) {
  GameRecord game = smallGame();
  game.teamAft.name = "  Padded ";
  game.plays[1].fielder = 9;  // disagrees with its fielding text 5*3
  GameRecord copy;
  parse(gameFileBytes(game), copy);
  EXPECT_EQ(copy.teamAft.name, "Padded ");
  EXPECT_EQ(copy.plays[1].fielder, 5);
}

TEST(Writer, PlayBasedKeysSurviveASave) {
  GameRecord game = smallGame();
  MemberRecord& ace = game.teamBef.members[0];
  // A first key of 10000 is what marks the team's keys as play based, and keyEncoding() must still
  // recognise it after the round trip.
  ace.appearances[0] = {10000, 1, 1};
  ace.appearances[1] = {10001, -1, -1};
  GameRecord copy;
  parse(gameFileBytes(game), copy);
  EXPECT_EQ(keyEncoding(copy.teamBef), KeyEncoding::PlayBased);
  EXPECT_EQ(copy.teamBef.members[0].appearances[1].start, 10001);

  // A team whose first key is neither 0 nor 10000 still writes every triple,
  // so the line carries the items its count promises.
  game.teamBef.members[0].appearances[0].start = 5;
  // The assignment empties copy before it is passed on, so values from the first parse cannot
  // satisfy the checks below.
  parse(gameFileBytes(game), copy = GameRecord());
  EXPECT_EQ(copy.teamBef.members[0].appearances[0].start, 5);
  // The pitch count comes after the triples, so it reads back as 95 only if both triples were
  // written.
  EXPECT_EQ(copy.teamBef.members[0].pitchCount, 95);
}

TEST(Writer, AMemberWithoutAppearancesKeepsNameNumberAndPitches) {
  GameRecord game = smallGame();
  game.teamBef.members[1].pitchCount = 12;
  GameRecord copy;
  parse(gameFileBytes(game), copy);
  EXPECT_EQ(copy.teamBef.members[1].number, 41);
  EXPECT_EQ(copy.teamBef.members[1].name, "Bench");
  EXPECT_EQ(copy.teamBef.members[1].pitchCount, 12);
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("nubara-save-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }
  // Counts direct entries only, without descending into subfolders, which is enough to reveal a
  // leftover temporary file beside the target.
  size_t entries() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_),
                                             std::filesystem::directory_iterator()));
  }

  std::filesystem::path folder_;
};

TEST_F(SaveTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  const std::string target = path("game.txt");
  { std::ofstream(target) << "old contents"; }
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(save(smallGame(), target).ok());
  std::string bytes;
  ASSERT_TRUE(readFile(target, bytes).ok());
  EXPECT_TRUE(sameBytes(bytes, gameFileBytes(smallGame())));
  EXPECT_EQ(entries(), 1u);
  struct stat info {};
  ::stat(target.c_str(), &info);
  // The mask drops the file type bits, leaving the permissions, which must still be the 0640 given
  // to the old file.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(SaveTest, SavingThroughALinkUpdatesTheFileItPointsTo) {
  const std::string real = path("real.txt");
  const std::string link = path("link.txt");
  { std::ofstream(real) << "old"; }
  std::filesystem::create_symlink(real, link);
  ASSERT_TRUE(save(smallGame(), link).ok());
  // If the new file were put in place under the link's own name, the link would become a regular
  // file and real.txt would keep its old text.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  std::string bytes;
  readFile(real, bytes);
  EXPECT_TRUE(sameBytes(bytes, gameFileBytes(smallGame())));
}

TEST_F(SaveTest, AFailedSaveNamesTheFileAndChangesNothing) {
  const std::string missingFolder = path("no/such/folder/game.txt");
  const Status status = save(smallGame(), missingFolder);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find(missingFolder), std::string::npos) << status.message();

  const std::string folderTarget = path("a-folder");
  std::filesystem::create_directory(folderTarget);
  const Status overFolder = save(smallGame(), folderTarget);
  EXPECT_FALSE(overFolder.ok());
  EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
  // The one entry is a-folder itself, so the first failed save did not create the missing parent
  // folders either.
  EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

}  // namespace
}  // namespace nubara
