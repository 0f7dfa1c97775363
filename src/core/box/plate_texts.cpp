#include "box/plate_texts.h"

#include <map>
#include <mutex>
#include <string_view>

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

}  // namespace

const std::string& boxText(const char* utf8) {
  // Converted on first use; the table only grows, and its entries stay put.
  static std::mutex lock;
  static std::map<std::string, std::string, std::less<>> converted;
  const std::lock_guard<std::mutex> guard(lock);
  auto found = converted.find(std::string_view(utf8));
  if (found == converted.end()) found = converted.emplace(utf8, utf8ToCp932(utf8)).first;
  return found->second;
}

const std::string& positionMark(int32_t position) {
  static const char* const kMarks[] = {"指", "投", "捕", "一", "二", "三", "遊", "左", "中", "右"};
  static const std::string kEmpty;
  if (position < 0 || position > 9) return kEmpty;
  return boxText(kMarks[position]);
}

std::string plateText(const PlayRecord& play) {
  const bool located = isFieldingPosition(play.fielder);
  auto at = [&](const char* kind, const char* alone) {
    return located ? positionMark(play.fielder) + boxText(kind) : boxText(alone);
  };
  switch (play.result) {
    case R::Double:
      return at("２", "二塁");
    case R::Triple:
      return at("３", "三塁");
    case R::HomeRun:
      return at("本", "本塁");
    case R::Walk:
      return boxText("四球");
    case R::HitByPitch:
      return boxText("死球");
    case R::DroppedThirdStrike:
      return boxText("振逃");
    case R::ReachedOnError:
      return at("失", "失策");
    case R::Sacrifice:
      return at("犠", "犠打");
    case R::Strikeout:
      return boxText("三振");
    case R::Out:
      return caughtInTheAir(play) ? at("飛", "凡打") : at("ゴ", "凡打");
    case R::DoublePlay:
      return at("併", "併殺");
    case R::TriplePlay:
      return boxText("三重");
    case R::FieldersChoice:
      return boxText("野選");
    case R::BattingInterference:
      return boxText("打妨");
    default:
      return play.result < 16 ? at("安", "安打") : boxText("凡打");
  }
}

}  // namespace nubara::box
