#include "gamefile/game_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefile/reader/fast_paths.h"
#include "gamefile/reader/reused_rows.h"
#include "text/cp932.h"

namespace nubara {
namespace {

// Every case runs twice: with the canonical form's fast paths, and with the
// tokenizers alone, which must read every line the same.
class Reader : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { reader::setFastPathsEnabled(GetParam()); }
  void TearDown() override { reader::setFastPathsEnabled(true); }
};

INSTANTIATE_TEST_SUITE_P(Paths, Reader, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "FastPaths" : "TokenizersOnly";
                         });

// A diagnostic's text as nubara-report prints it.
std::string reasonOf(const Diagnostic& diagnostic) {
  return diagnosticReason(diagnostic, Language::English);
}

GameRecord read(const std::string& bytes, Diagnostics* diagnostics = nullptr) {
  GameRecord game;
  parse(bytes, game, diagnostics);
  return game;
}

// A PLY line: twenty numbered items, then `tail` as written after them.
std::string playLine(const std::string& tail) {
  return "PLY 1,0,1,2,1,3,14,18,205,0,-1,-1,-1,18,-1,-1,1,0,-1,-1" + tail + "\n";
}

TEST_P(Reader, CrLfAndLfLineEndsReadTheSame) {
  const std::string lf = "GAME 1746331500000\ngameset 1\nTNA BEF Alpha\nNMM 1\nMEM 7,Seven,0,0\n";
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const GameRecord a = read(lf), b = read(crlf);
  EXPECT_EQ(a.gameTime, 1746331500);
  EXPECT_EQ(b.gameTime, a.gameTime);
  EXPECT_EQ(b.gameset, 1);
  EXPECT_EQ(b.teamBef.name, "Alpha");
  EXPECT_EQ(b.teamBef.members[0].name, "Seven");
}

TEST_P(Reader, ALoneCrIsAnOrdinaryByteAndTheLastLineNeedsNoTerminator) {
  const GameRecord game = read("TNA BEF A\rB\nTNA AFT C\r");
  EXPECT_EQ(game.teamBef.name, "A\rB");
  EXPECT_EQ(game.teamAft.name, "C\r");

  // A play line and a member line in the canonical form read the same at the
  // end of the bytes, with a line end or without, as in the middle; the
  // sanitizer build sees that no read passes their end.
  const std::string play = playLine(",0,7,SBBSBFX,1,9");
  const std::string bare = play.substr(0, play.size() - 1);
  const std::string memberLine = "MEM 19,Nineteen,2,0,8,1,49,-1,-1,0";
  const std::string start = "TNA BEF A\nNPL 2\n" + play;
  const GameRecord plays = read(start + play);
  for (const std::string& last : {bare, bare + "\r\n"})
    EXPECT_TRUE(read(start + last) == plays) << last;
  const GameRecord member = read(start + play + memberLine + "\n");
  EXPECT_EQ(member.teamBef.members[0].pitchCount, 0);
  EXPECT_EQ(member.teamBef.members[0].appearances[1].start, 49);
  for (const std::string& last : {memberLine, memberLine + "\r\n"})
    EXPECT_TRUE(read(start + play + last) == member) << last;
}

TEST_P(Reader, GameTimeDropsTheLastThreeCharacters) {
  struct Case {
    std::string line;
    int32_t expected;
  };
  const Case cases[] = {
      {"GAME 1746331500000", 1746331500},
      {"GAME 1746331500123", 1746331500},  // whatever the three are
      {"GAME -5000", -5},
      {"GAME 12", 0},  // nothing left from the sixth character on
      {"GAME", 0},
      {"GAMEX42000", 42},   // any byte separates
      {"GAME  77abc", 77},  // white space, then digits up to the first other byte
      {"GAME 99999999999999999999999999999999999999999999999999000", 2147483647},
      {"GAME -99999999999999999999999999999999999999999999999999000", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.line + "\n").gameTime, c.expected) << c.line;
}

TEST_P(Reader, HeaderNumbers) {
  struct Case {
    std::string line;
    int32_t GameRecord::*field;
    int32_t expected;
  };
  const Case cases[] = {
      {"gameset 1", &GameRecord::gameset, 1},     {"gameset   -12xyz", &GameRecord::gameset, -12},
      {"gameset", &GameRecord::gameset, 0},       {"gameset    ", &GameRecord::gameset, 0},
      {"gameset +3", &GameRecord::gameset, 0},  // no '+' in header numbers
      {"gameset abc", &GameRecord::gameset, 0},   {"gameset 12", &GameRecord::gameset, 12},
      {"gameset 1x", &GameRecord::gameset, 1},    {"gameset 12x", &GameRecord::gameset, 12},
      {"gameset 123", &GameRecord::gameset, 123},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.line + "\n").*c.field, c.expected) << c.line;

  // Numbers at the ends of the int32 range and beyond, however many digits
  // they take (leading zeros included): clipped, with a diagnostic, only
  // when out of range.
  struct Boundary {
    std::string digits;
    int32_t expected;
    bool clipped;
  };
  const Boundary boundaries[] = {
      {"2147483647", 2147483647, false},
      {"2147483648", 2147483647, true},
      {"-2147483648", -2147483647 - 1, false},
      {"-2147483649", -2147483647 - 1, true},
      {"9999999999999999999", 2147483647, true},   // nineteen digits
      {"18446744073709551617", 2147483647, true},  // beyond 64 bits
      {"-18446744073709551617", -2147483647 - 1, true},
      {"0000000000000000042", 42, false},
      {"00000000000000000000000042", 42, false},
      {"-0000000002147483648", -2147483647 - 1, false},
  };
  for (const Boundary& b : boundaries) {
    Diagnostics diagnostics;
    EXPECT_EQ(read("gameset " + b.digits + "\n", &diagnostics).gameset, b.expected) << b.digits;
    EXPECT_EQ(diagnostics.size(), b.clipped ? 1u : 0u) << b.digits;
    EXPECT_EQ(read("GAME " + b.digits + "000\n").gameTime, b.expected) << b.digits;
  }
  EXPECT_EQ(read("NPL 3\n").playCount(), 3);
  EXPECT_EQ(read("NPL\n").playCount(), 0);

  const GameRecord game =
      read("tmf curBatter 4\ntmf curPitcher -1\ntml curBatter 7\ntml curPitcher 2\n");
  EXPECT_EQ(game.teamBef.curBatter, 4);
  EXPECT_EQ(game.teamBef.curPitcher, -1);
  EXPECT_EQ(game.teamAft.curBatter, 7);
  EXPECT_EQ(game.teamAft.curPitcher, 2);
  EXPECT_EQ(read("TNA BEF x\nNMM\n").teamBef.memberCount, 0);
}

