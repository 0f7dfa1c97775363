/*
 * Maps each review rule to a row holding its short name, its severity and its message in Japanese
 * and in English, and turns such messages into finished text. The rows sit in one constant table
 * indexed by the numeric value of the rule, so a lookup is a plain array access, and a
 * compile-time check ties the row order to the enum. A finding carries just its rule and two
 * numbers: its severity is read from the row through ruleInfo, and fillRuleText puts the numbers
 * into whichever message is chosen. Nothing here changes at run time, so calls need no set-up and
 * no order.
 */
#include "review/review_rules.h"

#include <array>

namespace nubara {
namespace {

using enum Rule;
// One-letter forms that keep the table rows short. The severity belongs to the rule, not to the
// single finding, so changing it in a row changes it for every finding of that rule.
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// Each row's position must equal the value of its rule, so a new rule goes into the enum and into
// this table at the same place. Both messages of a row are filled from the same pair of values, so
// %1 must mean the same number in both languages. The number picks the value, not its position in
// the sentence: out-of-turn has the due slot as %1 and the actual slot as %2, though its English
// text names %2 first.
constexpr std::array<RuleInfo, kRuleCount> kRules{{
    {HalfRuns, "half-runs", E, "スコアの得点 %1 がプレーの得点 %2 と合いません",
     "the line score gives %1 runs, the plays score %2"},
    {RunsWithoutPlay, "runs-without-play", E, "プレーのないイニングにスコアの得点 %1 があります",
     "the line score gives %1 runs to a half-inning without a play"},
    {TeamTotal, "team-total", E, "合計 %1 がイニングの得点の和 %2 と合いません",
     "the total %1 is not the sum %2 of the half-innings"},
    {HalfOutsideScore, "half-outside-score", E, "イニング番号 %1 はスコアにありません",
     "half-inning %1 has no place in the line score"},
    {HalfGoesBack, "half-goes-back", E, "前のプレーのイニング (%1) より前に戻っています",
     "the half-inning goes back from that of the play before (%1)"},
    {HalfWithoutPlay, "half-without-play", W, "このイニングにはプレーがありません",
     "no play in this half-inning, before the last one played"},

    {OutsRange, "outs-range", E, "アウト数 %1 は 0 から 3 の外です",
     "the out count %1 is outside 0 to 3"},
    {OutsFall, "outs-fall", E, "アウト数が %1 から %2 に減っています",
     "the out count falls from %1 to %2"},
    {HalfNotClosed, "half-not-closed", E, "次のイニングの前にアウト数が %1 で終わっています",
     "the half-inning ends with %1 outs before the next begins"},
    {PlayAfterThirdOut, "play-after-third-out", E, "3 アウトの後のプレーです",
     "a play after the third out of the half-inning"},
    {OutsShort, "outs-short", E, "結果は %1 アウトですが、アウト数は %2 しか増えていません",
     "the result makes %1 outs, the out count rises by %2"},
    {OutsExcess, "outs-excess", E, "アウト数が %2 増えていますが、結果と走者で %1 までです",
     "the out count rises by %2, more than the result and the runners allow (%1)"},
    {SubstitutionOuts, "substitution-outs", E, "交代でアウト数が %1 から %2 に変わっています",
     "a substitution changes the out count from %1 to %2"},

    {StartWithRunners, "start-with-runners", E, "イニングの初めに走者 %1 がいます",
     "the half-inning starts with runner %1 on base"},
    {RunnersDiffer, "runners-differ", E, "前のプレーの後の走者 %1 がこのプレーの前にいません",
     "runner %1, on base after the play before, is not so before this play"},
    {RunnerDropped, "runner-dropped", E, "次のプレーで塁にいる %1 がこのプレーの後の走者にいません",
     "runner %1, on base at the next play, is missing after this play"},
    {RunnerInserted, "runner-inserted", E, "走者 %1 は前のプレーの後に塁にいませんでした",
     "runner %1 was not on base after the play before"},
    {TwoBases, "two-bases", E, "%1 が二つの場所にいます",
     "%1 stands in two places (two bases, or a base and the plate or home)"},
    {ScorerNotOnBase, "scorer-not-on-base", E, "%1 は塁にも打席にもいないのに得点しています",
     "%1 scores without having been on base or at bat"},
    {ScoredTwice, "scored-twice", E, "%1 が二度得点しています", "%1 scores twice"},
    {RunnerAppears, "runner-appears", E, "%1 は塁にも打席にもいなかったのに塁にいます",
     "%1 is on base after the play without having been on base or at bat"},
    {RunnerPasses, "runner-passes", E, "走者 %1 が前の走者 %2 を追い越しています",
     "runner %1 passes runner %2"},
    {RunnerBack, "runner-back", E, "走者 %1 が前の塁に戻っています",
     "runner %1 goes back to an earlier base"},
    {RunnerVanished, "runner-vanished", E, "%1 人がアウトにも得点にもならずに塁から消えています",
     "%1 left the bases without an out or a run"},
    {PinchRunnerBases, "pinch-runner-bases", E, "代走は塁の走者と入れ替わるだけです",
     "a pinch runner must replace the runner of a base, and nothing else"},
    {SubstitutionMoves, "substitution-moves", E, "交代で走者や得点が変わっています",
     "a substitution moves runners or scores"},

    {OutOfTurn, "out-of-turn", E, "%1 番の打順で %2 番が打っています",
     "slot %2 bats where slot %1 is due"},
    {BatterNotInSlot, "batter-not-in-slot", E, "%1 はこのとき %2 番を打っていません",
     "%1 does not bat in slot %2 at this moment"},

    {BatterUnknown, "batter-unknown", E, "打者 %1 は攻撃チームの選手ではありません",
     "batter %1 is not on the batting team's roster"},
    {RunnerUnknown, "runner-unknown", E, "走者 %1 は攻撃チームの選手ではありません",
     "runner %1 is not on the batting team's roster"},
    {ScorerUnknown, "scorer-unknown", E, "得点した %1 は攻撃チームの選手ではありません",
     "scorer %1 is not on the batting team's roster"},
    {PitcherUnknown, "pitcher-unknown", E, "投手の番号 %1 は守備チームの選手ではありません",
     "pitcher index %1 is not a member of the fielding team"},
    {PitcherNotPitching, "pitcher-not-pitching", E, "%1 はこのとき投手ではありません",
     "%1 is not at position 1 at this moment"},
    {SubstituteUnknown, "substitute-unknown", E, "交代の選手 %1 は正しいチームの選手ではありません",
     "substitute %1 is not on the roster of the team that makes the change"},
    {SubstituteMissing, "substitute-missing", W, "交代で入る選手がありません",
     "the substitution names no incoming player"},
    {FielderCode, "fielder-code", W, "野手の守備位置 %1 は 1 から 9 の外です",
     "fielder code %1 is not a position 1 to 9"},

    {KeysDescend, "keys-descend", E, "出場のキーが %2 の後に %1 と下がっています",
     "the appearance keys go down, %1 after %2"},
    {PositionTwice, "position-twice", E, "守備位置 %1 に二人います (キー %2 から)",
     "two members at position %1 (from key %2)"},
    {SlotTwice, "slot-twice", E, "打順 %1 番に二人います (キー %2 から)",
     "two members bat in slot %1 (from key %2)"},
    {SlotEmpty, "slot-empty", E, "打順 %1 番に誰もいません (キー %2 から)",
     "nobody bats in slot %1 (from key %2)"},
    {ComesBack, "comes-back", E, "一度退いた選手がキー %1 で戻っています",
     "comes back into the game at key %1 after leaving it"},
    {EntryLost, "entry-lost", W,
     "%1 の出場にはキー %2 で退いたことしかなく、出ていた間の記録がありません",
     "the appearances of %1 hold only his leaving at key %2, not his time in the game"},
    {KeysMatchNothing, "keys-match-nothing", W, "出場のキーが試合のどの時点とも合いません",
     "the team's appearance keys match no moment of the game"},

    {CountRange, "count-range", E, "%1 ボール %2 ストライクというカウントはありません",
     "a count of %1 balls and %2 strikes is impossible"},
    {BoxProof, "box-proof", E, "打席数 %1 が得点、残塁、アウトの和 %2 と合いません",
     "plate appearances %1 are not runs + left on base + outs (%2)"},
    {RbiAboveRuns, "rbi-above-runs", E, "打点 %1 がこのプレーの得点 %2 を超えています",
     "%1 runs batted in on a play that scores %2"},
    {PitchCount, "pitch-count", W, "投球数 %1 がプレーの投球数の最大 %2 と合いません",
     "pitch count %1 in the roster, %2 at most in his plays"},
    {PitchesFall, "pitches-fall", W, "投手の投球数が %1 から %2 に減っています",
     "the pitcher's running pitch count falls from %1 to %2"},

    {UnknownKind, "unknown-kind", W, "種類 %1 のプレーは何も数えません",
     "a play of kind %1 counts nothing"},
    {ResultOfKind, "result-of-kind", W, "結果 %1 はこの種類のプレーの結果ではありません",
     "result %1 is not a result of this kind of play"},
}};

// Compares each row's rule with its index. It is constexpr so that the assertion below can run it
// while compiling. Swapping two rows makes both positions fail.
constexpr bool inRuleOrder() {
  for (size_t i = 0; i < kRules.size(); ++i)
    if (static_cast<size_t>(kRules[i].rule) != i) return false;
  return true;
}
// Stops the build when a row is out of place; otherwise ruleInfo would return the severity and
// text of another rule.
static_assert(inRuleOrder(), "the table holds every rule in the order of Rule");

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and lists the rules
// in enum order.
std::span<const RuleInfo> reviewRules() { return kRules; }

// The value is used as an index without a range check, so it must be a rule that has a row. The
// reference points into the static table and does not expire.
const RuleInfo& ruleInfo(Rule rule) { return kRules[static_cast<size_t>(rule)]; }

std::string_view severityName(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

// Replaces %1 and %2 in one pass over the bytes. With 2 and 1, "falls from %1 to %2" becomes
// "falls from 2 to 1". A placeholder may occur in either order, repeatedly or not at all; a value
// without a placeholder is simply not shown.
std::string fillRuleText(std::string_view text, int32_t first, int32_t second) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test comes before the look at the next byte, so a % at the very end is copied as
    // it is, like a % before any other character. Comparing bytes is sound in the Japanese texts
    // because no byte of a multibyte UTF-8 character equals an ASCII one.
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      out += std::to_string(text[i + 1] == '1' ? first : second);
      // Skips the digit of the placeholder, which would otherwise be copied after the value.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Half-innings count from 0, two to an inning, the even one being the top. So 4 gives 4 / 2 + 1 =
// 3 and "3回表", and 5 gives "3回裏".
std::string halfInningName(int32_t halfInning) {
  // A negative number gets an empty name. Without this, -1 would read as "1回裏", since -1 / 2 is 0
  // and -1 % 2 is not 0.
  if (halfInning < 0) return {};
  return std::to_string(halfInning / 2 + 1) + (halfInning % 2 == 0 ? "回表" : "回裏");
}

}  // namespace nubara
