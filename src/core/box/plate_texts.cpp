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

// The texts of plateText(), looked up once.
struct PlateLabels {
  std::array<std::string, 10> positions;
  std::string single, doubleHit, triple, homeRun, groundOut, flyOut, sacrifice, error, doublePlay;
  std::string hitAlone, doubleAlone, tripleAlone, homeRunAlone, outAlone, sacrificeAlone,
      errorAlone, doublePlayAlone;
  std::string walk, hitByPitch, droppedThirdStrike, strikeout, triplePlay, fieldersChoice,
      interference;

  PlateLabels() {
    static const char* const kMarks[] = {"指", "投", "捕", "一", "二",
                                         "三", "遊", "左", "中", "右"};
    for (size_t p = 0; p < positions.size(); ++p) positions[p] = boxText(kMarks[p]);
    single = boxText("安");
    doubleHit = boxText("２");
    triple = boxText("３");
    homeRun = boxText("本");
    groundOut = boxText("ゴ");
    flyOut = boxText("飛");
    sacrifice = boxText("犠");
    error = boxText("失");
    doublePlay = boxText("併");
    hitAlone = boxText("安打");
    doubleAlone = boxText("二塁");
    tripleAlone = boxText("三塁");
    homeRunAlone = boxText("本塁");
    outAlone = boxText("凡打");
    sacrificeAlone = boxText("犠打");
    errorAlone = boxText("失策");
    doublePlayAlone = boxText("併殺");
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

std::string plateText(const PlayRecord& play) {
  const PlateLabels& l = plateLabels();
  const bool located = isFieldingPosition(play.fielder);
  auto at = [&](const std::string& kind, const std::string& alone) {
    return located ? l.positions[static_cast<size_t>(play.fielder)] + kind : alone;
  };
  switch (play.result) {
    case R::Double:
      return at(l.doubleHit, l.doubleAlone);
    case R::Triple:
      return at(l.triple, l.tripleAlone);
    case R::HomeRun:
      return at(l.homeRun, l.homeRunAlone);
    case R::Walk:
      return l.walk;
    case R::HitByPitch:
      return l.hitByPitch;
    case R::DroppedThirdStrike:
      return l.droppedThirdStrike;
    case R::ReachedOnError:
      return at(l.error, l.errorAlone);
    case R::Sacrifice:
      return at(l.sacrifice, l.sacrificeAlone);
    case R::Strikeout:
      return l.strikeout;
    case R::Out:
      return at(caughtInTheAir(play) ? l.flyOut : l.groundOut, l.outAlone);
    case R::DoublePlay:
      return at(l.doublePlay, l.doublePlayAlone);
    case R::TriplePlay:
      return l.triplePlay;
    case R::FieldersChoice:
      return l.fieldersChoice;
    case R::BattingInterference:
      return l.interference;
    default:
      return play.result < 16 ? at(l.single, l.hitAlone) : l.outAlone;
  }
}

}  // namespace nubara::box
