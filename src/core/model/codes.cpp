/*
 * Holds the Japanese labels of play kinds, play results and fielding positions as constants
 * converted to CP932 at compile time. On first use, each accessor copies its constants into a
 * function static of std::string labels and afterwards hands out views or references to it. These
 * stay valid until the program ends, and callers can only read them. A new kind or result needs a
 * row here as well as its constant in the header.
 */
#include "model/codes.h"

#include <array>
#include <vector>

#include "text/fixed_text.h"

namespace nubara {
namespace {

// Room for the longest label as UTF-8, which its CP932 bytes never exceed; a
// label that needs more makes a FixedText of another size and fails to compile.
constexpr size_t kLabelRoom = 40;
using Label = FixedText<kLabelRoom>;

// A constant form of CodeLabel. The label has one fixed size, so that rows with labels of
// different lengths have the same type and fit in one constexpr array.
struct Row {
  int32_t code;
  Label label;
};

std::vector<CodeLabel> buildTable(std::span<const Row> rows) {
  std::vector<CodeLabel> table;
  table.reserve(rows.size() + 1);
  for (const Row& row : rows) table.push_back({row.code, row.label});
  // The terminating row is part of the returned span, so the kinds give 8 rows and the results 25.
  // Code that loops over the whole span meets the -1 row too.
  table.push_back({-1, std::string()});
  return table;
}

constexpr Row kKinds[] = {
    {PlayKind::Batting, cp932Text<kLabelRoom>("打撃")},
    {PlayKind::Running, cp932Text<kLabelRoom>("走塁")},
    {PlayKind::PinchHitter, cp932Text<kLabelRoom>("代打")},
    {PlayKind::PinchRunner, cp932Text<kLabelRoom>("代走")},
    {PlayKind::PitchingChange, cp932Text<kLabelRoom>("投手交代")},
    {PlayKind::DefensiveChange, cp932Text<kLabelRoom>("守備交代")},
    {PlayKind::BenchSwap, cp932Text<kLabelRoom>("守備交代（ベンチ入替）")},
};

// Row k holds the flag 1 << k, for example Walk, 0x10, at row 4. New rows must keep this ascending
// order, which the header promises.
constexpr Row kResults[] = {
    {PlayResult::Single, cp932Text<kLabelRoom>("１塁打")},
    {PlayResult::Double, cp932Text<kLabelRoom>("２塁打")},
    {PlayResult::Triple, cp932Text<kLabelRoom>("３塁打")},
    {PlayResult::HomeRun, cp932Text<kLabelRoom>("本塁打")},
    {PlayResult::Walk, cp932Text<kLabelRoom>("四球")},
    {PlayResult::HitByPitch, cp932Text<kLabelRoom>("死球")},
    {PlayResult::DroppedThirdStrike, cp932Text<kLabelRoom>("振逃")},
    {PlayResult::ReachedOnError, cp932Text<kLabelRoom>("エラー出塁")},
    {PlayResult::Sacrifice, cp932Text<kLabelRoom>("犠打")},
    {PlayResult::Strikeout, cp932Text<kLabelRoom>("三振")},
    {PlayResult::Out, cp932Text<kLabelRoom>("アウト")},
    {PlayResult::DoublePlay, cp932Text<kLabelRoom>("ダブルプレー")},
    {PlayResult::TriplePlay, cp932Text<kLabelRoom>("トリプルプレイ")},
    {PlayResult::StealSecond, cp932Text<kLabelRoom>("２塁へ盗塁")},
    {PlayResult::StealThird, cp932Text<kLabelRoom>("３塁へ盗塁")},
    {PlayResult::StealHome, cp932Text<kLabelRoom>("本塁へ盗塁")},
    {PlayResult::RunnerOut, cp932Text<kLabelRoom>("憤死")},
    {PlayResult::AdvanceOnError, cp932Text<kLabelRoom>("エラー進塁")},
    {PlayResult::FieldersChoice, cp932Text<kLabelRoom>("野選")},
    {PlayResult::Balk, cp932Text<kLabelRoom>("ボーク")},
    {PlayResult::BattingInterference, cp932Text<kLabelRoom>("打撃妨害")},
    {PlayResult::WildPitch, cp932Text<kLabelRoom>("暴投")},
    {PlayResult::PassedBall, cp932Text<kLabelRoom>("パスボール")},
    {PlayResult::FieldingInterference, cp932Text<kLabelRoom>("守備妨害")},
};

// These labels carry no code: the place in the array decides it, as index + 1. "ショート" at index 5
// is position 6, so reordering the entries would rename positions.
constexpr Label kPositions[] = {
    cp932Text<kLabelRoom>("ピッチャー"), cp932Text<kLabelRoom>("キャッチャー"),
    cp932Text<kLabelRoom>("ファースト"), cp932Text<kLabelRoom>("セカンド"),
    cp932Text<kLabelRoom>("サード"),     cp932Text<kLabelRoom>("ショート"),
    cp932Text<kLabelRoom>("レフト"),     cp932Text<kLabelRoom>("センター"),
    cp932Text<kLabelRoom>("ライト"),
};

}  // namespace

std::span<const CodeLabel> playKindTable() {
  // The span does not own its rows, so the vector must be static to outlive the call. It is never
  // changed after it is built, which keeps earlier spans valid.
  static const std::vector<CodeLabel> table = buildTable(kKinds);
  return table;
}

std::span<const CodeLabel> playResultTable() {
  static const std::vector<CodeLabel> table = buildTable(kResults);
  return table;
}

const std::string& positionName(int32_t code) {
  static const std::array<std::string, 10> names = [] {
    std::array<std::string, 10> built;
    // Names go in one slot higher than in kPositions, so a code can be used directly as index.
    // Slot 0 stays empty for codes without a name.
    for (int i = 0; i < 9; ++i) built[static_cast<size_t>(i + 1)] = kPositions[i];
    return built;
  }();
  // The range is tested before the cast, because a negative code would become a huge index. Codes
  // such as -1, 0 and 10 all use slot 0 and give the empty text.
  return names[static_cast<size_t>(code >= 1 && code <= 9 ? code : 0)];
}

const std::string& benchLabel() {
  static const std::string label = cp932Text("控え");
  return label;
}

}  // namespace nubara
