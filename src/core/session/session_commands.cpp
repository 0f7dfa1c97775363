/*
 * Maps step kinds and refusals to the words shown for them, with fixed Japanese labels for steps
 * and text in either language for refusals.
 */
#include "session/session_commands.h"

#include "correction/play_list_edits.h"

namespace nubara {

// The labels are string literals, so the returned views stay valid for the whole run.
std::string_view stepLabel(StepKind kind) {
  switch (kind) {
    case StepKind::Correct:
      return "修正";
    case StepKind::InsertBefore:
      return "前に挿入";
    case StepKind::InsertAfter:
      return "後に挿入";
    case StepKind::Delete:
      return "削除";
    case StepKind::Lineup:
      return "メンバー表";
    case StepKind::GameTime:
      return "日時セット";
  }
  // Reached only by a value outside the enumerators; the label is then empty.
  return {};
}

RefusalText refusalText(Refusal refusal, Language language) {
  const bool english = language == Language::English;
  switch (refusal) {
    // None leaves the switch and gives two empty texts.
    case Refusal::None:
      break;
    case Refusal::NoGame:
      if (english) return {"there is no game", ""};
      return {"試合が読み込まれていません。", ""};
    case Refusal::NoPlay:
      if (english) return {"there is no play to correct", ""};
      return {"修正するプレーがありません。", ""};
    // The limit in the text is taken from kFewestPlays, so the wording follows the constant.
    case Refusal::TooFewPlays:
      if (english)
        return {"the play cannot be deleted",
                "a game keeps at least " + std::to_string(kFewestPlays) + " plays"};
      return {"このプレーは削除できません。", "試合のプレーを" + std::to_string(kFewestPlays) +
                                                  "つより少なくすることはできません。"};
  }
  return {};
}

}  // namespace nubara
