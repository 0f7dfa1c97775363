#pragma once

// The one owner of the loaded game and of the current play. The windows and
// nubara-report read the game as const and change it only through the
// session's named commands, which check what they need, run the refresh in
// its one order and keep each change as a labelled step that can be undone
// and redone. So a rule lives once, and the windows and the headless `edit`
// command cannot drift apart: both call the same command and get the same
// refusal.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostics.h"
#include "common/status.h"
#include "correction/play_edit_choices.h"
#include "correction/play_list_edits.h"
#include "model/game_record.h"
#include "session/game_time.h"
#include "session/load_selection.h"
#include "session/session_commands.h"
#include "view/line_score.h"
#include "view/play_viewer.h"

namespace nubara {

class LineupDialogState;

// How saveTo() treats what a save over the file read would lose for good.
enum class SaveGuard {
  AskFirst,   // write nothing and give what would be lost
  Overwrite,  // write all the same (the user said so)
};

// What saveTo() did.
struct SaveResult {
  // The write's failure, naming the file and the reason; ok otherwise.
  Status status = Status::Ok();
  // With AskFirst: what the save would lose (nothing was written); else empty.
  std::string lost;
  bool saved() const { return status.ok() && lost.empty(); }
};

// The memory the undo history may hold by default: 256 MiB.
inline constexpr size_t kDefaultHistoryBytes = size_t{256} << 20;

class GameSession {
 public:
  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Reads the selection as LOAD GAME does: one file is read, several are
  // joined first (see loadSelection). On success the game replaces the
  // current one: curPlay 0 (-1 without plays), the viewer back at its
  // captions, the refresh, an empty history, unmodified. On failure nothing
  // changes and the status names the file and the reason.
  Status load(const std::vector<std::string>& paths);

  // Takes `game` as if it had just been read from `path` (as load() does
  // after reading): for tests and for callers that read the bytes themselves.
  void open(GameRecord game, std::string path = {}, Diagnostics diagnostics = {});
  // Takes the game of a successful reading (loaded.status.ok()) likewise.
  void open(LoadedGame loaded);

  // Gives up the game and hands it back as open() took it: its record as
  // it stands (null when there is none), the path it was read from and its
  // diagnostics, so that a batch can read its next game into the same
  // memory (GameReader::recycle). The session then holds no game, no
  // history, no file and an empty line score; the viewer's texts mean
  // nothing until the next load() or open().
  LoadedGame close() noexcept;

  bool hasGame() const { return game_ != nullptr; }
  // The game; requires hasGame().
  const GameRecord& game() const { return *game_; }
  // The game, or null before the first load.
  const GameRecord* gameOrNull() const { return game_.get(); }
  // The index of the play shown: -1 before a load and in a game without plays.
  int32_t curPlay() const { return curPlay_; }
  // The file the game was read from (the selected or the joined file).
  const std::string& path() const { return path_; }
  // The file the game was last read from or saved to, which the title names.
  const std::string& currentFile() const { return currentFile_; }
  // What the reader skipped or clipped in that file.
  const Diagnostics& diagnostics() const { return diagnostics_; }
  // The line score of the last refresh (made when first asked for; before
  // a load, and after close(), an empty one).
  const LineScore& lineScore() const;
  // What the play viewer shows now (its texts made when first asked for).
  const ViewerTexts& viewer() const;

  // The moves of the play viewer (Next Play, Prev Play, a half-inning
  // button, a play chosen by index). Each gives whether the current play
  // moved; after a move the viewer shows it. A move is no change of the game.
  bool nextPlay();
  bool prevPlay();
  bool jumpToHalfInning(int32_t halfInning);
  bool showPlay(int32_t index);

  // The play correction dialog's commands on the current play: 修正
  // replaces it by the play composed from `choices`, 前に挿入 and 後に挿入 put
  // that play before or after it, 削除 removes it (see play_list_edits.h).
  // Each is one step of its label when it changes the game. Refused without
  // a game or a current play, and 削除 when the game would keep fewer than
  // kFewestPlays plays; a refusal changes nothing.
  CommandResult correctPlay(const PlayEditChoices& choices);
  CommandResult insertPlayBefore(const PlayEditChoices& choices);
  CommandResult insertPlayAfter(const PlayEditChoices& choices);
  CommandResult deletePlay();
  // The command of the dialog's button `command`, as the four above.
  CommandResult runPlayEdit(PlayEditCommand command, const PlayEditChoices& choices);
  // Why runPlayEdit(command, ...) would be refused now, or Refusal::None:
  // the check a caller makes before it opens the dialog.
  Refusal refusePlayEdit(PlayEditCommand command) const;

