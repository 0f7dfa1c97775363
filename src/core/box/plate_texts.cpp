#include "box/plate_texts.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "model/codes.h"
#include "text/cp932.h"

namespace nubara::box {
namespace {

using R = PlayResult;

// Fly and line outs are caught without a throw: a lone fielder's digit, or
// an outfielder first. A ground out is fielded and thrown (63, 43) or
// touched by the infielder himself after fielding it, which a lone digit
// cannot tell from a pop fly: it is written as the fly.
bool caughtInTheAir(const PlayRecord& play) {
  const std::string_view text = play.fieldingText.view();
  if (text.empty()) return play.fielder >= 7;
  if (text[0] >= '7' && text[0] <= '9') return true;
  return text.size() == 1 || (text.size() >= 2 && (text[1] < '0' || text[1] > '9'));
}

// Every fixed text of the box, converted once: a batch converts on many
// threads at once, which then only read the table.
constexpr const char* kBoxTexts[] = {
    "指",     "投",    "捕",     "一",           "二",       "三",       "遊",     "左",
    "中",     "右",    "安",     "２",           "３",       "本",       "ゴ",     "飛",
    "犠",     "失",    "併",     "二塁",         "三塁",     "本塁",     "四球",   "死球",
    "振逃",   "失策",  "犠打",   "三振",         "凡打",     "併殺",     "三重",   "野選",
    "打妨",   "安打",  "勝",     "敗",           "Ｓ",       "Ｈ",       "打",     "走",
    "(",      ")",     "計",     "【",           "】",       "打順",     "守備",   "選手",
    "打数",   "得点",  "打点",   "四死",         "盗塁",     "回",       "犠飛",   "盗塁死",
    "併殺",   "残塁",  "　",     "投球回",       "打者",     "投球数",   "本塁打", "暴投",
    "ボーク", "失点",  "自責点", "チーム自責点", "、",       "▽",        "号",     "ソロ",
    "2ラン",  "3ラン", "満塁",   "捕逸",         "勝利投手", "敗戦投手", "セーブ", "ホールド"};

struct ConvertedTexts {
  std::vector<std::pair<std::string_view, std::string>> entries;  // sorted by the UTF-8
  ConvertedTexts() {
    for (const char* text : kBoxTexts) entries.emplace_back(text, utf8ToCp932(text));
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }
};

}  // namespace

const std::string& boxText(const char* utf8) {
  static const ConvertedTexts table;
  const std::string_view wanted(utf8);
  const auto found =
      std::lower_bound(table.entries.begin(), table.entries.end(), wanted,
                       [](const auto& entry, std::string_view text) { return entry.first < text; });
  if (found != table.entries.end() && found->first == wanted) return found->second;
  // A text the table lacks is converted once and kept, under a lock.
  static std::mutex lock;
  static std::map<std::string, std::string, std::less<>> others;
  const std::lock_guard<std::mutex> guard(lock);
  auto other = others.find(wanted);
  if (other == others.end()) other = others.emplace(utf8, utf8ToCp932(utf8)).first;
  return other->second;
}

namespace {

// The kinds of result that name the fielder who took the ball.
enum Kind : size_t {
  kSingle,
  kDouble,
  kTriple,
  kHomeRun,
  kGroundOut,
  kFlyOut,
  kSacrifice,
  kError,
  kDoublePlay,
  kKinds
};

// The texts of plateText(), made once: every kind with each fielder's
// position before it ([1]..[9]) and alone where no fielder is told ([0]).
struct PlateLabels {
  std::array<std::string, 10> positions;
  std::array<std::array<std::string, 10>, kKinds> located;
  std::string walk, hitByPitch, droppedThirdStrike, strikeout, triplePlay, fieldersChoice,
      interference;

  PlateLabels() {
    static const char* const kMarks[] = {"指", "投", "捕", "一", "二",
                                         "三", "遊", "左", "中", "右"};
    for (size_t p = 0; p < positions.size(); ++p) positions[p] = boxText(kMarks[p]);
    static const char* const kKindTexts[kKinds][2] = {
        {"安", "安打"}, {"２", "二塁"}, {"３", "三塁"}, {"本", "本塁"}, {"ゴ", "凡打"},
        {"飛", "凡打"}, {"犠", "犠打"}, {"失", "失策"}, {"併", "併殺"}};
    for (size_t k = 0; k < kKinds; ++k) {
      located[k][0] = boxText(kKindTexts[k][1]);
      for (size_t p = 1; p < positions.size(); ++p)
        located[k][p] = positions[p] + boxText(kKindTexts[k][0]);
    }
    walk = boxText("四球");
    hitByPitch = boxText("死球");
    droppedThirdStrike = boxText("振逃");
    strikeout = boxText("三振");
    triplePlay = boxText("三重");
    fieldersChoice = boxText("野選");
    interference = boxText("打妨");
  }
};

const PlateLabels& plateLabels() {
  static const PlateLabels labels;
  return labels;
}

}  // namespace

const std::string& positionMark(int32_t position) {
  static const std::string kEmpty;
  if (position < 0 || position > 9) return kEmpty;
  return plateLabels().positions[static_cast<size_t>(position)];
}

const std::string& plateText(const PlayRecord& play) {
  const PlateLabels& l = plateLabels();
  const size_t at = isFieldingPosition(play.fielder) ? static_cast<size_t>(play.fielder) : 0;
  switch (play.result) {
    case R::Double:
      return l.located[kDouble][at];
    case R::Triple:
      return l.located[kTriple][at];
    case R::HomeRun:
      return l.located[kHomeRun][at];
    case R::Walk:
      return l.walk;
    case R::HitByPitch:
      return l.hitByPitch;
    case R::DroppedThirdStrike:
      return l.droppedThirdStrike;
    case R::ReachedOnError:
      return l.located[kError][at];
    case R::Sacrifice:
      return l.located[kSacrifice][at];
    case R::Strikeout:
      return l.strikeout;
    case R::Out:
      return l.located[caughtInTheAir(play) ? kFlyOut : kGroundOut][at];
    case R::DoublePlay:
      return l.located[kDoublePlay][at];
    case R::TriplePlay:
      return l.triplePlay;
    case R::FieldersChoice:
      return l.fieldersChoice;
    case R::BattingInterference:
      return l.interference;
    default:
      return play.result < 16 ? l.located[kSingle][at] : l.located[kGroundOut][0];
  }
}

}  // namespace nubara::box
