/*
 * Builds the table of fixed texts once and hands out the same constant object on every call. The
 * function-local static makes the first call do the conversion, and the language guarantees that
 * threads calling at once wait for it to finish.
 */
#include "view/view_texts.h"

#include "text/cp932.h"

namespace nubara::view_texts {

const Texts& texts() {
  static const Texts built = [] {
    auto c = [](const char* utf8) { return utf8ToCp932(utf8); };
    Texts t;
    t.year = c("年");
    t.month = c("月");
    t.dayOpen = c("日(");
    t.hour = c("時");
    t.minute = c("分");
    t.top = c("回表 ");
    t.bottom = c("回裏 ");
    t.battingOrder = c("番 ");
    t.pinchHitter = c("代打 ");
    t.pinchRunner = c("代走 ");
    t.pitchingChange = c("投手交代 ");
    t.defensiveChange = c("守備交代 ");
    t.rbi = c(" 打点");
    // The results begin with a blank because they follow a name directly; pieces that open a line,
    // such as runnerOut, have none.
    t.strikeout = c(" 三振");
    t.walk = c(" 四球");
    t.hitByPitch = c(" 死球");
    t.droppedThirdStrike = c(" 振逃げ");
    t.out = c(" アウト");
    t.doublePlay = c(" 併殺");
    t.triplePlay = c(" 三重殺");
    t.sacrifice = c(" 犠打");
    t.single = c(" ヒット");
    t.doubleHit = c(" 2塁打");
    t.triple = c(" 3塁打");
    t.homeRun = c(" 本塁打");
    t.error = c(" エラー");
    t.fieldersChoice = c(" 野選");
    t.battingInterference = c(" 打撃妨害");
    t.firstBase = c("1塁 ");
    t.secondBase = c("2塁 ");
    t.thirdBase = c("3塁 ");
    t.stoleSecond = c(" 2塁盗塁");
    t.stoleThird = c(" 3塁盗塁");
    t.stoleHome = c(" 本塁盗塁");
    t.runnerOut = c("走塁憤死");
    t.advanceOnError = c("エラー進塁");
    t.balk = c("ボーク進塁");
    t.wildPitch = c("暴投進塁");
    t.passedBall = c("捕逸進塁");
    t.pitches = c("投数 ");
    t.initialInning = c("1回表　先攻チーム名");
    t.initialPlay = c("1番　選手名　結果");
    t.initialPitch = c("投球数　投手　結果");
    // Plain ASCII has the same bytes in CP932, so it needs no conversion. playTexts() also puts it
    // before a play's pitch sequence.
    t.initialPitchSequence = "(S/B) : ";
    return t;
  }();
  return built;
}

}  // namespace nubara::view_texts
