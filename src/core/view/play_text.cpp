/*
 * Turns one record of a game into the texts of the play viewer, and copies its count, outs and
 * runners into the game's view fields. playTexts() picks the batting and fielding teams from the
 * play's half-inning, and playLine() then chooses by kind which pieces are joined. The fixed words
 * come from view_texts and already carry their blanks, so the append functions add hardly any
 * spacing. The texts hold CP932 bytes, so anything added to them must be in that encoding too.
 */
#include "view/play_text.h"

#include "model/codes.h"
#include "view/line_score.h"
#include "view/view_texts.h"

namespace nubara {
namespace {

using view_texts::Texts;

// Checked before plays is indexed: a negative index such as -1 would become a huge number in the
// cast to size_t.
bool isPlayIndex(const GameRecord& game, int32_t index) {
  return index >= 0 && index < game.playCount();
}

// Appends the name of the member with uniform number `number`; a number the
// roster does not hold adds nothing.
void appendName(std::string& line, const TeamRecord& team, int32_t number) {
  // A negative index means the number was not found; the pieces around the name are still written.
  const int32_t index = indexOfNumber(team, number);
  if (index >= 0) line += team.members[static_cast<size_t>(index)].name;
}

void appendFielder(std::string& line, int32_t fielder) {
  line += '(';
  line += std::to_string(fielder);
  line += ')';
}

// The word of a batting result, or null for a result that has none. Results
// are compared whole: a value with several bits set has no word.
const std::string* battingWord(const Texts& t, int32_t result, bool& withFielder) {
  // Set for every result first, so only results that show no fielder clear it. The default case
  // leaves it true: a result without a word still gets the fielder in parentheses.
  withFielder = true;
  switch (result) {
    case PlayResult::Strikeout:
      withFielder = false;
      return &t.strikeout;
    case PlayResult::Walk:
      withFielder = false;
      return &t.walk;
    case PlayResult::HitByPitch:
      withFielder = false;
      return &t.hitByPitch;
    case PlayResult::DroppedThirdStrike:
      withFielder = false;
      return &t.droppedThirdStrike;
    case PlayResult::Out:
      return &t.out;
    case PlayResult::DoublePlay:
      return &t.doublePlay;
    case PlayResult::TriplePlay:
      return &t.triplePlay;
    case PlayResult::Sacrifice:
      return &t.sacrifice;
    case PlayResult::Single:
      return &t.single;
    case PlayResult::Double:
      return &t.doubleHit;
    case PlayResult::Triple:
      return &t.triple;
    case PlayResult::HomeRun:
      return &t.homeRun;
    case PlayResult::ReachedOnError:
      return &t.error;
    case PlayResult::FieldersChoice:
      return &t.fieldersChoice;
    case PlayResult::BattingInterference:
      return &t.battingInterference;
    default:
      return nullptr;
  }
}

void appendFieldingText(std::string& line, const PlayRecord& play) {
  if (play.fieldingText.empty()) return;
  line += " (";
  line += play.fieldingText;
  line += ')';
}

// Order, name, word, fielder, runs and fielding text are joined in that order. Order 4, a single
// to fielder 8 and one run batted in give "4番 ", the name, " ヒット", "(8)", " 打点" and "1 ".
void appendBatting(std::string& line, const Texts& t, const PlayRecord& play,
                   const TeamRecord& batting) {
  line += std::to_string(play.battingOrder);
  line += t.battingOrder;
  appendName(line, batting, play.batter);
  bool withFielder = true;
  if (const std::string* word = battingWord(t, play.result, withFielder)) line += *word;
  if (withFielder) appendFielder(line, play.fielder);
  // An error is no run batted in, whatever the play recorded.
  if (play.result != PlayResult::ReachedOnError && play.rbi > 0) {
    line += t.rbi;
    line += std::to_string(play.rbi);
    line += ' ';
  }
  appendFieldingText(line, play);
}

void appendRunning(std::string& line, const Texts& t, const PlayRecord& play,
                   const TeamRecord& batting) {
  // Steals name the runner from the bases before the play, looked up on the base being left: for a
  // steal of second that is runnerBefore1, shown between "1塁 " and " 2塁盗塁".
  switch (play.result) {
    case PlayResult::StealSecond:
      line += t.firstBase;
      appendName(line, batting, play.runnerBefore1);
      line += t.stoleSecond;
      break;
    case PlayResult::StealThird:
      line += t.secondBase;
      appendName(line, batting, play.runnerBefore2);
      line += t.stoleThird;
      break;
    case PlayResult::StealHome:
      line += t.thirdBase;
      appendName(line, batting, play.runnerBefore3);
      line += t.stoleHome;
      break;
    case PlayResult::RunnerOut:
      line += t.runnerOut;
      appendFielder(line, play.fielder);
      break;
    case PlayResult::AdvanceOnError:
      line += t.advanceOnError;
      appendFielder(line, play.fielder);
      break;
    case PlayResult::Balk:
      line += t.balk;
      break;
    case PlayResult::WildPitch:
      line += t.wildPitch;
      break;
    case PlayResult::PassedBall:
      line += t.passedBall;
      break;
    // Such a result adds no words of its own, but the fielding text below is still appended.
    default:
      break;
  }
  appendFieldingText(line, play);
}

std::string playLine(const Texts& t, const PlayRecord& play, const TeamRecord& batting,
                     const TeamRecord& fielding) {
  std::string line;
  switch (play.kind) {
    case PlayKind::Batting:
      appendBatting(line, t, play, batting);
      break;
    case PlayKind::Running:
      appendRunning(line, t, play, batting);
      break;
    case PlayKind::PinchHitter:
      line += std::to_string(play.battingOrder);
      line += t.battingOrder;
      line += t.pinchHitter;
      appendName(line, batting, play.subBatter);
      break;
    case PlayKind::PinchRunner:
      line += t.pinchRunner;
      // Takes the first base, counted from first to third, whose runner is not negative. With -1,
      // 12 and 7 after the play, the member numbered 12 is named and 7 is not looked at.
      for (const int32_t runner : {play.runnerAfter1, play.runnerAfter2, play.runnerAfter3}) {
        if (runner >= 0) {
          appendName(line, batting, runner);
          break;
        }
      }
      break;
    case PlayKind::PitchingChange:
      line += t.pitchingChange;
      appendName(line, fielding, play.subFielder);
      break;
    case PlayKind::DefensiveChange:
      line += t.defensiveChange;
      appendName(line, fielding, play.subFielder);
      break;
    default:
      break;  // a bench swap, or a kind nothing filled: no line
  }
  return line;
}

}  // namespace

PlayTexts playTexts(const GameRecord& game, int32_t index) {
  PlayTexts shown;
  if (!isPlayIndex(game, index)) return shown;
  const Texts& t = view_texts::texts();
  const PlayRecord& play = game.plays[static_cast<size_t>(index)];
  const int32_t h = play.halfInning;
  const TeamRecord& batting = battingTeam(game, h);
  const TeamRecord& fielding = fieldingTeam(game, h);

  // Only half-innings with a cell in the line score can take the focus; later ones still get their
  // texts.
  shown.focusHalfInning = (h >= 0 && h < kLineScoreCells) ? h : kNone;

  // Two half-innings make an inning, counted from 0: half-inning 5 gives 5 / 2 + 1 = 3, the third
  // inning.
  shown.inningLine = std::to_string(h / 2 + 1);
  shown.inningLine += isTopHalf(h) ? t.top : t.bottom;
  shown.inningLine += batting.name;

  shown.playLine = playLine(t, play, batting, fielding);
  // For the other kinds the line stays empty, which differs from the pitch line's way of keeping
  // its old text.
  if (play.kind == PlayKind::Batting) {
    shown.pitchSequenceLine = t.initialPitchSequence;
    shown.pitchSequenceLine += play.pitchSequence;
  }

  // Other kinds, and results of 0 or below, leave pitchLine as nullopt. Past this test it is
  // always set: when the pitcher is outside the used members it becomes an empty string, which
  // replaces the old text.
  if ((play.kind == PlayKind::Batting || play.kind == PlayKind::Running) && play.result > 0) {
    std::string line;
    // Unlike the batter and the runners, pitcher is a position in members and not a uniform
    // number, so it is range-checked and used directly.
    if (play.pitcher >= 0 && play.pitcher < usedMemberCount(fielding)) {
      line = t.pitches;
      line += fielding.members[static_cast<size_t>(play.pitcher)].name;
      line += ' ';
      line += std::to_string(play.pitches);
    }
    shown.pitchLine = std::move(line);
  }
  return shown;
}

// Takes the runners as they stand after the play, where the text of a steal uses those before it.
void setViewFields(GameRecord& game, int32_t index) {
  if (!isPlayIndex(game, index)) return;
  const PlayRecord& play = game.plays[static_cast<size_t>(index)];
  game.viewRunner1 = play.runnerAfter1;
  game.viewRunner2 = play.runnerAfter2;
  game.viewRunner3 = play.runnerAfter3;
  game.viewOuts = play.outs;
  game.viewStrikes = play.strikes;
  game.viewBalls = play.balls;
}

// These four return references into the shared static texts, so they stay valid after the call.
const std::string& initialInningLine() { return view_texts::texts().initialInning; }
const std::string& initialPlayLine() { return view_texts::texts().initialPlay; }
const std::string& initialPitchLine() { return view_texts::texts().initialPitch; }
const std::string& initialPitchSequenceLine() { return view_texts::texts().initialPitchSequence; }

}  // namespace nubara
