/*
 * Builds the texts for one play and checks them piece by piece. playTexts takes the play at an
 * index, looks names up in the batting or fielding team's roster depending on the half-inning, and
 * returns the inning, play, pitch and pitch sequence lines plus the half-inning to focus. The
 * helpers make batting, running and substitution plays; lineOf puts one of them into a fresh
 * two-team game and expectLines compares a table of them. The expected literals are UTF-8 while
 * the texts are CP932 bytes. setViewFields is a separate step that copies a play's count and
 * runners into the game.
 */
#include "view/play_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model/codes.h"
#include "test_games.h"

namespace nubara {
namespace {

using test::sj;

// The play texts name no pitcher: the plays here keep the default.
PlayRecord batting(int32_t halfInning, int32_t order, int32_t batter, int32_t result,
                   int32_t fielder, int32_t rbi = 0, const char* fieldingText = "") {
  PlayRecord play = test::battingPlay(halfInning, batter, kNone, result, fielder, rbi);
  play.battingOrder = order;
  play.fieldingText = fieldingText;
  return play;
}

// A running play with runners 1, 18 and 11 on the bases before it.
PlayRecord running(int32_t halfInning, int32_t result, int32_t fielder = 0,
                   const char* fieldingText = "") {
  PlayRecord play = test::runningPlay(halfInning, kNone, result, fielder);
  play.fieldingText = fieldingText;
  // Three different numbers, each with its own name in the rosters that use them, so a steal that
  // reads the wrong base shows a different player.
  play.runnerBefore1 = 1;
  play.runnerBefore2 = 18;
  play.runnerBefore3 = 11;
  return play;
}

PlayRecord substitution(int32_t halfInning, int32_t kind) {
  return test::substitutionPlay(kind, halfInning, 0);
}

struct LineCase {
  const char* what;
  PlayRecord play;
  const char* expected;  // UTF-8
};

// The play line of plays[0] of a game whose only play is `play`.
std::string lineOf(const PlayRecord& play) {
  // A new game for each line keeps one case from affecting the next.
  GameRecord game = test::twoTeams();
  game.plays = {play};
  return playTexts(game, 0).playLine;
}

void expectLines(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    // The failure message turns the bytes back into UTF-8, because raw CP932 would be unreadable
    // in most test output.
    EXPECT_EQ(lineOf(c.play), sj(c.expected))
        << c.what << ": got \"" << cp932ToUtf8(lineOf(c.play)) << "\"";
  }
}

// The line is order, name, word and the fielder in parentheses. Strikeout, walk, hit by pitch and
// dropped third strike leave out the parentheses even when a fielder is stored, as with the walk
// and fielder 4. Fielder 0 does not mean "none" for the other results: it is written as (0).
TEST(PlayLine, BattingShowsOrderNameResultWordAndFielder) {
  // Top halves: the batter is looked up in teamBef (number 1 = 青木).
  expectLines({
      {"strikeout has no fielder", batting(0, 1, 1, PlayResult::Strikeout, 2), "1番 青木 三振"},
      {"walk", batting(0, 2, 1, PlayResult::Walk, 4), "2番 青木 四球"},
      {"hit by pitch", batting(0, 3, 1, PlayResult::HitByPitch, 4), "3番 青木 死球"},
      {"dropped third strike", batting(0, 4, 1, PlayResult::DroppedThirdStrike, 2),
       "4番 青木 振逃げ"},
      {"out", batting(0, 5, 1, PlayResult::Out, 6), "5番 青木 アウト(6)"},
      {"out with fielder 0", batting(0, 5, 1, PlayResult::Out, 0), "5番 青木 アウト(0)"},
      {"double play", batting(0, 6, 1, PlayResult::DoublePlay, 4), "6番 青木 併殺(4)"},
      {"triple play", batting(0, 7, 1, PlayResult::TriplePlay, 5), "7番 青木 三重殺(5)"},
      {"sacrifice", batting(0, 8, 1, PlayResult::Sacrifice, 1), "8番 青木 犠打(1)"},
      {"single", batting(0, 9, 1, PlayResult::Single, 8), "9番 青木 ヒット(8)"},
      {"double", batting(0, 1, 1, PlayResult::Double, 7), "1番 青木 2塁打(7)"},
      {"triple", batting(0, 1, 1, PlayResult::Triple, 9), "1番 青木 3塁打(9)"},
      {"home run", batting(0, 1, 1, PlayResult::HomeRun, 7), "1番 青木 本塁打(7)"},
      {"error", batting(0, 1, 1, PlayResult::ReachedOnError, 6), "1番 青木 エラー(6)"},
      {"fielder's choice", batting(0, 1, 1, PlayResult::FieldersChoice, 6), "1番 青木 野選(6)"},
      {"batting interference", batting(0, 1, 1, PlayResult::BattingInterference, 2),
       "1番 青木 打撃妨害(2)"},
  });
}

// The result is compared as a whole value, not bit by bit: Single | Double matches no word, and
// -1, which has all bits set, would otherwise match every one. The blank before the word belongs
// to the word, so without one the fielder follows the name directly: "青木(5)".
TEST(PlayLine, BattingResultsWithoutAWordStillShowTheFielder) {
  expectLines({
      {"result 0", batting(0, 3, 1, 0, 5), "3番 青木(5)"},
      {"two bits are no word", batting(0, 3, 1, PlayResult::Single | PlayResult::Double, 8),
       "3番 青木(8)"},
      {"a running result", batting(0, 3, 1, PlayResult::StealSecond, 2), "3番 青木(2)"},
      {"fielding interference", batting(0, 3, 1, PlayResult::FieldingInterference, 2),
       "3番 青木(2)"},
      {"negative result", batting(0, 3, 1, -1, 4), "3番 青木(4)"},
  });
}

// The RBI piece carries a blank on both sides and the fielding text brings one in front. " 打点2 "
// and " (7)" thus meet with two blanks, and a line that ends with the RBI piece ends in a blank.
// RBI is shown from 1 upwards and is left out for ReachedOnError even when it is stored.
TEST(PlayLine, RbiAndFieldingTextPieces) {
  expectLines({
      {"worked example: two blanks before the fielding text",
       batting(0, 3, 1, PlayResult::Double, 7, 2, "7"), "3番 青木 2塁打(7) 打点2  (7)"},
      {"rbi without fielding text ends with a blank", batting(0, 4, 1, PlayResult::Sacrifice, 8, 1),
       "4番 青木 犠打(8) 打点1 "},
      {"rbi after a word without fielder", batting(0, 4, 1, PlayResult::Walk, 0, 1),
       "4番 青木 四球 打点1 "},
      {"rbi 4 on a home run", batting(0, 4, 1, PlayResult::HomeRun, 8, 4),
       "4番 青木 本塁打(8) 打点4 "},
      {"an error drives no run in", batting(0, 4, 1, PlayResult::ReachedOnError, 6, 1, "6*-3"),
       "4番 青木 エラー(6) (6*-3)"},
      {"rbi 0 shows nothing", batting(0, 4, 1, PlayResult::Single, 9, 0), "4番 青木 ヒット(9)"},
      {"negative rbi shows nothing", batting(0, 4, 1, PlayResult::Single, 9, -2),
       "4番 青木 ヒット(9)"},
      {"fielding text alone", batting(0, 4, 1, PlayResult::Out, 6, 0, "6-3"),
       "4番 青木 アウト(6) (6-3)"},
  });
}

// Number 1 is 青木 in teamBef and 白石 in teamAft, so the half-inning decides the name. A number that
// the batting team lacks leaves the name empty but keeps the blanks around it, hence two in "2番
// 四球"; the other team is not searched, although it holds 24.
TEST(PlayLine, NamesComeFromTheBattingTeamAndMissingNumbersAreLeftOut) {
  expectLines({
      {"bottom half looks in teamAft", batting(1, 2, 1, PlayResult::Single, 7),
       "2番 白石 ヒット(7)"},
      {"number 18 in the top", batting(2, 2, 18, PlayResult::Single, 7), "2番 赤井 ヒット(7)"},
      {"uniform number 0 is a player", batting(0, 2, 0, PlayResult::Single, 7),
       "2番 零田 ヒット(7)"},
      {"number not on the roster", batting(0, 2, 99, PlayResult::Out, 4), "2番  アウト(4)"},
      {"number of the other team only", batting(0, 2, 24, PlayResult::Walk, 0), "2番  四球"},
      {"batting order as stored", batting(0, -1, 1, PlayResult::Walk, 0), "-1番 青木 四球"},
  });
}

// A steal names the runner on the base before the stolen one: StealSecond reads runnerBefore1,
// StealThird runnerBefore2 and StealHome runnerBefore3. The fielder is shown only for RunnerOut
// and AdvanceOnError; balk, wild pitch and passed ball ignore the stored one. The fielding text is
// appended on its own, so without a piece before it the line starts with a blank.
TEST(PlayLine, RunningPieces) {
  // Runners before the play: first 1, second 18, third 11 (teamAft: 白石, 黒田, 佐藤).
  expectLines({
      {"steal of second", running(1, PlayResult::StealSecond), "1塁 白石 2塁盗塁"},
      {"steal of third", running(1, PlayResult::StealThird), "2塁 黒田 3塁盗塁"},
      {"steal of home", running(1, PlayResult::StealHome), "3塁 佐藤 本塁盗塁"},
      {"steal in a top half", running(0, PlayResult::StealThird), "2塁 赤井 3塁盗塁"},
      {"steal by a runner not on the roster", running(0, PlayResult::StealHome), "3塁  本塁盗塁"},
      {"runner out", running(1, PlayResult::RunnerOut, 2), "走塁憤死(2)"},
      {"runner out with fielder 0", running(1, PlayResult::RunnerOut, 0), "走塁憤死(0)"},
      {"advance on error", running(1, PlayResult::AdvanceOnError, 5), "エラー進塁(5)"},
      {"balk", running(1, PlayResult::Balk, 1), "ボーク進塁"},
      {"wild pitch", running(1, PlayResult::WildPitch, 1), "暴投進塁"},
      {"passed ball", running(1, PlayResult::PassedBall, 2), "捕逸進塁"},
      {"fielding text follows", running(1, PlayResult::RunnerOut, 2, "2-6*"), "走塁憤死(2) (2-6*)"},
      {"a batting result has no piece", running(1, PlayResult::Single, 7), ""},
      {"two steals at once have no piece",
       running(1, PlayResult::StealSecond | PlayResult::StealThird), ""},
      {"no piece, fielding text alone", running(1, 0, 0, "1-3"), " (1-3)"},
  });
}

// Each kind reads its own field: subBatter for the pinch hitter, the first set one of runnerAfter1
// to runnerAfter3 for the pinch runner, and subFielder for pitching and defensive changes. The
// first two look in the batting team and the last two in the fielding team, so the same
// half-inning leads to opposite rosters. An unknown number keeps the word and its blank.
TEST(PlayLine, SubstitutionKinds) {
  PlayRecord pinchHitter = substitution(0, PlayKind::PinchHitter);
  pinchHitter.battingOrder = 6;
  pinchHitter.subBatter = 51;
  PlayRecord unknownPinchHitter = pinchHitter;
  unknownPinchHitter.subBatter = 11;  // only teamAft holds 11
  PlayRecord pinchRunnerFirst = substitution(1, PlayKind::PinchRunner);
  pinchRunnerFirst.runnerAfter1 = 24;
  // Third base is filled as well, with a different player, to show that the search stops at first
  // base.
  pinchRunnerFirst.runnerAfter3 = 11;
  PlayRecord pinchRunnerThird = substitution(1, PlayKind::PinchRunner);
  pinchRunnerThird.runnerAfter3 = 11;
  PlayRecord pinchRunnerZero = substitution(0, PlayKind::PinchRunner);
  pinchRunnerZero.runnerAfter2 = 0;  // 0 is a uniform number, not "none"
  pinchRunnerZero.runnerAfter3 = 7;
  PlayRecord pinchRunnerNone = substitution(0, PlayKind::PinchRunner);
  PlayRecord pinchRunnerUnknown = substitution(0, PlayKind::PinchRunner);
  pinchRunnerUnknown.runnerAfter1 = 99;  // first set field wins even if unknown
  pinchRunnerUnknown.runnerAfter2 = 7;
  PlayRecord pitchingChange = substitution(0, PlayKind::PitchingChange);
  pitchingChange.subFielder = 18;  // fielding team in a top half: teamAft
  PlayRecord defensiveChange = substitution(1, PlayKind::DefensiveChange);
  defensiveChange.subFielder = 18;  // fielding team in a bottom half: teamBef
  PlayRecord defensiveUnknown = substitution(1, PlayKind::DefensiveChange);
  defensiveUnknown.subFielder = 24;
  PlayRecord benchSwap = substitution(0, PlayKind::BenchSwap);
  // Both rosters hold 18, so the empty line comes from the kind and not from a failed lookup. The
  // unknown kind below uses the same number for the same reason.
  benchSwap.subFielder = 18;
  PlayRecord unfilled = substitution(0, 0);
  // The batter is on the roster, yet kind 0 must not be shown as a batting play.
  unfilled.batter = 1;
  PlayRecord unknownKind = substitution(0, 8);
  unknownKind.subFielder = 18;

  expectLines({
      {"pinch hitter", pinchHitter, "6番 代打 鈴木"},
      {"pinch hitter of the other team", unknownPinchHitter, "6番 代打 "},
      {"pinch runner: first set runner field", pinchRunnerFirst, "代走 高橋"},
      {"pinch runner on third only", pinchRunnerThird, "代走 佐藤"},
      {"pinch runner numbered 0", pinchRunnerZero, "代走 零田"},
      {"pinch runner without runners", pinchRunnerNone, "代走 "},
      {"pinch runner not on the roster", pinchRunnerUnknown, "代走 "},
      {"pitching change", pitchingChange, "投手交代 黒田"},
      {"defensive change", defensiveChange, "守備交代 赤井"},
      {"defensive change, number not held", defensiveUnknown, "守備交代 "},
      {"bench swap", benchSwap, ""},
      {"kind 0", unfilled, ""},
      {"unknown kind", unknownKind, ""},
  });
}

// The inning is halfInning / 2 + 1, with 表 and teamBef for even numbers and 裏 and teamAft for odd
// ones: 35 gives 35 / 2 + 1 = 18 and 裏. The focus equals the half-inning from 0 to 17 and is -1
// beyond that, while the text goes on counting.
TEST(PlayTexts, InningLineAndFocus) {
  struct Case {
    int32_t halfInning;
    const char* inning;
    int32_t focus;
  };
  const Case cases[] = {
      {0, "1回表 東京", 0},    {1, "1回裏 大阪", 1},    {2, "2回表 東京", 2},
      {16, "9回表 東京", 16},  {17, "9回裏 大阪", 17},  {18, "10回表 東京", -1},
      {35, "18回裏 大阪", -1}, {40, "21回表 東京", -1},
  };
  for (const Case& c : cases) {
    GameRecord game = test::twoTeams();
    game.plays = {batting(c.halfInning, 1, 1, PlayResult::Walk, 0)};
    const PlayTexts texts = playTexts(game, 0);
    EXPECT_EQ(texts.inningLine, sj(c.inning)) << c.halfInning;
    EXPECT_EQ(texts.focusHalfInning, c.focus) << c.halfInning;
  }
}

// For a batting play the label stays even if the sequence is empty, and the result does not
// matter, unlike for the pitch line. Other plays clear the line even when they store a sequence.
TEST(PlayTexts, PitchSequenceLineOnlyForBatting) {
  struct Case {
    const char* what;
    PlayRecord play;
    const char* expected;
  };
  PlayRecord withSequence = batting(0, 1, 1, PlayResult::Strikeout, 2);
  withSequence.pitchSequence = "SBSS";
  PlayRecord noResult = batting(0, 1, 1, 0, 2);
  noResult.pitchSequence = "B";
  PlayRecord runningWithSequence = running(0, PlayResult::Balk);
  runningWithSequence.pitchSequence = "SB";
  PlayRecord swapWithSequence = substitution(0, PlayKind::BenchSwap);
  swapWithSequence.pitchSequence = "SB";
  const Case cases[] = {
      {"batting with a sequence", withSequence, "(S/B) : SBSS"},
      {"batting without a sequence", batting(0, 1, 1, PlayResult::Walk, 0), "(S/B) : "},
      {"batting without a result", noResult, "(S/B) : B"},
      {"running clears the line", runningWithSequence, ""},
      {"bench swap clears the line", swapWithSequence, ""},
  };
  for (const Case& c : cases) {
    GameRecord game = test::twoTeams();
    game.plays = {c.play};
    EXPECT_EQ(playTexts(game, 0).pitchSequenceLine, sj(c.expected)) << c.what;
  }
}

// The line has three outcomes: a text, an empty text that clears it, and nullopt that leaves it
// alone. It is set only for batting and running plays with a result above 0, so 0 and -8 both keep
// the old text. The pitcher is a roster index and not a uniform number: index 2 in teamAft is 佐藤,
// who wears 11. Index 3 is the last one in use there, so 4 already gives the empty text.
TEST(PlayTexts, PitchLineNamesTheFieldingTeamsPitcherByRosterIndex) {
  struct Case {
    const char* what;
    PlayRecord play;
    std::optional<const char*> expected;  // nullopt: the line keeps its text
  };
  auto withPitcher = [](PlayRecord play, int32_t pitcher, int32_t pitches) {
    play.pitcher = pitcher;
    play.pitches = pitches;
    return play;
  };
  PlayRecord change = substitution(0, PlayKind::PitchingChange);
  // A positive result would set the line on a batting play, so this row shows that the kind is
  // checked too.
  change.result = PlayResult::Single;  // a substitution never sets the line
  const Case cases[] = {
      {"top half: teamAft index 2", withPitcher(batting(0, 1, 1, PlayResult::Strikeout, 2), 2, 37),
       "投数 佐藤 37"},
      {"bottom half: teamBef index 0", withPitcher(batting(1, 1, 1, PlayResult::Single, 7), 0, 5),
       "投数 青木 5"},
      {"last index in use", withPitcher(batting(0, 1, 1, PlayResult::Out, 6), 3, 0), "投数 高橋 0"},
      {"running play with a result", withPitcher(running(1, PlayResult::WildPitch), 1, 88),
       "投数 赤井 88"},
      {"index equal to memberCount empties it",
       withPitcher(batting(0, 1, 1, PlayResult::Out, 6), 4, 10), ""},
      {"index -1 empties it", withPitcher(batting(0, 1, 1, PlayResult::Out, 6), -1, 10), ""},
      {"index beyond the roster empties it",
       withPitcher(batting(0, 1, 1, PlayResult::Out, 6), 24, 10), ""},
      {"batting without a result keeps it", withPitcher(batting(0, 1, 1, 0, 6), 0, 10),
       std::nullopt},
      {"negative result keeps it", withPitcher(batting(0, 1, 1, -8, 6), 0, 10), std::nullopt},
      {"running without a result keeps it", withPitcher(running(0, 0), 0, 10), std::nullopt},
      {"substitution keeps it", withPitcher(change, 0, 10), std::nullopt},
  };
  for (const Case& c : cases) {
    GameRecord game = test::twoTeams();
    game.plays = {c.play};
    const PlayTexts texts = playTexts(game, 0);
    // An empty text and nullopt must be told apart: the first erases what the window shows, the
    // second does not.
    if (!c.expected) {
      EXPECT_FALSE(texts.pitchLine.has_value()) << c.what;
    } else {
      // The fatal check has to come first, because reading an empty optional is undefined.
      ASSERT_TRUE(texts.pitchLine.has_value()) << c.what;
      EXPECT_EQ(*texts.pitchLine, sj(*c.expected)) << c.what;
    }
  }
}

// A roster holds 24 members, so a count of 400 must not be trusted. Batter 12345 matches nobody
// and sends the name search through the whole roster, where it has to stop at its end; pitcher 30
// is below 400 but past the roster, and so gives the empty line.
TEST(PlayTexts, MemberCountOutsideTheRosterStaysInBounds) {
  GameRecord game = test::twoTeams();
  game.teamAft.memberCount = 400;
  PlayRecord play = batting(0, 1, 12345, PlayResult::Out, 6);
  play.pitcher = 30;
  game.plays = {play};
  const PlayTexts texts = playTexts(game, 0);
  EXPECT_EQ(texts.playLine, sj("1番  アウト(6)"));
  ASSERT_TRUE(texts.pitchLine.has_value());
  EXPECT_EQ(*texts.pitchLine, "");
}

// The result is the same as for no play at all: empty texts, no focus, and a pitch line that keeps
// what it had. INT_MAX and INT_MIN also catch index arithmetic that would overflow.
TEST(PlayTexts, IndexOutsideTheListGivesNothing) {
  GameRecord game = test::twoTeams();
  game.plays = {batting(0, 1, 1, PlayResult::Single, 7)};
  for (const int32_t index : {-1, 1, INT_MAX, INT_MIN}) {
    const PlayTexts texts = playTexts(game, index);
    EXPECT_EQ(texts.inningLine, "") << index;
    EXPECT_EQ(texts.playLine, "") << index;
    EXPECT_FALSE(texts.pitchLine.has_value()) << index;
    EXPECT_EQ(texts.pitchSequenceLine, "") << index;
    EXPECT_EQ(texts.focusHalfInning, -1) << index;
  }
}

TEST(ViewFields, CopyTheCountAndTheRunnersAfterThePlay) {
  GameRecord game = test::twoTeams();
  PlayRecord play = batting(0, 1, 1, PlayResult::Single, 7);
  play.outs = 2;
  play.strikes = 1;
  play.balls = 3;
  play.runnerBefore1 = 5;  // the before-fields are not shown
  play.runnerAfter1 = 1;
  play.runnerAfter2 = -1;
  play.runnerAfter3 = 0;
  // The default play behind the first one serves the last step, where old values have to be
  // replaced.
  game.plays = {play, PlayRecord{}};
  setViewFields(game, 0);
  EXPECT_EQ(game.viewOuts, 2);
  EXPECT_EQ(game.viewStrikes, 1);
  EXPECT_EQ(game.viewBalls, 3);
  EXPECT_EQ(game.viewRunner1, 1);
  EXPECT_EQ(game.viewRunner2, -1);
  EXPECT_EQ(game.viewRunner3, 0);

  setViewFields(game, 2);  // outside the list: unchanged
  setViewFields(game, -1);
  EXPECT_EQ(game.viewOuts, 2);
  EXPECT_EQ(game.viewRunner3, 0);

  setViewFields(game, 1);  // a default play clears the view
  EXPECT_EQ(game.viewOuts, 0);
  EXPECT_EQ(game.viewStrikes, 0);
  EXPECT_EQ(game.viewBalls, 0);
  // No runner is -1 and not 0, since 0 is a valid uniform number.
  EXPECT_EQ(game.viewRunner1, -1);
  EXPECT_EQ(game.viewRunner3, -1);
}

TEST(PlayTexts, InitialCaptionsUseTheIdeographicSpace) {
  EXPECT_EQ(initialInningLine(), sj("1回表\u3000先攻チーム名"));
  EXPECT_EQ(initialPlayLine(), sj("1番\u3000選手名\u3000結果"));
  EXPECT_EQ(initialPitchLine(), sj("投球数\u3000投手\u3000結果"));
  EXPECT_EQ(initialPitchSequenceLine(), "(S/B) : ");
  // The offset counts bytes: 1 takes one byte and 回 and 表 two each in CP932, so the space starts
  // at 1 + 2 + 2 = 5.
  EXPECT_EQ(initialInningLine().substr(5, 2), "\x81\x40");  // U+3000 in CP932
}

// The name goes into the line without conversion or repair, including bytes after a zero byte.
TEST(PlayTexts, NamesAreCopiedByteForByte) {
  GameRecord game = test::twoTeams();
  // A name that is not valid CP932 is still shown as its bytes.
  game.teamBef.members[0].name = std::string("\x82\xa0\xff\x00z", 5);
  // Batter 1 is the member renamed above, found by the number that stays on the roster entry.
  game.plays = {batting(0, 1, 1, PlayResult::Walk, 0)};
  // The length 5 is needed because the literal holds a zero byte; without it the string would end
  // after three bytes and the z would be lost.
  EXPECT_EQ(playTexts(game, 0).playLine,
            "1" + sj("番 ") + std::string("\x82\xa0\xff\x00z", 5) + sj(" 四球"));
}

}  // namespace
}  // namespace nubara