TEST_P(Reader, TeamNamesSkipLeadingSpacesOnlyAndAreClippedAt255Bytes) {
  EXPECT_EQ(read("TNA BEF   Alpha Beta  \n").teamBef.name, "Alpha Beta  ");
  EXPECT_EQ(read("TNA AFT\n").teamAft.name, "");

  Diagnostics diagnostics;
  const std::string longName(300, 'a');
  EXPECT_EQ(read("TNA BEF " + longName + "\n", &diagnostics).teamBef.name, std::string(255, 'a'));
  EXPECT_EQ(diagnostics.size(), 1u);
  // Clipping never leaves half of a double-byte character behind.
  std::string kanji;
  for (int i = 0; i < 200; ++i) kanji += "\x93\xFC";  // 入
  EXPECT_EQ(read("TNA BEF " + kanji + "\n").teamBef.name.size(), 254u);
}

TEST_P(Reader, KeywordsArePrefixesAndCaseSensitive) {
  const GameRecord game = read("gamesetting 5\nGameset 9\nNMMX\nTNA BEFORE\nplY 1\n");
  EXPECT_EQ(game.gameset, 0);  // "gamesetting 5": "ting 5" has no digit after spaces
  EXPECT_EQ(game.teamBef.name, "ORE");
}

TEST_P(Reader, AnEmptyLineStopsTheReading) {
  GameRecord game;
  EXPECT_FALSE(parse("gameset 1\n\ngameset 2\n", game));
  EXPECT_EQ(game.gameset, 1);
  GameRecord crlf;
  EXPECT_FALSE(parse("gameset 1\r\n\r\ngameset 2\r\n", crlf));
  EXPECT_EQ(crlf.gameset, 1);
  GameRecord whole;
  EXPECT_TRUE(parse("gameset 1\ngameset 2", whole));
  EXPECT_EQ(whole.gameset, 2);
  GameRecord empty;
  EXPECT_TRUE(parse("", empty));
}

// Only what a save over the file would lose is marked as dropped content: the
// lines after a stopping blank line, and play lines beyond the play count.
TEST_P(Reader, DiagnosticsSayWhenTheGameLacksWhatTheFileHolds) {
  struct Case {
    const char* what;
    std::string bytes;
    bool dropsContent;
  };
  const Case cases[] = {
      {"blank line before more lines", "gameset 1\n\ngameset 2\n", true},
      {"blank lines at the end only", "gameset 1\n\n\r\n", false},
      {"play beyond the count", "NPL 1\n" + playLine("") + playLine(""), true},
      {"unknown line", "Score\nhello\n", false},
      {"clipped number", "gameset 99999999999\n", false},
  };
  for (const Case& c : cases) {
    Diagnostics diagnostics;
    read(c.bytes, &diagnostics);
    ASSERT_FALSE(diagnostics.empty()) << c.what;
    EXPECT_EQ(diagnostics.back().dropsContent, c.dropsContent) << c.what;
  }
}

// The tokenizer of score and play lines, seen through an SCB line: every item
// but the last is an inning, the last is the total.
TEST_P(Reader, TokenizerASplitsAtCommasAndSpaces) {
  struct Case {
    std::string rest;
    std::vector<int32_t> innings;
    int32_t total;
  };
  const Case cases[] = {
      {" 1,2", {1}, 2},
      {" 1,,2", {1, 0}, 2},
      {" 1 ,2", {1, 0}, 2},
      {"  1", {}, 1},
      {" ,1", {0}, 1},
      {" 1, 2", {1}, 2},
      {" 0,1,0,2,3", {0, 1, 0, 2}, 3},
      {" 1 2 3", {1, 2}, 3},
      {" 1,", {}, 1},
      // The canonical form, and what leaves it at the last item.
      {" 10,,-3,7", {10, 0, -3}, 7},
      {" 1,2\r", {1}, 2},
      {" 1,2x", {1}, 2},
      {" 1,2,", {1}, 2},
      {" 1,999999999", {1}, 999999999},
      {" 1,2147483648", {1}, 2147483647},
  };
  for (const Case& c : cases) {
    const GameRecord game = read("SCB" + c.rest + "\n");
    for (size_t k = 0; k < c.innings.size(); ++k)
      EXPECT_EQ(game.halfRuns[2 * k], c.innings[k]) << c.rest << " inning " << k;
    for (size_t k = c.innings.size(); k < 18; ++k) EXPECT_EQ(game.halfRuns[2 * k], 0) << c.rest;
    EXPECT_EQ(game.befTotal, c.total) << c.rest;
  }
}

TEST_P(Reader, ScoreLinesFillTheirTeamsHalfInnings) {
  const GameRecord game = read("SCB 0,1,0,2,3\nSCA 1,0,,1\n");
  EXPECT_EQ(game.halfRuns[0], 0);
  EXPECT_EQ(game.halfRuns[2], 1);
  EXPECT_EQ(game.halfRuns[4], 0);
  EXPECT_EQ(game.halfRuns[6], 2);
  EXPECT_EQ(game.befTotal, 3);
  EXPECT_EQ(game.halfRuns[1], 1);
  EXPECT_EQ(game.halfRuns[3], 0);
  EXPECT_EQ(game.halfRuns[5], 0);
  EXPECT_EQ(game.aftTotal, 1);
}

TEST_P(Reader, ScoreLinesStayInsideTheThirtySixHalfInnings) {
  std::string line = "SCA";
  for (int i = 1; i <= 30; ++i) line += " " + std::to_string(i);
  Diagnostics diagnostics;
  GameRecord game = read(line + "\nSCB\n", &diagnostics);
  EXPECT_EQ(game.halfRuns[35], 18);  // the 18th inning item
  EXPECT_EQ(game.aftTotal, 30);
  EXPECT_EQ(game.befTotal, 0);  // a line without items changes nothing
  EXPECT_EQ(diagnostics.size(), 2u);
}

