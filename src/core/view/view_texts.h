#pragma once

// The fixed Japanese texts of the score view, written in UTF-8 and made
// CP932 bytes while compiling. Internal to src/core/view.

#include <string>

namespace nubara::view_texts {

struct Texts {
  // Game time text.
  std::string year, month, dayOpen, hour, minute;  // 年 月 日( 時 分
  // Inning line.
  std::string top, bottom;  // 回表 回裏
  // Play line pieces.
  std::string battingOrder;  // 番 (followed by a blank)
  std::string pinchHitter;   // 代打
  std::string pinchRunner;   // 代走
  std::string pitchingChange, defensiveChange;
  std::string rbi;  // 打点
  std::string strikeout, walk, hitByPitch, droppedThirdStrike, out, doublePlay, triplePlay,
      sacrifice, single, doubleHit, triple, homeRun, error, fieldersChoice, battingInterference;
  std::string firstBase, secondBase, thirdBase;  // 1塁 2塁 3塁 (followed by a blank)
  std::string stoleSecond, stoleThird, stoleHome;
  std::string runnerOut, advanceOnError, balk, wildPitch, passedBall;
  // Pitch line.
  std::string pitches;  // 投数
  // Resource captions of the four texts.
  std::string initialInning, initialPlay, initialPitch, initialPitchSequence;
};

// The texts, built on the first call.
const Texts& texts();

}  // namespace nubara::view_texts
