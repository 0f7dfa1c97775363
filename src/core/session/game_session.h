#pragma once

// The one owner of the loaded game and of the current play. The windows and
// nubara-report read the game as const and hand every change to the
// session, which runs the refresh in its one order and keeps each change as
// a step that can be undone and redone. So a rule lives once, and the
// windows and the headless `edit` command cannot drift apart.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/status.h"
#include "model/game_record.h"
#include "session/load_selection.h"
#include "view/line_score.h"

namespace nubara {

// What the play viewer shows, as CP932 bytes. The texts are kept from one
// shown play to the next the way the window keeps them: the pitch line keeps
// its text for a play that sets none. A game without plays shows four
// empty texts.
struct ViewerTexts {
  std::string inningLine;         // static 1039
  std::string playLine;           // caption of button 1066
  std::string pitchLine;          // static 1041
  std::string pitchSequenceLine;  // static 1100
  // HalfInning whose button takes the focus, or -1 when it has no button.
  int32_t focusHalfInning = kNone;
};

// The resource captions of the four texts, before any play is shown.
ViewerTexts initialViewerTexts();

// The memory the undo history may hold by default: 256 MiB.
inline constexpr size_t kDefaultHistoryBytes = size_t{256} << 20;

class GameSession {
 public:
  // A change of the game: it may change anything in the record and the
  // current play index. Runs inside change(), which does the rest.
  using Edit = std::function<void(GameRecord& game, int32_t& curPlay)>;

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

  // Gives up the game and hands its record back (null when there is none),
  // so that a batch can read its next game into the same memory. The
  // session then holds no game, no history, no file and an empty line
  // score; the viewer's texts mean nothing until the next load() or open().
  std::unique_ptr<GameRecord> close() noexcept;
  // Closes as close() does and puts the record and the memory of the path
  // into `memory`, for readSelection() to read the next game into.
  void close(ReadingMemory& memory) noexcept;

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

  // Carries out `edit` on the game, then brings curPlay back into the list
  // and runs the refresh: line score totals, statistics replay, the current
  // play shown. When the edit changed what a save would write, it is one
  // step of the history (what could be redone is dropped) and the result is
  // true; otherwise no step is kept and the result is false. Requires a game.
  bool change(const Edit& edit);

  // The date and time pickers' pick: one change of gameTime.
  bool setGameTime(int32_t gameTime);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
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

  void adopt(std::unique_ptr<GameRecord> game, std::string path, Diagnostics diagnostics);
  void refresh();
  void showCurrentPlay();
  void showPendingTexts() const;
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
  // The refresh writes the totals back; the texts wait until asked for.
  mutable LineScore lineScore_;
  mutable bool lineScoreKnown_ = false;
  // A play shown whose texts viewer_ does not hold yet, or -1: they are made
  // when asked for, before another play is shown and before the game changes,
  // since the pitch line keeps the text of the play shown before.
  mutable ViewerTexts viewer_;
  mutable int32_t pendingPlay_ = kNone;
  // Whether viewer_ is to show the captions of a newly opened game first,
  // before the texts of the pending play (which may keep the pitch line's).
  mutable bool captionsPending_ = false;
  History undo_;
  History redo_;
  size_t historyLimit_ = kDefaultHistoryBytes;
  size_t historyBytes_ = 0;
  // The bytes of the game now and as last loaded or saved; computed when
  // first asked for, so that a load for a report costs no serialisation.
  mutable std::string bytes_;
  mutable bool bytesKnown_ = false;
  mutable std::string saved_;
  mutable bool savedKnown_ = false;
};

}  // namespace nubara