// The item limit holds for a line in the canonical form as for any other.
TEST_P(Reader, ScoreLinesOfCommaItemsStopAtTheItemLimit) {
  for (int items : {127, 128, 129}) {
    std::string line = "SCB 1";
    for (int i = 2; i <= items; ++i) line += "," + std::to_string(i % 10);
    Diagnostics diagnostics;
    const GameRecord game = read(line + "\n", &diagnostics);
    EXPECT_EQ(game.befTotal, std::min(items, 128) % 10) << items;
    EXPECT_EQ(diagnostics.size(), items > 128 ? 2u : 1u) << items;  // and the innings beyond 18
  }
}

TEST_P(Reader, MemberLines) {
  const GameRecord game = read(
      "TNA BEF x\nNMM 4\n"
      "MEM 18,Pitcher One,2,0,1,1,12,-1,-1,95\n"
      "MEM ,,0,x,y,z,0\n"
      "MEM 3,Short,1,0\n"  // too few items for one appearance: row used, nothing read
      "MEM 5, Spaced Name ,1,0,6,2,0\n");
  const TeamRecord& team = game.teamBef;
  EXPECT_EQ(team.memberCount, 4);
  const MemberRecord& first = team.members[0];
  EXPECT_EQ(first.number, 18);
  EXPECT_EQ(first.name, "Pitcher One");
  ASSERT_EQ(first.appearanceCount, 2);
  EXPECT_EQ(first.appearances[0].start, 0);
  EXPECT_EQ(first.appearances[0].position, 1);
  EXPECT_EQ(first.appearances[0].order, 1);
  EXPECT_EQ(first.appearances[1].start, 12);
  EXPECT_EQ(first.appearances[1].position, -1);
  EXPECT_EQ(first.appearances[1].order, -1);
  EXPECT_EQ(first.pitchCount, 95);

  const MemberRecord& second = team.members[1];
  EXPECT_EQ(second.number, -1);
  EXPECT_EQ(second.name, "xxx");
  EXPECT_EQ(second.appearanceCount, 0);
  EXPECT_EQ(second.pitchCount, 0);  // item 3, the x

  const MemberRecord& third = team.members[2];
  EXPECT_EQ(third.number, -1);
  EXPECT_EQ(third.name, "");
  EXPECT_EQ(third.appearances[0].order, 3);  // still at its defaults

  const MemberRecord& fourth = team.members[3];
  EXPECT_EQ(fourth.number, 5);
  EXPECT_EQ(fourth.name, " Spaced Name ");  // only commas separate member items
  EXPECT_EQ(fourth.appearances[0].position, 6);
}

// A member's name is copied whole whatever its length, wherever its line
// stands (the last of the file, or far from the end), and replaces the name
// a row held; the bench entries ("-1,-1") read as any other numbers do.
TEST_P(Reader, MemberNamesAndEntriesReadWhereverTheLineStands) {
  const std::string after = "MEM 2,second member of the team,0,0\n";
  for (size_t size : {1, 14, 15, 16, 40}) {
    const std::string name(size, 'n');
    const std::string line = "MEM 3," + name + ",3,0,5,1,30,-1,-1,41,-1,-2,7\n";
    for (const std::string& bytes :
         {"TNA BEF x\n" + line, "TNA BEF x\n" + line + after,
          "TNA BEF x\nMEM 9,an earlier name that is long,0,0\nTNA BEF x\n" + line}) {
      const GameRecord game = read(bytes);
      const MemberRecord& member = game.teamBef.members[0];
      EXPECT_EQ(member.name, name) << bytes;
      EXPECT_EQ(member.number, 3) << bytes;
      ASSERT_EQ(member.appearanceCount, 3) << bytes;
      EXPECT_EQ(member.appearances[0], (Appearance{0, 5, 1})) << bytes;
      EXPECT_EQ(member.appearances[1], (Appearance{30, kNone, kNone})) << bytes;
      EXPECT_EQ(member.appearances[2], (Appearance{41, -1, -2})) << bytes;
      EXPECT_EQ(member.pitchCount, 7) << bytes;
    }
  }
}

// A member line is read where it stands, without its end being looked for
// first: one that leaves the canonical form at its end, however it does so,
// never takes the line after it along, even where the two would make a
// member line in that form.
TEST_P(Reader, AMemberLineEndsAtItsOwnLineFeed) {
  struct Case {
    std::string line;
    std::string next;  // an unknown line that would complete it
    int32_t number;    // of row 0 afterwards; -1 when the row was skipped
    std::string name;
    int32_t appearanceCount;
    int32_t pitchCount;
  };
  const Case cases[] = {
      {"MEM", "5,a,0,0", -1, "", 0, 0},
      {"MEM 1,ab", ",0,5", -1, "", 0, 0},             // no comma after the name
      {"MEM 1,ab\x81", ",0,5", -1, "", 0, 0},         // a lead byte before the LF
      {"MEM 1,a,1,0,1,1,", "5", -1, "", 0, 0},        // no pitch count
      {"MEM 1,a,2,0,1,1,5,-1", ",9", 1, "a", 1, -1},  // an entry cut short: its last item counts
      {"MEM 1,a,0,12x", "Score", 1, "a", 0, 12},      // a pitch count that is not only digits
      {"MEM 1,a,0,7 ", "Score", 1, "a", 0, 7},
  };
  for (const Case& c : cases) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
      const GameRecord game =
          read("TNA BEF x\n" + c.line + lineEnd + c.next + lineEnd + "MEM 2,next,1,0,4,2,7\n");
      const MemberRecord& first = game.teamBef.members[0];
      EXPECT_EQ(first.number, c.number) << c.line;
      EXPECT_EQ(first.name, c.name) << c.line;
      EXPECT_EQ(first.appearanceCount, c.appearanceCount) << c.line;
      EXPECT_EQ(first.pitchCount, c.pitchCount) << c.line;
      const MemberRecord& second = game.teamBef.members[1];
      EXPECT_EQ(second.number, 2) << c.line;
      EXPECT_EQ(second.name, "next") << c.line;
      ASSERT_EQ(second.appearanceCount, 1) << c.line;
      EXPECT_EQ(second.appearances[0].position, 4) << c.line;
      EXPECT_EQ(second.pitchCount, 7) << c.line;
    }
  }
}

