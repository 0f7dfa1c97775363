/*
 * Fills one table of Japanese labels, converting literals with cp932Text, and hands out that same
 * table on every call. Blanks belong to the pieces: play results such as 三振 begin with one,
 * prefixes such as 代打 end with one, so changing a blank shifts the spacing wherever the piece is
 * joined to others.
 */
#include "view/view_texts.h"

#include "text/fixed_text.h"

namespace nubara::view_texts {

const Texts& texts() {
  // The lambda lets the fields be assigned one by one while the finished table stays const; the
  // language runs a static's initializer once, even when threads make the first call together.
  static const Texts built = [] {
    Texts t;
    t.year = cp932Text("年");
    t.month = cp932Text("月");
    // No piece in this table closes this bracket.
    t.dayOpen = cp932Text("日(");
    t.hour = cp932Text("時");
    t.minute = cp932Text("分");
    t.top = cp932Text("回表 ");
    t.bottom = cp932Text("回裏 ");
    t.battingOrder = cp932Text("番 ");
    t.pinchHitter = cp932Text("代打 ");
    t.pinchRunner = cp932Text("代走 ");
    t.pitchingChange = cp932Text("投手交代 ");
    t.defensiveChange = cp932Text("守備交代 ");
    t.rbi = cp932Text(" 打点");
    t.strikeout = cp932Text(" 三振");
    t.walk = cp932Text(" 四球");
    t.hitByPitch = cp932Text(" 死球");
    t.droppedThirdStrike = cp932Text(" 振逃げ");
    t.out = cp932Text(" アウト");
    t.doublePlay = cp932Text(" 併殺");
    t.triplePlay = cp932Text(" 三重殺");
    t.sacrifice = cp932Text(" 犠打");
    t.single = cp932Text(" ヒット");
    t.doubleHit = cp932Text(" 2塁打");
    t.triple = cp932Text(" 3塁打");
    t.homeRun = cp932Text(" 本塁打");
    t.error = cp932Text(" エラー");
    t.fieldersChoice = cp932Text(" 野選");
    t.battingInterference = cp932Text(" 打撃妨害");
    t.firstBase = cp932Text("1塁 ");
    t.secondBase = cp932Text("2塁 ");
    t.thirdBase = cp932Text("3塁 ");
    t.stoleSecond = cp932Text(" 2塁盗塁");
    t.stoleThird = cp932Text(" 3塁盗塁");
    t.stoleHome = cp932Text(" 本塁盗塁");
    t.runnerOut = cp932Text("走塁憤死");
    t.advanceOnError = cp932Text("エラー進塁");
    t.balk = cp932Text("ボーク進塁");
    t.wildPitch = cp932Text("暴投進塁");
    t.passedBall = cp932Text("捕逸進塁");
    t.pitches = cp932Text("投数 ");
    t.initialInning = cp932Text("1回表　先攻チーム名");
    t.initialPlay = cp932Text("1番　選手名　結果");
    t.initialPitch = cp932Text("投球数　投手　結果");
    // Plain ASCII, whose bytes are the same in CP932, so it needs no conversion.
    t.initialPitchSequence = "(S/B) : ";
    return t;
  }();
  return built;
}

}  // namespace nubara::view_texts
