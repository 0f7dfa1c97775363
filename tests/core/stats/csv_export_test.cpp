/*
 * Pins down the exact bytes that csvBytes makes of a GameRecord, the date text that ctimeText
 * gives, and the file that exportCsv leaves on disk. Games are built in memory, and the resulting
 * text is either compared whole, as with the golden file, or cut up by helpers such as
 * lineScoreLines and battingRow so that one table can be checked alone. The output is CP932, so
 * expected Japanese text goes through utf8ToCp932, or the result is converted back, before the two
 * meet. Expected dates hold only when the local zone is Asia/Tokyo. The file tests share a
 * temporary folder path that their fixture sets up before each test and clears after it.
 */
#include "stats/csv_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "byte_compare.h"
#include "io/file_io.h"
#include "stats/replay.h"
#include "test_games.h"
#include "text/cp932.h"

namespace nubara {
namespace {

using test::addAppearance;
using test::addMember;
using test::battingPlay;
using test::runningPlay;
using test::sameBytes;
using test::substitutionPlay;
using R = PlayResult;

// Binary mode keeps line ends and CP932 bytes as they are on disk. A file that cannot be opened
// gives an empty string rather than an error, so a caller that relies on the file must check for
// that itself.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A two-inning game in which each team bats twice, with a pitching change,
// a steal, an error, a name with a double quote and a member who never
// played. The pending entry after the last play is in half-inning 4.
GameRecord smallGame() {
  GameRecord game;
  game.gameTime = 1777867500;  // 2026-05-04 13:05 in Tokyo
  TeamRecord& bef = game.teamBef;
  bef.name = utf8ToCp932("ﾌｪﾆｯｸｽ");
  // The triple is an appearance: its second value ends up in the position cell and its third in
  // the batting order cell, with -1 standing for the bench. The optional last argument of
  // addMember is the pitch count, and a member with none gets no pitching row.
  addMember(bef, 1, utf8ToCp932("山田一郎"), {{0, 6, 1}});
  addMember(bef, 7, utf8ToCp932("ジョー\"J\""), {{0, 2, 2}});
  addMember(bef, 18, utf8ToCp932("佐藤"), {{0, 1, 3}}, 41);
  addMember(bef, 30, utf8ToCp932("控選手"), {});
  TeamRecord& aft = game.teamAft;
  aft.name = utf8ToCp932("青葉ベアーズ");
  addMember(aft, 2, utf8ToCp932("鈴木"), {{0, 6, 1}});
  addMember(aft, 11, utf8ToCp932("高橋"), {{0, 1, 2}, {6, -1, -1}}, 30);
  addMember(aft, 19, utf8ToCp932("伊藤"), {{0, -1, -1}, {6, 1, 2}}, 9);

  std::vector<PlayRecord> plays = {
      battingPlay(0, 1, 1, R::Single, 8),
      battingPlay(0, 7, 1, R::HomeRun, 0, 2, {1, 7}),
      battingPlay(0, 18, 1, R::Strikeout, 2),
      battingPlay(0, 1, 1, R::Out, 6),
      battingPlay(0, 7, 1, R::ReachedOnError, 6),
      battingPlay(0, 18, 1, R::Out, 1),
      battingPlay(1, 2, 2, R::Walk),
      runningPlay(1, 2, R::StealSecond, 2),
      battingPlay(1, 11, 2, R::Double, 7, 1, {2}),
      battingPlay(1, 2, 2, R::Strikeout, 2),
      battingPlay(1, 11, 2, R::Sacrifice, 2),
      battingPlay(1, 2, 2, R::Out, 6),
      substitutionPlay(PlayKind::PitchingChange, 2, 0),
      battingPlay(2, 1, 2, R::HitByPitch),
      battingPlay(2, 7, 2, R::DoublePlay, 6),
      battingPlay(2, 18, 2, R::Strikeout, 2),
      battingPlay(3, 2, 2, R::Out, 6),
      battingPlay(3, 11, 2, R::Out, 2),
      battingPlay(3, 2, 2, R::Strikeout, 2),
  };
  // Index 7 is the steal of second, and the runner on first before it is number 2, who has just
  // walked. The index counts from the top of the list, so a play inserted before the steal means
  // changing it here too.
  plays[7].runnerBefore1 = 2;
  PlayRecord pending;
  // The last entry sets the width of the line score: 4 / 2 gives two innings, so half-innings 0 to
  // 3 are shown. Without this entry the last play would be in half-inning 3, and 3 / 2 would show
  // only one.
  pending.halfInning = 4;
  plays.push_back(pending);
  game.plays = plays;
  // The runs are set by hand to agree with the plays: the home run brings in two in half-inning 0
  // and the double one in half-inning 1. The replay comes last because it needs the finished list
  // of plays.
  game.halfRuns[0] = 2;
  game.halfRuns[1] = 1;
  game.befTotal = 2;
  game.aftTotal = 1;
  replayStatistics(game);
  return game;
}

TEST(CsvBytes, SmallGameMatchesItsGoldenFile) {
  const std::string golden = readBytes(NUBARA_TEST_DATA_DIR "/stats_small_game.csv");
  // An unreadable golden file would come back empty, so this stops the test with a clear cause
  // before the comparison.
  ASSERT_FALSE(golden.empty());
  const std::string actual = csvBytes(smallGame());
  EXPECT_TRUE(sameBytes(actual, golden));
}

// The line score part of the bytes: the three lines after the date record.
std::vector<std::string> lineScoreLines(const std::string& csv) {
  std::vector<std::string> lines;
  std::istringstream in(csv);
  std::string line;
  // The date text ends with a line feed inside its quotes, so the date record takes up two text
  // lines: k = 0 holds the date and k = 1 only the closing quote. The header and the two team rows
  // are therefore k = 2 to 4. Shorter input simply gives fewer lines.
  for (int k = 0; k < 5 && std::getline(in, line); ++k)
    if (k >= 2) lines.push_back(line);
  return lines;
}

TEST(CsvBytes, LineScoreShowsHalfTheLastPlaysHalfInningWithinTheArray) {
  struct Case {
    bool hasPlays;
    int32_t lastHalfInning;
    std::string header;
    std::string befRow;
    std::string aftRow;
  };
  // The innings shown are the last half-inning divided by 2, rounded toward zero: 17 gives 8, 18
  // gives 9, and 1, 0 and -1 all give none. A large negative value such as -40 must also give
  // none, and so must a game without plays.
  const Case cases[] = {
      {true, 17, ",1,2,3,4,5,6,7,8,\"Total\"", "\"B\",100,102,104,106,108,110,112,114,7",
       "\"A\",101,103,105,107,109,111,113,115,8"},
      {true, 18, ",1,2,3,4,5,6,7,8,9,\"Total\"", "\"B\",100,102,104,106,108,110,112,114,116,7",
       "\"A\",101,103,105,107,109,111,113,115,117,8"},
      {true, 3, ",1,\"Total\"", "\"B\",100,7", "\"A\",101,8"},
      {true, 1, ",\"Total\"", "\"B\",7", "\"A\",8"},
      {true, 0, ",\"Total\"", "\"B\",7", "\"A\",8"},
      {true, -1, ",\"Total\"", "\"B\",7", "\"A\",8"},
      {true, -40, ",\"Total\"", "\"B\",7", "\"A\",8"},
      {false, 0, ",\"Total\"", "\"B\",7", "\"A\",8"},
  };
  for (const Case& c : cases) {
    GameRecord game;
    game.teamBef.name = "B";
    game.teamAft.name = "A";
    // Every slot gets a different value, so a cell taken from the wrong half-inning shows up. Even
    // slots belong to teamBef and odd ones to teamAft: inning 2 reads 102 in one row and 103 in
    // the other.
    for (int32_t i = 0; i < kHalfInningSlots; ++i) game.halfRuns[static_cast<size_t>(i)] = 100 + i;
    game.befTotal = 7;
    game.aftTotal = 8;
    if (c.hasPlays) {
      // An earlier play in half-inning 0 makes sure that the last play decides the width, not the
      // first.
      PlayRecord first;
      first.halfInning = 0;
      PlayRecord last;
      last.halfInning = c.lastHalfInning;
      game.plays = {first, last};
    }
    const std::string csv = csvBytes(game);
    const std::vector<std::string> expected = {c.header, c.befRow, c.aftRow};
    EXPECT_EQ(lineScoreLines(csv), expected) << "last half-inning " << c.lastHalfInning;
  }
}

TEST(CsvBytes, LineScoreNeverReadsBeyondItsThirtySixHalfInnings) {
  for (int32_t last : {35, 36, 37, 1000, 2147483647}) {
    GameRecord game;
    for (int32_t i = 0; i < kHalfInningSlots; ++i) game.halfRuns[static_cast<size_t>(i)] = i;
    PlayRecord play;
    play.halfInning = last;
    game.plays = {play};
    const std::vector<std::string> lines = lineScoreLines(csvBytes(game));
    ASSERT_EQ(lines.size(), 3u);
    // Mirrors the limit under test: 35 / 2 gives 17 innings, 36 / 2 gives 18, and anything larger
    // stays at 18, because the 36 slots hold two halves for each of 18 innings.
    const int32_t innings = last / 2 < 18 ? last / 2 : 18;
    // The header has one comma before each inning number and one before the total, hence innings +
    // 1.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), innings + 1) << last;
    // Each slot holds its own index, so the end of a row tells which slot was read last. With 18
    // innings teamBef ends on slot 34 and teamAft on 35; with 17 they end on 32 and 33. The 0
    // after it is the total, which was never set.
    const std::string tail = innings == 18 ? "34,0" : "32,0";
    EXPECT_TRUE(lines[1].ends_with(tail)) << last << ": " << lines[1];
    EXPECT_TRUE(lines[2].ends_with(innings == 18 ? "35,0" : "33,0")) << last << ": " << lines[2];
  }
}

// The runs of every inning shown, whatever the number of innings: small
// counts in each lane (the two rows interleave in halfRuns), a count that is
// no digit in the last inning shown, and one just after it, which no row shows.
TEST(CsvBytes, LineScoreRowsShowEachTeamsRunsInTheirInnings) {
  struct Case {
    int32_t innings;
    int32_t odd;  // put at half-inning `at`, or nowhere when at is -1
    int32_t at;
  };
  // With nine innings, half-innings 16 and 17 are the two cells of the last inning shown, while 18
  // and 19 lie just past it. A 10 or a negative number in a shown slot must be printed in full,
  // and one in a hidden slot must change nothing.
  const Case cases[] = {
      {1, 0, -1},  {8, 0, -1},   {9, 0, -1},   {10, 0, -1},  {15, 0, -1},  {16, 0, -1},
      {17, 0, -1}, {18, 0, -1},  {9, 10, 16},  {9, 10, 17},  {9, -1, 17},  {9, 10, 18},
      {9, 10, 19}, {16, 10, 31}, {16, -3, 30}, {16, 10, 32}, {17, 10, 33}, {18, 12, 35},
  };
  for (const Case& c : cases) {
    GameRecord game;
    game.teamBef.name = "B";
    game.teamAft.name = "A";
    // The formula keeps every count between 0 and 9 and makes neighbours differ: it starts 0, 7,
    // 5, 2. Swapped rows or shifted innings therefore change the text.
    for (int32_t i = 0; i < kHalfInningSlots; ++i)
      game.halfRuns[static_cast<size_t>(i)] = (i * 7 + i / 2) % 10;
    if (c.at >= 0) game.halfRuns[static_cast<size_t>(c.at)] = c.odd;
    PlayRecord last;
    last.halfInning = 2 * c.innings;
    game.plays = {last};
    std::string header;
    std::string rows[2] = {"\"B\"", "\"A\""};
    for (int32_t j = 0; j < c.innings; ++j) {
      header += "," + std::to_string(j + 1);
      for (int32_t parity : {0, 1})
        rows[parity] += "," + std::to_string(game.halfRuns[static_cast<size_t>(2 * j + parity)]);
    }
    const std::vector<std::string> expected = {header + ",\"Total\"", rows[0] + ",0",
                                               rows[1] + ",0"};
    EXPECT_EQ(lineScoreLines(csvBytes(game)), expected)
        << c.innings << " innings, " << c.odd << " at " << c.at;
  }
}

// The bytes of teamBef's batting row for its only member.
std::string battingRow(const GameRecord& game) {
  // The first column header ending in this cell belongs to teamBef's batting table, so the line
  // after it is the first member's row. The game must have a member in teamBef; with none, that
  // line would be the totals. The result is UTF-8, for readable comparisons.
  const std::string csv = csvBytes(game);
  const std::string header = utf8ToCp932("\"エラー\"\n");
  const size_t from = csv.find(header) + header.size();
  return cp932ToUtf8(csv.substr(from, csv.find('\n', from) - from));
}

TEST(CsvBytes, HistoryCellsAndQuotedNames) {
  struct Case {
    const char* name;
    std::vector<Appearance> appearances;
    const char* row;
  };
  // Each appearance is {start, position, order}, while the row shows the orders first and the
  // positions second. In the file any value of 0 or below is written as b: {0, 1, 9}, {2, 0, 8},
  // {4, 3, 0}, {6, -1, 7} give the orders 9,8,b,7 and the positions 1,b,3,b. The window lines of
  // statisticsLines differ here, as they write 0 as a number.
  const Case cases[] = {
      {"orders and positions with bench entries",
       {{0, 6, 3}, {12, -1, -1}},
       "5,\"N\",\"3,b\",\"6,b\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"zero is a bench entry in the file",
       {{0, 0, 0}, {3, 9, 1}},
       "5,\"N\",\"b,1\",\"b,9\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"no appearances: two empty cells", {}, "5,\"N\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"one entry", {{0, 9, 1}}, "5,\"N\",\"1\",\"9\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"one entry on the bench", {{0, -1, -1}}, "5,\"N\",\"b\",\"b\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"one entry, position 0", {{0, 0, 9}}, "5,\"N\",\"9\",\"b\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"one entry above 9", {{0, 12, 10}}, "5,\"N\",\"10\",\"12\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"three entries",
       {{0, 7, 2}, {3, 8, 5}, {5, 9, 6}},
       "5,\"N\",\"2,5,6\",\"7,8,9\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"four entries with bench entries",
       {{0, 1, 9}, {2, 0, 8}, {4, 3, 0}, {6, -1, 7}},
       "5,\"N\",\"9,8,b,7\",\"1,b,3,b\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"four entries, the last above 9",
       {{0, 1, 2}, {1, 3, 4}, {2, 5, 6}, {3, 10, 7}},
       "5,\"N\",\"2,4,6,7\",\"1,3,5,10\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"two entries, the second below -1",
       {{0, 1, 2}, {1, -5, 3}},
       "5,\"N\",\"2,3\",\"1,b\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"five entries",
       {{0, 1, 2}, {1, 3, 4}, {2, 5, 6}, {3, 7, 8}, {4, 9, 1}},
       "5,\"N\",\"2,4,6,8,1\",\"1,3,5,7,9\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"values above 9 and below -1",
       {{0, 6, 3}, {4, 12, 10}, {8, -7, -2}},
       "5,\"N\",\"3,10,b\",\"6,12,b\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"all ten entries",
       {{0, 1, 9},
        {1, -1, -1},
        {2, 2, 8},
        {3, 0, 0},
        {4, 3, 7},
        {5, 4, 6},
        {6, 5, 5},
        {7, 6, 4},
        {8, 7, 3},
        {9, 8, 2}},
       "5,\"N\",\"9,b,8,b,7,6,5,4,3,2\",\"1,b,2,b,3,4,5,6,7,8\",0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
  };
  for (const Case& c : cases) {
    GameRecord game;
    addMember(game.teamBef, 5, "N", {});
    for (const Appearance& a : c.appearances) addAppearance(game.teamBef, 0, a);
    EXPECT_EQ(battingRow(game), c.row) << c.name;
  }

  struct NameCase {
    const char* name;
    const char* cell;
  };
  const NameCase names[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"a,b", "\"a,b\""},  // commas are safe inside quotes
      {"松井", "\"松井\""},
      // A '"' first or last in names of 4 to 17 bytes, which are copied in
      // two pieces that overlap.
      {"abc\"", "\"abc\"\"\""},
      {"\"bcdefg", "\"\"\"bcdefg\""},
      {"abcdefg\"", "\"abcdefg\"\"\""},
      {"\"bcdefghijklmnop", "\"\"\"bcdefghijklmnop\""},
      {"abcdefghijklmno\"", "\"abcdefghijklmno\"\"\""},
      {"abcdefghijklmnopq", "\"abcdefghijklmnopq\""},
      // Names of 17 to 32 bytes, copied in two pieces of sixteen.
      {"\"bcdefghijklmnopq", "\"\"\"bcdefghijklmnopq\""},
      {"abcdefghijklmnop\"", "\"abcdefghijklmnop\"\"\""},
      {"abcdefghijklmnopqrstuvwxyz01234\"", "\"abcdefghijklmnopqrstuvwxyz01234\"\"\""},
      {"abcdefghijklmnop\"rstuvwxyz012345", "\"abcdefghijklmnop\"\"rstuvwxyz012345\""},
      {"青葉フォレスターズ", "\"青葉フォレスターズ\""},
      {"abcdefghijklmnopqrstuvwxyz0123456", "\"abcdefghijklmnopqrstuvwxyz0123456\""},
  };
  for (const NameCase& n : names) {
    GameRecord game;
    addMember(game.teamBef, 5, utf8ToCp932(n.name), {});
    game.teamBef.name = utf8ToCp932(n.name);
    const std::string row = battingRow(game);
    // The member has no appearances, so two empty cells follow the name, and the first of them
    // marks where the name cell ends. Starting at 2 skips the member number 5 and its comma.
    EXPECT_EQ(row.substr(2, row.find(",\"\",") - 2), n.cell) << n.name;
    const std::string csv = cp932ToUtf8(csvBytes(game));
    // The game has no plays, so the line score row is just the team name and a total of 0.
    EXPECT_NE(csv.find("\n" + std::string(n.cell) + ",0\n"), std::string::npos) << n.name;
    // In a table heading the team name and the title share one quoted cell. The closing quote
    // after the name is therefore dropped too, while quotes doubled inside the name stay.
    const std::string cellBody = std::string(n.cell).substr(1);  // without its opening quote
    EXPECT_NE(csv.find("\n\"" + cellBody.substr(0, cellBody.size() - 1) + " 打撃成績\"\n"),
              std::string::npos)
        << n.name;
    EXPECT_NE(csv.find("\n\"" + cellBody.substr(0, cellBody.size() - 1) + " 投手成績\"\n"),
              std::string::npos)
        << n.name;
  }
}

// A CSV far larger than any game's, then a small one: the first keeps every
// byte of its long names, and the second is as it is alone. Appending keeps
// what the buffer held before.
TEST(CsvBytes, LongNamesAndAppendedBytes) {
  GameRecord large;
  std::string name(40000, 'x');
  name[123] = '"';
  std::string cell = name;
  cell.insert(123, "\"");
  // Ten pitches for each member put every one of them in the pitching table as well as the batting
  // table.
  for (int32_t i = 0; i < kMaxMembers; ++i) addMember(large.teamBef, i, name, {}, 10);
  large.teamAft.name = name;
  const std::string csv = csvBytes(large);
  size_t rows = 0;
  // The comma in front of the cell limits the count to member rows, since a team name stands at
  // the start of its line.
  for (size_t at = csv.find(",\"" + cell + "\","); at != std::string::npos;
       at = csv.find(",\"" + cell + "\",", at + 1))
    ++rows;
  EXPECT_EQ(rows, 2u * kMaxMembers);  // a batting row and a pitching row for each
  // This is the heading of the last table in the output, so finding it intact shows that the text
  // after all the long rows was kept too.
  EXPECT_NE(csv.find("\n\"" + cell + utf8ToCp932(" 投手成績\"\n")), std::string::npos);

  const std::string golden = readBytes(NUBARA_TEST_DATA_DIR "/stats_small_game.csv");
  // Exporting the small game right after the huge one shows that nothing carries over from one
  // call to the next.
  EXPECT_TRUE(sameBytes(csvBytes(smallGame()), golden));
  std::string appended = "kept";
  appendCsvBytes(smallGame(), appended);
  EXPECT_TRUE(sameBytes(appended, "kept" + golden));
}

TEST(CsvBytes, NumbersAreWrittenAsPrintfWritesThem) {
  const int32_t values[] = {
      0, 9, 10, 99, 100, 101, 999, 1000, 65536, -1, -9, -10, -100, 2147483647, -2147483647 - 1};
  for (int32_t v : values) {
    GameRecord game;
    addMember(game.teamBef, v, "N", {});
    MemberCounters& c = game.teamBef.members[0].counters;
    c.plateAppearances = v;
    c.errors = v;
    c.walks = v;
    c.hitByPitch = 1;                        // the sum wraps like an int32
    game.teamBef.members[0].pitchCount = v;  // a pitcher's row when above 0
    char expected[160];
    // The addition is done unsigned because 2147483647 + 1 would overflow a signed int. It wraps
    // to -2147483648, which is the value the column for walks and hit batsmen must show.
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(v) + 1u);
    std::snprintf(expected, sizeof expected, "%d,\"N\",\"\",\"\",%d,0,0,0,0,0,%d,0,0,0,0,0,0,%d", v,
                  v, sum, v);
    EXPECT_EQ(battingRow(game), expected) << v;

    const std::string csv = csvBytes(game);
    // This cell ends the header of teamBef's pitching table, so the text up to the next line feed
    // is the only pitcher's row. When the pitch count is 0 or below there is no row, and the blank
    // line before the next table makes the cut come out empty.
    const std::string header = utf8ToCp932("\"暴投\"\n");
    const size_t from = csv.find(header) + header.size();
    const std::string pitchingRow = csv.substr(from, csv.find('\n', from) - from);
    if (v > 0) {
      std::snprintf(expected, sizeof expected, "%d,\"N\",0.00,%d,0,0,0,0,0,0,0,0", v, v);
      EXPECT_EQ(pitchingRow, expected) << v;
    } else {
      EXPECT_EQ(pitchingRow, "") << v;
    }
  }
}

// Every counter lands in its own column, in the rows and in the totals, on
// the road for counters from 0 to 9 and on the road for any other. The
// counters that no column shows hold 99, so that one picked by mistake shows.
TEST(CsvBytes, CountersGoToTheirColumns) {
  struct Case {
    const char* name;
    std::array<int32_t, 14> batting;  // in the order of the columns
    std::array<int32_t, 8> pitching;  // after the pitches
  };
  const Case cases[] = {
      {"0 to 9", {1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"all different",
       {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
       {30, 31, 32, 33, 34, 35, 36, 37}},
      {"one below 0", {1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, -1}, {1, 2, 3, 4, 5, 6, 7, -3}},
  };
  // Writes the values as cells with commas between them, each multiplied by times: 1 gives a
  // member's own row and 2 the totals of two equal members.
  auto joined = [](auto values, int32_t times) {
    std::string text;
    for (int32_t v : values) text += (text.empty() ? "" : ",") + std::to_string(v * times);
    return text;
  };
  for (const Case& k : cases) {
    GameRecord game;
    // Two members with the same counters make each total exactly twice the member's value, so a
    // total that skips a row or takes the wrong column does not match.
    for (int32_t number : {5, 6}) {
      const int32_t index = addMember(game.teamBef, number, "N", {{0, 1, 1}}, 50);
      const auto& b = k.batting;
      const auto& p = k.pitching;
      // Designated initializers must follow the order in which the fields are declared, not the
      // order of the columns, which is why the indexes jump about. Walks get one less than the
      // column's value because the hit by pitch adds it back: a 7 in the table comes from 6 + 1.
      game.teamBef.members[static_cast<size_t>(index)].counters =
          MemberCounters{.plateAppearances = b[0],
                         .atBats = b[1],
                         .hits = b[2],
                         .doubles = b[3],
                         .triples = b[4],
                         .homeRuns = b[5],
                         .stolenBases = b[7],
                         .walks = b[6] - 1,
                         .hitByPitch = 1,  // one column with the walks
                         .rbi = b[9],
                         .runs = 99,
                         .timesOnBase = b[11],
                         .strikeouts = b[10],
                         .sacrifices = b[8],
                         .chances = b[12],
                         .errors = b[13],
                         .passedBalls = 99,
                         .earnedRuns = p[0],
                         .runsAllowed = p[1],
                         .hitsAllowed = p[2],
                         .walksAllowed = p[4],
                         .hitBatsmen = p[5],
                         .homeRunsAllowed = p[3],
                         .outsPitched = 99,
                         .wildPitches = p[7],
                         .strikeoutsPitched = p[6]};
    }
    const std::string csv = csvBytes(game);
    // The text from the line feed before the row up to the start of member 6's row is matched, so
    // an extra or missing cell at either end also fails.
    EXPECT_NE(csv.find("\n5,\"N\",\"1\",\"1\"," + joined(k.batting, 1) + "\n6,"), std::string::npos)
        << k.name;
    EXPECT_NE(csv.find(utf8ToCp932(",合計,,,") + joined(k.batting, 2) + "\n"), std::string::npos)
        << k.name;
    // The 99 in outsPitched does appear here, as 99 / 3 = 33.00 innings. The 50 is the pitch
    // count, and the eight counters come after it.
    EXPECT_NE(csv.find("\n6,\"N\",33.00,50," + joined(k.pitching, 1) + "\n"), std::string::npos)
        << k.name;
  }
}

TEST(CsvBytes, InningsPitchedArePrintedLikePrintfTwoDecimals) {
  struct Case {
    int32_t outs;
    const char* text;
  };
  const Case cases[] = {{0, "0.00"}, {1, "0.33"}, {2, "0.67"},
                        {7, "2.33"}, {8, "2.67"}, {9, "3.00"}};
  auto pitchingCell = [](int32_t outs) {
    GameRecord game;
    addMember(game.teamAft, 11, "P", {{0, 1, 9}}, 50);
    game.teamAft.members[0].counters.outsPitched = outs;
    const std::string csv = csvBytes(game);
    // The member appears in both the batting and the pitching table with the same first two cells,
    // so the search runs from the end to land on the pitching row. Those cells are 7 bytes long,
    // and the innings run from there to the next comma.
    const size_t row = csv.rfind("11,\"P\",");
    return csv.substr(row + 7, csv.find(',', row + 7) - row - 7);
  };
  for (const Case& c : cases) EXPECT_EQ(pitchingCell(c.outs), c.text) << c.outs;
  // Goes through every count of outs up to 2999 against printf, and ASSERT stops at the first
  // difference instead of reporting thousands.
  for (int32_t outs = 0; outs < 3000; outs += 1) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f", outs * (1.0 / 3.0));
    ASSERT_EQ(pitchingCell(outs), expected) << outs;
  }
  // Negative outs keep their sign, so -7 reads -2.33, and the largest int32 gives 715827882.33.
  // The product is computed in double, so these values do not overflow.
  for (int32_t outs : {-1, -7, 1 << 30, 2147483647}) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f", outs * (1.0 / 3.0));
    EXPECT_EQ(pitchingCell(outs), expected) << outs;
  }
}

TEST(CsvBytes, EmptyTeamsHaveTheirFrameOnly) {
  GameRecord game;  // no plays, no names, no members
  // Without members a batting table still has its title, header and a row of zero totals, while a
  // pitching table has only its title and header. Both batting tables come before both pitching
  // tables, and the game time of 0 reads as nine in the morning in Tokyo.
  const std::string expected =
      "\"試合日時\",\"Thu Jan 01 09:00:00 1970\n\"\n"
      ",\"Total\"\n"
      "\"\",0\n"
      "\"\",0\n\n\n"
      "\" 打撃成績\"\n"
      "\"背番号\",\"名前\",\"打順\",\"守備位置\",\"打席数\",\"打数\",\"安打数\",\"2塁打\","
      "\"3塁打\","
      "\"本塁打\",\"四死球\",\"盗塁\",\"犠打\",\"打点\",\"三振\",\"出塁\",\"守備機会\",\"エラー\"\n"
      ",合計,,,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
      "\" 打撃成績\"\n"
      "\"背番号\",\"名前\",\"打順\",\"守備位置\",\"打席数\",\"打数\",\"安打数\",\"2塁打\","
      "\"3塁打\","
      "\"本塁打\",\"四死球\",\"盗塁\",\"犠打\",\"打点\",\"三振\",\"出塁\",\"守備機会\",\"エラー\"\n"
      ",合計,,,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
      "\n\" 投手成績\"\n"
      "\"背番号\",\"名前\",\"投球回数\",\"投球数\",\"自責点\",\"失点\",\"被安打\",\"被本塁打\","
      "\"四球\",\"死球\",\"奪三振\",\"暴投\"\n"
      "\n\" 投手成績\"\n"
      "\"背番号\",\"名前\",\"投球回数\",\"投球数\",\"自責点\",\"失点\",\"被安打\",\"被本塁打\","
      "\"四球\",\"死球\",\"奪三振\",\"暴投\"\n";
  EXPECT_TRUE(sameBytes(csvBytes(game), utf8ToCp932(expected)));
}

TEST(CtimeText, LocalTimeWithATwoDigitDay) {
  // The tests run in Asia/Tokyo (UTC+9).
  struct Case {
    int32_t gameTime;
    const char* text;
  };
  // The cases cover days below 10, which are written with a leading zero, the second before the
  // epoch, and both ends of the int32 range.
  const Case cases[] = {
      {0, "Thu Jan 01 09:00:00 1970\n"},          {1777867500, "Mon May 04 13:05:00 2026\n"},
      {1777781100, "Sun May 03 13:05:00 2026\n"}, {-1, "Thu Jan 01 08:59:59 1970\n"},
      {2147483647, "Tue Jan 19 12:14:07 2038\n"}, {-2147483647 - 1, "Sat Dec 14 05:45:52 1901\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ctimeText(c.gameTime), c.text) << c.gameTime;
}

TEST(CtimeText, AgreesWithTheCLibraryApartFromTheDaysPadding) {
  // The step is 37 days and 481 seconds, so the time of day shifts along with the date over the
  // roughly 1,300 samples. The counter is 64 bits wide because the step past the last sample no
  // longer fits in an int32.
  for (int64_t t = -2147483648LL; t <= 2147483647LL; t += 86413LL * 37) {
    const std::time_t seconds = static_cast<std::time_t>(t);
    char buffer[64];
    ASSERT_NE(ctime_r(&seconds, buffer), nullptr);
    std::string expected = buffer;
    // The C library pads a one-digit day with a space, as in "Jan  1", where ctimeText writes "Jan
    // 01". Index 8 is the first character of the day, after the weekday and the month with their
    // spaces.
    if (expected[8] == ' ') expected[8] = '0';
    ASSERT_EQ(ctimeText(static_cast<int32_t>(t)), expected) << t;
  }
}

// Gives each test a fresh folder of its own and removes it afterwards. The tests may leave only
// out.csv in it, because the folder has to be empty before it can be deleted.
class ExportCsvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/nubara_csv_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The export goes first because rmdir refuses a folder that still has something in it. A test
    // that left no out.csv is fine, as the result of the removal is ignored.
    std::remove((folder_ + "/out.csv").c_str());
    ::rmdir(folder_.c_str());
  }
  std::string folder_;
};

TEST_F(ExportCsvTest, WritesTheCsvBytesOverAnyOldFile) {
  const std::string path = folder_ + "/out.csv";
  {
    // The stream lives only inside this block, so the old content is flushed and the file closed
    // before the export replaces it.
    std::ofstream old(path, std::ios::binary);
    old << std::string(100000, 'x');  // longer than the export: nothing of it may remain
  }
  const GameRecord game = smallGame();
  const Status status = exportCsv(game, path);
  ASSERT_TRUE(status.ok()) << status.message();
  EXPECT_TRUE(sameBytes(readBytes(path), csvBytes(game)));
}

TEST_F(ExportCsvTest, FailureNamesTheFileAndLeavesNothingBehind) {
  // The parent folders do not exist, so the export has nowhere to write. It must report this
  // through its Status, with the full path in the message.
  const std::string missingFolder = folder_ + "/no/such/folder/out.csv";
  const Status missing = exportCsv(smallGame(), missingFolder);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find(missingFolder), std::string::npos) << missing.message();

  // A folder cannot be replaced by a file; the temporary file written beside
  // it must be gone afterwards.
  const std::string aFolder = folder_ + "/out.csv";
  ASSERT_EQ(::mkdir(aFolder.c_str(), 0700), 0);
  const Status folder = exportCsv(smallGame(), aFolder);
  EXPECT_FALSE(folder.ok());
  EXPECT_NE(folder.message().find(aFolder), std::string::npos) << folder.message();
  // Listing the whole folder catches a leftover under any name: the only entry allowed is the
  // out.csv folder made above.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"out.csv"});
  // rmdir succeeds only on an empty folder, so this also shows that the failed export put nothing
  // inside it.
  EXPECT_EQ(::rmdir(aFolder.c_str()), 0);
}

}  // namespace
}  // namespace nubara