TEST_P(Reader, AMemberWithoutAppearancesNeedsOnlyFourItems) {
  const GameRecord game = read("TNA AFT y\nNMM 2\nMEM 41,Bench,0,0\nMEM 11,Starter,1,0,1,1,88\n");
  const TeamRecord& team = game.teamAft;
  EXPECT_EQ(team.members[0].number, 41);
  EXPECT_EQ(team.members[0].name, "Bench");
  EXPECT_EQ(team.members[0].appearanceCount, 0);
  EXPECT_EQ(team.members[1].number, 11);
  EXPECT_EQ(team.members[1].pitchCount, 88);
}

TEST_P(Reader, HalfWidthKatakanaIsOneCharacterAndDoesNotSwallowSeparators) {
  const std::string tigers = utf8ToCp932("ﾀｲｶﾞｰｽ");
  const std::string kanji = utf8ToCp932("山田");
  const GameRecord game = read("TNA BEF x\nNMM 2\nMEM 1," + tigers + ",1,0,6,1,0\nMEM 2," + kanji +
                               ",1,0,5,2,0\n" + playLine(",0,2,SB,2," + tigers));
  EXPECT_EQ(game.teamBef.members[0].name, tigers);
  EXPECT_EQ(game.teamBef.members[0].appearances[0].position, 6);
  EXPECT_EQ(game.teamBef.members[1].name, kanji);
  // A lead byte keeps the byte after it, whatever that byte looks like.
  const std::string so = "\x83\x5C";  // ソ, second byte '\'
  EXPECT_EQ(read("TNA AFT " + so + "\n").teamAft.name, so);
  const GameRecord withComma = read("TNA BEF x\nMEM 1,\x81,,1,0,6,1,0\n");
  EXPECT_EQ(withComma.teamBef.members[0].name, "\x81,");  // lead byte takes the comma
  EXPECT_EQ(withComma.teamBef.members[0].appearanceCount, 1);
}

TEST_P(Reader, MemberRowsAreCountedPerTeamAndStayInTheRoster) {
  std::string file = "TNA BEF x\nNMM 40\n";
  for (int i = 0; i < 40; ++i) file += "MEM " + std::to_string(i) + ",m,1,0,1,1,0\n";
  file += "TNA AFT y\nMEM 99,first,0,0\nTNA AFT y\nMEM 98,again,0,0\n";
  Diagnostics diagnostics;
  const GameRecord game = read(file, &diagnostics);
  EXPECT_EQ(game.teamBef.memberCount, 24);
  EXPECT_EQ(game.teamBef.members[23].number, 23);
  EXPECT_EQ(game.teamAft.members[0].number, 98);  // a second TNA line restarts the rows
  EXPECT_EQ(diagnostics.size(), 1u + 16u);        // NMM clipped, 16 rows ignored
  EXPECT_EQ(diagnostics[0].line, 2);

  // Member lines before any team line have nowhere to go.
  const GameRecord orphan = read("NMM 3\nMEM 1,a,0,0\n");
  EXPECT_EQ(orphan.teamBef.memberCount, 0);
  EXPECT_EQ(orphan.teamBef.members[0].number, -1);
}

// A run of member lines, some in the canonical form and some not: each line
// fills the next row (or skips it), and each diagnostic names its own line,
// within the run and after it.
TEST_P(Reader, MemberLinesInARunKeepTheirRowsAndLineNumbers) {
  Diagnostics diagnostics;
  const GameRecord game = read(
      "TNA BEF x\n"
      "MEM 1,a,0,12\n"
      "MEM 2,b,1,0,1\n"  // too few items: row 1 skipped
      "MEM 3,c,0,45\r\n"
      "MEM 4,d,0,99999999999\n"  // clipped
      "MEM 5,e,1,0,6,2,140\n"
      "unknown\n"
      "MEM 6,f,0,7\n"
      "MEM\n",
      &diagnostics);
  const TeamRecord& team = game.teamBef;
  const int32_t numbers[] = {1, kNone, 3, 4, 5, 6, kNone};
  const int32_t pitchCounts[] = {12, 0, 45, 2147483647, 140, 7, 0};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    EXPECT_EQ(team.members[i].number, numbers[i]) << i;
    EXPECT_EQ(team.members[i].pitchCount, pitchCounts[i]) << i;
  }
  EXPECT_EQ(team.members[4].appearances[0], (Appearance{0, 6, 2}));
  ASSERT_EQ(diagnostics.size(), 4u);
  const int32_t lines[] = {3, 5, 7, 9};
  for (size_t i = 0; i < diagnostics.size(); ++i)
    EXPECT_EQ(diagnostics[i].line, lines[i]) << reasonOf(diagnostics[i]);
}

TEST_P(Reader, MemberAppearanceCountsOutsideTheTenEntries) {
  std::string eleven = "MEM 9,many,11";
  for (int j = 0; j < 11; ++j) eleven += "," + std::to_string(j) + ",1,1";
  eleven += ",120\n";
  const GameRecord game =
      read("TNA BEF x\n" + eleven + "MEM 8,short,3,0,1,1,5,2,2,77\nMEM 7,neg,-2,0,0,0,33\n");
  const TeamRecord& team = game.teamBef;
  EXPECT_EQ(team.members[0].appearanceCount, 10);
  EXPECT_EQ(team.members[0].appearances[9].start, 9);
  EXPECT_EQ(team.members[0].pitchCount, 120);
  EXPECT_EQ(team.members[1].appearanceCount, 2);  // the whole entries the line holds
  EXPECT_EQ(team.members[1].appearances[1].start, 5);
  EXPECT_EQ(team.members[1].pitchCount, 77);  // the last item
  EXPECT_EQ(team.members[2].appearanceCount, 0);
  EXPECT_EQ(team.members[2].pitchCount, 0);  // item 3
}

