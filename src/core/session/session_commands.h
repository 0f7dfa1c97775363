#pragma once

// What the game session's named commands give back: the label of each kind
// of step the history keeps, and why a command was refused, as values that
// the window and nubara-report word from one table.

#include <string>
#include <string_view>

#include "common/diagnostics.h"

namespace nubara {

// The kinds of step the undo history keeps, one per command that changes
// the game.
enum class StepKind { Correct, InsertBefore, InsertAfter, Delete, Lineup, GameTime };

// The label the Undo and Redo actions show for a step, UTF-8: 修正, 前に挿入,
// 後に挿入, 削除, メンバー表, 日時セット.
std::string_view stepLabel(StepKind kind);

// Why a command of the session did nothing.
enum class Refusal {
  None,
  NoGame,       // no game is loaded
  NoPlay,       // the game has no current play to correct
  TooFewPlays,  // a delete would leave fewer than kFewestPlays plays
};

// A refusal in words: what cannot be done, and why (may be empty).
struct RefusalText {
  std::string what;
  std::string why;
  // One line: "what: why", or "what" alone.
  std::string line() const { return why.empty() ? what : what + ": " + why; }
};

// The words of `refusal` (not None) in `language`, UTF-8.
RefusalText refusalText(Refusal refusal, Language language);

// What a command did: refused (and changed nothing), or carried out, with
// whether the game changed so that the history kept a step.
struct CommandResult {
  Refusal refusal = Refusal::None;
  bool changed = false;
  bool done() const { return refusal == Refusal::None; }
};

}  // namespace nubara