  // The end of one opening of the lineup dialog (OK or Cancel): its
  // finish() as one step メンバー表. `state` must have been made from this
  // session's game as it stands. Refused without a game.
  CommandResult finishLineup(const LineupDialogState& state);

  // 日時セット: gameTime takes `gameTime`. True when it changed (one step).
  bool setGameTime(int32_t gameTime);
  // 日時セット with what the date and time pickers hold (see
  // pickedGameTime); only an Applied pick changes the game. PickOutcome::NoDate
  // also without a game.
  PickOutcome pickGameTime(std::optional<CalendarDate> date, std::optional<TimeOfDay> time);

  // 修正保存 to `target`: the game's bytes are written there, and the game
  // as it stands counts as saved to it (markSaved). When `target` is the
  // file the game was read from and the reading left some of it out,
  // AskFirst writes nothing and gives what the save would lose, in
  // `language`, for the user to confirm; Overwrite writes all the same.
  // A failed write says why and leaves the game as modified as it was.
  // Requires a game.
  SaveResult saveTo(const std::string& target, SaveGuard guard, Language language);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // The label of the step undo() would undo and redo() would redo (see
  // stepLabel), empty when there is none.
  std::string_view undoLabel() const;
  std::string_view redoLabel() const;
  // Gives back the game, curPlay and the play viewer's texts as they were
  // just before the last step (undo) or just after the step undone last
  // (redo), then the refresh; so the viewer shows no text of a game that is
  // no longer there. False when there is nothing to undo or redo.
  bool undo();
  bool redo();

  // The history keeps its steps (to undo and to redo together) within
  // `bytes` of memory, as recordBytes() and the file bytes count it: past
  // that the oldest steps to undo go first, then the redo steps farthest
  // from the game as it stands; the last step is always kept, whatever it
  // holds. Takes effect at once.
  void setHistoryLimit(size_t bytes);
  size_t historyLimit() const { return historyLimit_; }
  // The memory the steps kept hold now.
  size_t historyBytes() const { return historyBytes_; }
  // The steps kept: to undo, and to redo.
  size_t undoSteps() const { return undo_.size(); }
  size_t redoSteps() const { return redo_.size(); }

  // Whether the game differs from what was last loaded or saved: undoing
  // back to that state counts as unmodified.
  bool modified() const;
  // Records that the game as it stands was saved to `savedTo`, which then
  // becomes its currentFile() (path() stays the file it was read from); an
  // empty `savedTo` keeps the current file. A save over the file read leaves
  // nothing of it unread, so its diagnostics then drop no content any more.
  void markSaved(const std::string& savedTo = {});
  // The bytes a save would write now.
  const std::string& fileBytes() const;

 private:
  struct Snapshot;
  friend class GameSessionTestAccess;  // tests make edits no command makes

  // A change of the game: it may change anything in the record and the
  // current play index. Runs inside change(), which does the rest.
  using Edit = std::function<void(GameRecord& game, int32_t& curPlay)>;
  // Carries out `edit` on the game, then brings curPlay back into the list
  // and runs the refresh: line score totals, statistics replay, the current
  // play shown. When the edit changed what a save would write, it is one
  // step of the history labelled `kind` (what could be redone is dropped)
  // and the result is true; otherwise no step is kept and the result is
  // false. Requires a game.
  bool change(const Edit& edit, StepKind kind);

  void adopt(std::unique_ptr<GameRecord> game, std::string path, Diagnostics diagnostics);
  void refresh();
  void showCurrentPlay();
  // A history of steps, oldest first: a step past the limit leaves from the front.
  using History = std::deque<std::unique_ptr<Snapshot>>;

  void restore(Snapshot& from, History& to);
  void keep(History& history, std::unique_ptr<Snapshot> step);
  std::unique_ptr<Snapshot> take(History& history);
  void clearHistory() noexcept;
  void trimHistory();
  const std::string& savedBytes() const;

  std::unique_ptr<GameRecord> game_;
  int32_t curPlay_ = kNone;
  std::string path_;
  std::string currentFile_;
  Diagnostics diagnostics_;
  PlayViewer viewer_;
  History undo_;
  History redo_;
  size_t historyLimit_ = kDefaultHistoryBytes;
  size_t historyBytes_ = 0;
  // Caches, made when first asked for, so that a load for a report costs
  // no serialisation and no line score texts: the line score of the last
  // refresh, and the bytes of the game now and as last loaded or saved.
  mutable std::optional<LineScore> lineScore_;
  mutable std::optional<std::string> bytes_;
  mutable std::optional<std::string> saved_;
};

}  // namespace nubara