// A run of play lines, whichever path each takes, keeps every line's number
// for its diagnostics, within the run and after it.
TEST_P(Reader, PlayLinesInARunKeepTheirLineNumbers) {
  Diagnostics diagnostics;
  const GameRecord game =
      read("NPL 4\n" + playLine(",0,2,SB,0") + "PLY 1,0,1\r\n" + playLine(" , 0 , 0") +
               playLine(",0,2,SB,0") + playLine(",0,0") + "unknown\n" + playLine(",0,0"),
           &diagnostics);
  EXPECT_EQ(game.playCount(), 4);
  EXPECT_EQ(game.plays[0].pitchSequence, "SB");
  EXPECT_EQ(game.plays[1].halfInning, 0);
  EXPECT_EQ(game.plays[1].outs, 1);
  EXPECT_EQ(game.plays[3].pitchSequence, "SB");
  const int32_t lines[] = {3, 6, 7, 8};  // too few items, a play over, unknown, a play over
  ASSERT_EQ(diagnostics.size(), std::size(lines));
  for (size_t i = 0; i < diagnostics.size(); ++i)
    EXPECT_EQ(diagnostics[i].line, lines[i]) << reasonOf(diagnostics[i]);
}

TEST_P(Reader, PlayLines) {
  const GameRecord game = read("NPL 4\n" + playLine("") + playLine(",2,18,27,0,3,6*3") +
                               playLine(",0,4,SBSS,0") + playLine(",5,2,SB"));
  ASSERT_EQ(game.playCount(), 4);
  const PlayRecord& plain = game.plays[0];
  EXPECT_EQ(plain.kind, 1);
  EXPECT_EQ(plain.halfInning, 0);
  EXPECT_EQ(plain.outs, 1);
  EXPECT_EQ(plain.balls, 2);
  EXPECT_EQ(plain.strikes, 1);
  EXPECT_EQ(plain.battingOrder, 3);
  EXPECT_EQ(plain.pitches, 14);
  EXPECT_EQ(plain.batter, 18);
  EXPECT_EQ(plain.fielder, 5);  // 205: the hundreds are not kept
  EXPECT_EQ(plain.pitcher, 0);
  EXPECT_EQ(plain.runnerBefore1, -1);
  EXPECT_EQ(plain.runnerAfter1, 18);
  EXPECT_EQ(plain.result, 1);
  EXPECT_EQ(plain.rbi, 0);
  EXPECT_EQ(plain.subBatter, -1);
  EXPECT_EQ(plain.subFielder, -1);
  EXPECT_EQ(plain.scoredCount(), 0);
  EXPECT_TRUE(plain.pitchSequence.empty());
  EXPECT_TRUE(plain.fieldingText.empty());

  const PlayRecord& scored = game.plays[1];
  EXPECT_EQ(scored.scored, (std::vector<int32_t>{18, 27}));
  EXPECT_EQ(scored.scoredCount(), 2);
  EXPECT_TRUE(scored.pitchSequence.empty());
  EXPECT_EQ(scored.fieldingText, "6*3");
  EXPECT_EQ(scored.fielder, 6);

  EXPECT_EQ(game.plays[2].pitchSequence, "SBSS");
  EXPECT_TRUE(game.plays[2].fieldingText.empty());
  EXPECT_EQ(game.plays[2].fielder, 5);

  // A scored count the line cannot fill: the runners are none and the next
  // items are read from item 21 on.
  const PlayRecord& unfilled = game.plays[3];
  EXPECT_EQ(unfilled.scoredCount(), 5);
  EXPECT_EQ(unfilled.scored, (std::vector<int32_t>(5, -1)));
  EXPECT_EQ(unfilled.pitchSequence, "SB");
}

// Each line is read three times in one file: twice far enough from the end
// for the fast paths, and last without a line end, so that the tokenizer
// reads it. Every path gives the same play and the same diagnostics.
TEST_P(Reader, PlayLineItemsReadTheSameOnEveryPath) {
  const std::string lines[] = {
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 12,17,10,11,12,13,99,99,10,77,11,12,13,14,15,16,99,10,11,12,0,10,SBSBFFSBFX,12,6-4-3",
      "PLY 1,0,0,0,0,0,123,456,789,100,-1,-2,-99,-1,-1,-1,512,9,-1,-1,0,0,0",
      "PLY 1,0,0,0,0,0,1234,9999,1000,0,1,2,3,4,5,6,999,0,-1,-1,3,18,27,5,4,SBSS,3,6*3",
      "PLY 1,0,0,0,0,0,1,2,3,0,-1,-1,-1,-1,-1,-1,9999,0,-1,-1,0,0,0",
      "PLY 1,0,0,0,0,0,1,2,3,0,-1,-1,-1,-1,-1,-1,1357,0,-1,-1,0,0,0",
      "PLY 1,0,0,0,0,0,1,2,3,0,-1,-1,-1,-1,-1,-1,987,0,-1,-1,0,0,0",
      "PLY 1,0,0,0,0,0,12345,123456789,0,0,-1,-1,-1,-1,-1,-1,1048576,0,-1,-1,0,1,X,1,8",
      "PLY 1,0,0,0,0,0,1234567890,0,0,0,-1,-1,-1,-1,-1,-1,99999999999,0,-1,-1,0,1,X,1,8",
      "PLY 007,+3,-0,0,0,0,,1,2,3,-1,-1,-1,-1,-1,-1,16,0,-1,-1,0,1,X,1,8",
      "PLY 1,0,1a,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      // A byte next to a digit or a comma where a run of short items stands.
      "PLY 1,0,/,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 1,0,1,2,1,:,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 1,0,1,2,1,3;14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 1,0,1,2,1,3,1:,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 1,0,1,2,1,3,14,/8,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 1,0,1,2,1,3,14,18+5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 1,0,1,2,1,3,14,18,5,:,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 1,0,1,2,1,3,14,18,/,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1,3",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,01,3",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,1a,3",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,-1,3",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,0,3",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,B\tX,1,3\t",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,B X,1,3 ",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,B" + std::string(1, '\0') +
          "X,1,3",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,\x83\x41X,1,\xb1",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,16,SBSBSBSBSBSBSBSB,16,"
      "6-4-3-6-4-3-6-43",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,17,SBSBSBSBSBSBSBSBX,17,"
      "6-4-3-6-4-3-6-4-3",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,2,18,2,BX,1,3,9,9",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,2,BX,,3",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1",
      "PLY 1,0,1,2,1,3,14,18,5,0,-1,-1",
  };
  for (const std::string& line : lines) {
    Diagnostics diagnostics;
    const GameRecord game = read("NPL 3\n" + line + "\n" + line + "\r\n" + line, &diagnostics);
    ASSERT_EQ(game.playCount(), 3) << line;
    EXPECT_TRUE(game.plays[0] == game.plays[2]) << line;
    EXPECT_TRUE(game.plays[1] == game.plays[2]) << line;
    std::vector<std::string> reasons[3];
    for (const Diagnostic& d : diagnostics)
      if (d.line >= 2 && d.line <= 4) reasons[d.line - 2].push_back(reasonOf(d));
    EXPECT_EQ(reasons[0], reasons[2]) << line;
    EXPECT_EQ(reasons[1], reasons[2]) << line;
    // Last with its line end, too near the end of the bytes to be read in
    // place: into a new row, and into one that held a play, which a line
    // that leaves the fast paths late must not show.
    PlayRecord held;
    held.kind = held.fielder = held.result = held.subFielder = 77;
    held.scored = {5, 6};
    held.pitchSequence = "SSS";
    held.fieldingText = "6-3";
    for (const char* lineEnd : {"\n", "\r\n"}) {
      for (const bool reused : {false, true}) {
        std::vector<PlayRecord> spare(reused ? 1 : 0, held);
        GameRecord last;
        Diagnostics lastDiagnostics;
        reader::parseIntoRows("NPL 1\n" + line + lineEnd, last, &lastDiagnostics, spare);
        ASSERT_EQ(last.playCount(), 1) << line;
        EXPECT_TRUE(last.plays[0] == game.plays[2]) << line << (reused ? ", reused row" : "");
        std::vector<std::string> lastReasons;
        for (const Diagnostic& d : lastDiagnostics)
          if (d.line == 2) lastReasons.push_back(reasonOf(d));
        EXPECT_EQ(lastReasons, reasons[2]) << line;
      }
    }
  }
  const GameRecord game = read("NPL 2\n" + lines[1] + "\n" + lines[3] + "\n");
  const PlayRecord& twos = game.plays[0];
  EXPECT_EQ(twos.kind, 12);
  EXPECT_EQ(twos.halfInning, 17);
  EXPECT_EQ(twos.pitches, 99);
  EXPECT_EQ(twos.runnerAfter3, 16);
  EXPECT_EQ(twos.result, 99);
  EXPECT_EQ(twos.pitchSequence, "SBSBFFSBFX");
  EXPECT_EQ(twos.fieldingText, "6-4-3");
  const PlayRecord& fours = game.plays[1];
  EXPECT_EQ(fours.pitches, 1234);
  EXPECT_EQ(fours.batter, 9999);
  EXPECT_EQ(fours.fielder, 6);  // from the text
  EXPECT_EQ(fours.result, 999);
  EXPECT_EQ(fours.scored, (std::vector<int32_t>{18, 27, 5}));
  EXPECT_EQ(fours.pitchSequence, "SBSS");
}

