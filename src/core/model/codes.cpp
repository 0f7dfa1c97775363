/*
 * Maps play kinds, results and fielding positions to CP932 labels. The constant arrays hold UTF-8;
 * each accessor converts its own on the first call and keeps the result in a static, so the
 * returned spans and references stay valid afterwards. Kinds and results are lists of code and
 * label pairs, whereas positions are indexed directly by code.
 */
#include "model/codes.h"

#include <array>
#include <vector>

#include "text/cp932.h"

namespace nubara {
namespace {

struct Row {
  int32_t code;
  const char* utf8;
};

std::vector<CodeLabel> buildTable(std::span<const Row> rows) {
  std::vector<CodeLabel> table;
  // One more than the rows, for the closing entry.
  table.reserve(rows.size() + 1);
  for (const Row& row : rows) table.push_back({row.code, utf8ToCp932(row.utf8)});
  // The last entry pairs code -1 with an empty label, so the table is one longer than its source
  // array.
  table.push_back({-1, std::string()});
  return table;
}

constexpr Row kKinds[] = {
    {PlayKind::Batting, "打撃"},
    {PlayKind::Running, "走塁"},
    {PlayKind::PinchHitter, "代打"},
    {PlayKind::PinchRunner, "代走"},
    {PlayKind::PitchingChange, "投手交代"},
    {PlayKind::DefensiveChange, "守備交代"},
    {PlayKind::BenchSwap, "守備交代（ベンチ入替）"},
};

constexpr Row kResults[] = {
    {PlayResult::Single, "１塁打"},
    {PlayResult::Double, "２塁打"},
    {PlayResult::Triple, "３塁打"},
    {PlayResult::HomeRun, "本塁打"},
    {PlayResult::Walk, "四球"},
    {PlayResult::HitByPitch, "死球"},
    {PlayResult::DroppedThirdStrike, "振逃"},
    {PlayResult::ReachedOnError, "エラー出塁"},
    {PlayResult::Sacrifice, "犠打"},
    {PlayResult::Strikeout, "三振"},
    {PlayResult::Out, "アウト"},
    {PlayResult::DoublePlay, "ダブルプレー"},
    {PlayResult::TriplePlay, "トリプルプレイ"},
    {PlayResult::StealSecond, "２塁へ盗塁"},
    {PlayResult::StealThird, "３塁へ盗塁"},
    {PlayResult::StealHome, "本塁へ盗塁"},
    {PlayResult::RunnerOut, "憤死"},
    {PlayResult::AdvanceOnError, "エラー進塁"},
    {PlayResult::FieldersChoice, "野選"},
    {PlayResult::Balk, "ボーク"},
    {PlayResult::BattingInterference, "打撃妨害"},
    {PlayResult::WildPitch, "暴投"},
    {PlayResult::PassedBall, "パスボール"},
    {PlayResult::FieldingInterference, "守備妨害"},
};

// Ordered by position code, starting at 1: the entry at index i belongs to code i + 1, so
// reordering would mislabel positions.
constexpr const char* kPositions[] = {"ピッチャー", "キャッチャー", "ファースト",
                                      "セカンド",   "サード",       "ショート",
                                      "レフト",     "センター",     "ライト"};

}  // namespace

std::span<const CodeLabel> playKindTable() {
  static const std::vector<CodeLabel> table = buildTable(kKinds);
  return table;
}

std::span<const CodeLabel> playResultTable() {
  static const std::vector<CodeLabel> table = buildTable(kResults);
  return table;
}

const std::string& positionName(int32_t code) {
  // Ten slots let the code be the index. Slot 0 is never filled and stays empty.
  static const std::array<std::string, 10> names = [] {
    std::array<std::string, 10> built;
    for (int i = 0; i < 9; ++i) built[static_cast<size_t>(i + 1)] = utf8ToCp932(kPositions[i]);
    return built;
  }();
  // Code 6 gives "ショート" from kPositions[5]; a code outside 1-9, such as -1, falls back to the
  // empty slot 0 instead of indexing out of range.
  return names[static_cast<size_t>(code >= 1 && code <= 9 ? code : 0)];
}

const std::string& benchLabel() {
  static const std::string label = utf8ToCp932("控え");
  return label;
}

}  // namespace nubara