// The leading items of a play line in every form the fast paths take or
// hand on, each line read where it stands with every number of bytes after
// it up to more than the fast paths need for long items (so that each
// path, and each hand-over near the end of the bytes, reads it), into a new
// row and into a row that held a play. Each reading must give the play and
// the diagnostics that the tokenizer gives for the same line read last,
// without a line end.
TEST_P(Reader, LeadingItemsReadTheSameWhateverFollowsThem) {
  const std::string tail = ",2,BX,1,3";
  const std::string lines[] = {
      "1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0",
      "1,0,2,3,2,2,8,30,5,0,-1,-1,-1,-1,-1,-1,1024,0,-1,-1,0",
      // Every item width, from one digit to more than int32 holds.
      "1,12,123,1234,12345,123456,1234567,12345678,123456789,1,2,3,4,5,6,7,8,9,0,1,0",
      "1234567890,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
      "99999999999,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,0",
      "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2147483647,2147483648,-2147483648,-2147483649,0",
      // Negative numbers, minus zero and leading zeros.
      "-1,-2,-12,-123,-1234,-12345,-123456789,-0,0,-9,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,0",
      "007,00,0000000000012,05,-05,-007,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
      // Bytes that are neither digits, '-' nor commas, and empty items.
      "1,0,1a,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0",
      "1,0,+3,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0",
      "1,0, 3,2,1,3 ,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0",
      "1,0,--1,2,-,3,1-4,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0",
      "1,0,,2,1,3,14,18,5,0,-1,,-1,18,-1,-1,1024,0,-1,-1,0",
      ",0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0",
      "1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0/",
      "1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,\x83\x41",
      // A line ending inside the leading items, or just after them.
      "1,0,2",
      "1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1",
      "1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-",
      "1,0,1,2,1,3,14,18,5,0,-1,-1,-1,18,-1,-1,1024,0,-1,-1,0,",
  };
  PlayRecord held;
  held.kind = held.halfInning = held.outs = held.balls = held.result = held.rbi = 77;
  held.runnerBefore1 = held.runnerAfter3 = held.subBatter = held.subFielder = 77;
  held.scored = {5};
  held.pitchSequence = "SSS";
  for (const std::string& items : lines) {
    for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
      const std::string line = "PLY " + items + (items.size() > 40 ? tail : "");
      Diagnostics last;
      const GameRecord expected = read("NPL 1\n" + line, &last);
      for (size_t after = 0; after <= 260; ++after) {
        // A last line of `after` bytes; a lone LF is an empty line, which
        // stops the reading after the play.
        const std::string bytes =
            "NPL 1\n" + line + end + (after > 0 ? std::string(after - 1, 'x') + "\n" : "");
        for (const bool reused : {false, true}) {
          std::vector<PlayRecord> spare(reused ? 1 : 0, held);
          GameRecord game;
          Diagnostics diagnostics;
          reader::parseIntoRows(bytes, game, &diagnostics, spare);
          ASSERT_EQ(game.playCount(), 1) << line;
          EXPECT_TRUE(game.plays[0] == expected.plays[0]) << line << " with " << after << " after";
          std::vector<Diagnostic> ofPlay;
          for (const Diagnostic& d : diagnostics)
            if (d.line == 2) ofPlay.push_back(d);
          ASSERT_EQ(ofPlay.size(), last.size()) << line << " with " << after << " after";
          for (size_t i = 0; i < last.size(); ++i)
            EXPECT_EQ(reasonOf(ofPlay[i]), reasonOf(last[i]));
        }
      }
    }
  }
}

TEST_P(Reader, NegativeScoredCountIsAnEmptyListAndTheTextsFollowAtItem21) {
  Diagnostics diagnostics;
  const GameRecord game = read("NPL 1\n" + playLine(",-2,4,SBSB,0"), &diagnostics);
  EXPECT_TRUE(game.plays[0].scored.empty());
  EXPECT_EQ(game.plays[0].pitchSequence, "SBSB");
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].line, 2);
}

TEST_P(Reader, FielderComesFromTheFieldingText) {
  struct Case {
    std::string text;
    int32_t fielder;
  };
  const Case cases[] = {{"6*3", 6}, {"63", 6},         {"4-6*3", 6},
                        {"8", 8},   {"*6", '*' - '0'}, {"9**", 9}};
  for (const Case& c : cases) {
    const GameRecord game =
        read("NPL 1\n" + playLine(",0,0," + std::to_string(c.text.size()) + "," + c.text));
    EXPECT_EQ(game.plays[0].fielder, c.fielder) << c.text;
  }
  EXPECT_EQ(read("NPL 1\nPLY 1,0,0,0,0,0,0,0,-307,0,0,0,0,0,0,0,0,0,0,0\n").plays[0].fielder, -7);
}

TEST_P(Reader, PlayRowsFollowTheLastPlayCount) {
  Diagnostics diagnostics;
  const GameRecord game = read(playLine("") + "NPL 2\n" + playLine("") + "NPL 3\nPLY 2,5\n" +
                                   playLine("") + playLine("") + playLine(""),
                               &diagnostics);
  ASSERT_EQ(game.playCount(), 3);
  EXPECT_EQ(game.plays[0].kind, 2);  // the second NPL restarted the rows
  EXPECT_EQ(game.plays[0].halfInning, 5);
  EXPECT_EQ(game.plays[0].outs, 0);  // a short line leaves the rest at the defaults
  EXPECT_EQ(game.plays[0].pitcher, -1);
  EXPECT_EQ(game.plays[2].kind, 1);
  ASSERT_EQ(diagnostics.size(), 3u);  // PLY before NPL, the short line, one line too many
  EXPECT_EQ(diagnostics[0].line, 1);
  EXPECT_EQ(reasonOf(diagnostics[0]), "PLY before any NPL line: ignored");
  EXPECT_FALSE(diagnostics[0].dropsContent);
  EXPECT_EQ(diagnostics[2].line, 8);
  EXPECT_EQ(reasonOf(diagnostics[2]), "PLY: more plays than the NPL count; line ignored");
  EXPECT_TRUE(diagnostics[2].dropsContent);

  // A count of 0 takes no play, which is not a play before any count.
  Diagnostics none;
  EXPECT_EQ(read("NPL 0\n" + playLine(""), &none).playCount(), 0);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(reasonOf(none[0]), reasonOf(diagnostics[2]));
}

// Readings into spare rows one after the other, as a batch thread reads its
// games, each in the rows of the one before (and in the rows cut off at the
// end of readings before it): every game reads as it does into a new record,
// whether it is longer or shorter than those before, its plays holding
// scored lists and texts or not.
TEST_P(Reader, GamesReadOneAfterTheOtherIntoSpareRowsReadAsNew) {
  const std::string scored = playLine(",2,18,27,4,SBSB,3,6*3");
  const std::string plain = playLine(",0,3,BBX,0");
  const auto game = [&](int32_t count, const std::string& line, int32_t lines) {
    std::string bytes = "NPL " + std::to_string(count) + "\n";
    for (int32_t i = 0; i < lines; ++i) bytes += line;
    return bytes;
  };
  struct Case {
    std::string name;
    std::vector<std::string> games;
  };
  const Case cases[] = {
      {"longer after shorter",
       {game(5, scored, 5), game(1, plain, 1), game(2, plain, 1), game(8, plain, 8)}},
      {"shorter after longer", {game(8, scored, 8), game(3, plain, 3), game(0, plain, 0)}},
      {"counts that change within a game",
       {game(6, scored, 6) + game(2, scored, 2), game(7, plain, 2) + game(4, plain, 4)}},
      {"more rows cut than are kept",
       {game(900, scored, 900), game(1, plain, 1), game(900, plain, 450), game(2, scored, 2)}},
  };
  for (const Case& c : cases) {
    GameRecord game;
    std::vector<PlayRecord> rows;
    for (size_t g = 0; g < c.games.size(); ++g) {
      rows = std::move(game.plays);
      resetGameRecord(game);
      Diagnostics diagnostics;
      reader::parseIntoRows(c.games[g], game, &diagnostics, rows);
      Diagnostics expected;
      EXPECT_TRUE(game == read(c.games[g], &expected)) << c.name << ", game " << g;
      EXPECT_EQ(diagnostics.size(), expected.size()) << c.name << ", game " << g;
    }
  }
}

// Every NPL line replaces the plays: whatever an earlier count and its PLY
// lines left, the rows restart at 0 and unfilled plays are at their defaults,
// also when the rows are spare rows that held the plays of another game.
TEST_P(Reader, EveryPlayCountReplacesThePlays) {
  const std::string full = playLine(",2,18,27,4,SBSB,3,6*3");
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<int32_t> kinds;  // per play: 1 = the line read, 0 = defaults
  };
  const Case cases[] = {
      {"smaller count", "NPL 3\n" + full + full + full + "NPL 2\n" + playLine(""), {1, 0}},
      {"larger count", "NPL 1\n" + full + "NPL 3\n", {0, 0, 0}},
      {"same count", "NPL 2\n" + full + full + "NPL 2\n" + playLine(""), {1, 0}},
      {"back to zero", "NPL 2\n" + full + "NPL 0\n" + playLine(""), {}},
      {"count, zero, count", "NPL 2\n" + full + full + "NPL 0\nNPL 2\n", {0, 0}},
      {"stopped by an empty line", "NPL 2\n" + full + full + "NPL 1\n\n" + full, {0}},
      {"a short line, then fewer lines than the count",
       "NPL 3\nPLY 1,0,1\n" + playLine(""),
       {1, 1, 0}},
      {"no count", full, {}},
  };
  for (const Case& c : cases) {
    const GameRecord game = read(c.bytes);
    for (const int32_t rows : {1, 2, 5}) {
      GameRecord earlier;
      parse("NPL 5\n" + full + full + full + full + full, earlier);
      std::vector<PlayRecord> spare(earlier.plays.begin(), earlier.plays.begin() + rows);
      GameRecord again;
      Diagnostics diagnostics;
      Diagnostics expected;
      read(c.bytes, &expected);
      reader::parseIntoRows(c.bytes, again, &diagnostics, spare);
      EXPECT_TRUE(again == game) << c.name << ", " << rows << " spare rows";
      ASSERT_EQ(diagnostics.size(), expected.size()) << c.name;
      for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(reasonOf(diagnostics[i]), reasonOf(expected[i])) << c.name;
    }
    ASSERT_EQ(game.plays.size(), c.kinds.size()) << c.name;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      const PlayRecord& play = game.plays[i];
      if (c.kinds[i] == 1) {
        EXPECT_EQ(play.kind, 1) << c.name;
        EXPECT_TRUE(play.scored.empty()) << c.name;
        continue;
      }
      EXPECT_EQ(play.kind, 0) << c.name << ", play " << i;
      EXPECT_EQ(play.halfInning, -1) << c.name << ", play " << i;
      EXPECT_TRUE(play.scored.empty()) << c.name << ", play " << i;
      EXPECT_TRUE(play.pitchSequence.empty()) << c.name << ", play " << i;
      EXPECT_TRUE(play.fieldingText.empty()) << c.name << ", play " << i;
    }
  }
}

TEST_P(Reader, PlayCountsThatCannotBeHeld) {
  struct Case {
    std::string line;
    int32_t expected;
  };
  const Case cases[] = {
      {"NPL -5", 0},
      {"NPL 2000000000", 4096},  // a tiny file cannot describe more
      {"NPL 99999999999999999999", 4096},
      {"NPL 10", 10},  // unfilled plays stay at their defaults
  };
  for (const Case& c : cases) {
    const GameRecord game = read(c.line + "\n");
    EXPECT_EQ(game.playCount(), c.expected) << c.line;
    EXPECT_EQ(game.plays.size(), static_cast<size_t>(c.expected)) << c.line;
  }
  EXPECT_EQ(read("NPL 10\n").plays[9].halfInning, -1);
}

// Past 4096, a count is held to the play lines the rest of the file could
// be: four bytes each ("PLY" and a line feed), whatever the bytes are.
TEST_P(Reader, PlayCountsAreHeldToThePlayLinesTheFileCanHold) {
  const auto repeated = [](const std::string& text, int32_t times) {
    std::string out;
    for (int32_t i = 0; i < times; ++i) out += text;
    return out;
  };
  struct Case {
    const char* what;
    std::string bytes;
    int32_t plays;
  };
  const Case cases[] = {
      {"shortest play lines", "NPL 1000000\n" + repeated("PLY\n", 5000), 5000},
      {"the last without its line feed", "NPL 1000000\n" + repeated("PLY\n", 4999) + "PLY", 5000},
      {"CR LF", "NPL 1000000\r\n" + repeated("PLY\r\n", 8000), 10000},
      {"other bytes count as room", "NPL 1000000\n" + std::string(40000, 'x') + "\n", 10000},
      {"bytes before the count do not", std::string(40000, 'x') + "\nNPL 1000000\nPLY", 4096},
      {"the count on the last line", repeated("PLY\n", 900) + "NPL 50000", 4096},
      {"a count the lines keep", "NPL 4500\n" + repeated("PLY 3\n", 6000), 4500},
  };
  for (const Case& c : cases) {
    Diagnostics diagnostics;
    const GameRecord game = read(c.bytes, &diagnostics);
    EXPECT_EQ(game.playCount(), c.plays) << c.what;
    bool saidSo = false;
    for (const Diagnostic& d : diagnostics) {
      if (d.code != DiagnosticCode::PlayCountClipped) continue;
      saidSo = true;
      EXPECT_EQ(reasonOf(d), "NPL: play count larger than the file can hold, clipped to " +
                                 std::to_string(c.plays))
          << c.what;
    }
    EXPECT_EQ(saidSo, c.plays != 4500) << c.what;
  }
  // The lines fill the plays the count kept; those beyond it are told.
  Diagnostics diagnostics;
  const GameRecord kept = read("NPL 4500\n" + repeated("PLY 3\n", 6000), &diagnostics);
  EXPECT_EQ(kept.plays.back().kind, 3);
  // Each line is short of items; the 1500 beyond the count are lost by a save.
  EXPECT_EQ(diagnostics.total(), 6000);
  ASSERT_EQ(diagnostics.unlisted().size(), 2u);
  EXPECT_EQ(diagnostics.unlisted()[1].code, DiagnosticCode::PlayBeyondCount);
  EXPECT_EQ(diagnostics.unlisted()[1].count, 1500);
  EXPECT_TRUE(diagnostics.dropsContent());
}

TEST_P(Reader, LongLinesAreCutAtTheItemLimit) {
  std::string line = "PLY 1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,100";
  for (int i = 0; i < 100000; ++i) line += ",7";
  Diagnostics diagnostics;
  const GameRecord game = read("NPL 1\n" + line + "\n", &diagnostics);
  // Items 21..127 survive the cut: the hundred runners, then the two texts.
  const PlayRecord& play = game.plays[0];
  EXPECT_EQ(play.scored, std::vector<int32_t>(100, 7));
  EXPECT_EQ(play.pitchSequence, "7");
  EXPECT_EQ(play.fieldingText, "7");
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_NE(reasonOf(diagnostics[0]).find("128"), std::string::npos);
}

TEST_P(Reader, UnknownLinesAreReportedButTheWritersOwnLinesAreNot) {
  Diagnostics diagnostics;
  read("Score\nMember\n" + utf8ToCp932("背番号/名前/交代回数/イニング・守備位置・打順/球数") +
           "\nsomething else\n",
       &diagnostics);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].line, 4);
}

TEST(Load, AFileThatCannotBeReadLeavesTheRecordUntouched) {
  GameRecord game;
  game.gameset = 42;
  const Status status = load("/nonexistent/folder/game.txt", game);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message().find("/nonexistent/folder/game.txt"), std::string::npos);
  EXPECT_NE(status.message().find("No such file"), std::string::npos);
  EXPECT_EQ(game.gameset, 42);
  EXPECT_FALSE(load("/", game).ok());  // a folder
}

}  // namespace
}  // namespace nubara
