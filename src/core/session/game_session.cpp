#include "session/game_session.h"

#include <utility>

#include "gamefile/game_file_writer.h"
#include "io/file_io.h"
#include "lineup/lineup_dialog_state.h"
#include "session/save_target.h"
#include "stats/replay.h"
#include "view/navigation.h"
#include "view/play_text.h"

namespace nubara {

// The game, the current play and the viewer's texts at one moment of the
// history, with the bytes a save would then write (so undo needs no
// serialisation), the label of the step that leads away from it (undone or
// redone), and the memory all that holds.
struct GameSession::Snapshot {
  GameRecord game;
  int32_t curPlay = kNone;
  std::string bytes;
  ViewerTexts viewer;
  StepKind kind = StepKind::Correct;
  size_t memory = 0;
};

namespace {

// What a step holds: the record, its file bytes and the viewer's texts.
size_t stepBytes(const GameRecord& game, const std::string& bytes, const ViewerTexts& viewer) {
  return recordBytes(game) + bytes.capacity() + viewerTextBytes(viewer);
}

StepKind stepOf(PlayEditCommand command) {
  switch (command) {
    case PlayEditCommand::Correct:
      return StepKind::Correct;
    case PlayEditCommand::InsertBefore:
      return StepKind::InsertBefore;
    case PlayEditCommand::InsertAfter:
      return StepKind::InsertAfter;
    case PlayEditCommand::Delete:
      return StepKind::Delete;
  }
  return StepKind::Correct;
}

}  // namespace

GameSession::GameSession() = default;

GameSession::~GameSession() = default;

Status GameSession::load(const std::vector<std::string>& paths) {
  LoadedGame loaded = loadSelection(paths);
  if (!loaded.status.ok()) return loaded.status;
  open(std::move(loaded));
  return Status::Ok();
}

void GameSession::open(GameRecord game, std::string path, Diagnostics diagnostics) {
  adopt(std::make_unique<GameRecord>(std::move(game)), std::move(path), std::move(diagnostics));
}

void GameSession::open(LoadedGame loaded) {
  adopt(std::move(loaded.game), std::move(loaded.path), std::move(loaded.diagnostics));
}

LoadedGame GameSession::close() noexcept {
  viewer_.forget();  // no texts are made: no game is shown any more
  LoadedGame closed;
  closed.game = std::move(game_);
  // Moves: the path's buffer goes with it, and path_ is left without one,
  // so that the next adopt() takes the next path's without freeing any.
  if (closed.game) {
    closed.path = std::move(path_);
    closed.diagnostics = std::move(diagnostics_);
  }
  path_.clear();
  curPlay_ = kNone;
  currentFile_.clear();
  diagnostics_.clear();
  lineScore_.reset();
  clearHistory();
  bytes_.reset();
  saved_.reset();
  return closed;
}

void GameSession::adopt(std::unique_ptr<GameRecord> game, std::string path,
                        Diagnostics diagnostics) {
  game_ = std::move(game);
  path_ = std::move(path);
  currentFile_ = path_;
  diagnostics_ = std::move(diagnostics);
  curPlay_ = clampCurrentPlay(*game_, 0);
  viewer_.showCaptions();
  clearHistory();
  bytes_.reset();
  saved_.reset();
  refresh();
}

const LineScore& GameSession::lineScore() const {
  if (!game_) {
    static const LineScore none;
    return none;
  }
  if (!lineScore_) lineScore_ = lineScoreOf(*game_);
  return *lineScore_;
}

void GameSession::refresh() {
  updateLineScoreTotals(*game_);
  lineScore_.reset();
  replayStatistics(*game_);
  showCurrentPlay();
}

void GameSession::showCurrentPlay() {
  if (curPlay_ < 0 || curPlay_ >= game_->playCount()) {
    // A game without plays: an empty viewer, no count, no runner, so that
    // nothing of a game shown before stays on screen.
    viewer_.showNothing();
    game_->viewOuts = game_->viewStrikes = game_->viewBalls = 0;
    game_->viewRunner1 = game_->viewRunner2 = game_->viewRunner3 = kNone;
    return;
  }
  setViewFields(*game_, curPlay_);
  viewer_.show(*game_, curPlay_);
}

const ViewerTexts& GameSession::viewer() const {
  static const GameRecord none;
  return viewer_.texts(game_ ? *game_ : none);
}

bool GameSession::nextPlay() {
  const auto next = nextPlayIndex(game_.get(), curPlay_);
  if (!next) return false;
  curPlay_ = *next;
  showCurrentPlay();
  return true;
}

bool GameSession::prevPlay() {
  const auto previous = prevPlayIndex(game_.get(), curPlay_);
  if (!previous) return false;
  curPlay_ = *previous;
  showCurrentPlay();
  return true;
}

bool GameSession::jumpToHalfInning(int32_t halfInning) {
  const auto start = halfInningStartIndex(game_.get(), halfInning);
  if (!start) return false;
  curPlay_ = *start;
  showCurrentPlay();
  return true;
}

bool GameSession::showPlay(int32_t index) {
  if (!game_ || index < 0 || index >= game_->playCount()) return false;
  curPlay_ = index;
  showCurrentPlay();
  return true;
}

const std::string& GameSession::fileBytes() const {
  if (!bytes_) bytes_ = game_ ? gameFileBytes(*game_) : std::string();
  return *bytes_;
}

const std::string& GameSession::savedBytes() const {
  // Until the first change the game is what was loaded or saved.
  if (!saved_) saved_ = fileBytes();
  return *saved_;
}

bool GameSession::change(const Edit& edit, StepKind kind) {
  if (!game_) return false;
  savedBytes();
  auto before = std::make_unique<Snapshot>(Snapshot{*game_, curPlay_, fileBytes(), viewer(), kind});
  edit(*game_, curPlay_);
  curPlay_ = clampCurrentPlay(*game_, curPlay_);
  refresh();
  std::string after = gameFileBytes(*game_);
  if (after == before->bytes) return false;
  bytes_ = std::move(after);
  while (!redo_.empty()) take(redo_);
  keep(undo_, std::move(before));
  trimHistory();
  return true;
}

Refusal GameSession::refusePlayEdit(PlayEditCommand command) const {
  if (!game_) return Refusal::NoGame;
  if (curPlay_ < 0 || curPlay_ >= game_->playCount()) return Refusal::NoPlay;
  if (command == PlayEditCommand::Delete && !canDeletePlay(*game_)) return Refusal::TooFewPlays;
  return Refusal::None;
}

CommandResult GameSession::runPlayEdit(PlayEditCommand command, const PlayEditChoices& choices) {
  const Refusal refusal = refusePlayEdit(command);
  if (refusal != Refusal::None) return {refusal, false};
  const int32_t c = curPlay_;
  const bool changed =
      change([&](GameRecord& game, int32_t&) { nubara::runPlayEdit(game, c, command, choices); },
             stepOf(command));
  return {Refusal::None, changed};
}

CommandResult GameSession::correctPlay(const PlayEditChoices& choices) {
  return runPlayEdit(PlayEditCommand::Correct, choices);
}

CommandResult GameSession::insertPlayBefore(const PlayEditChoices& choices) {
  return runPlayEdit(PlayEditCommand::InsertBefore, choices);
}

CommandResult GameSession::insertPlayAfter(const PlayEditChoices& choices) {
  return runPlayEdit(PlayEditCommand::InsertAfter, choices);
}

CommandResult GameSession::deletePlay() { return runPlayEdit(PlayEditCommand::Delete, {}); }

CommandResult GameSession::finishLineup(const LineupDialogState& state) {
  if (!game_) return {Refusal::NoGame, false};
  const bool changed =
      change([&state](GameRecord& game, int32_t&) { state.finish(game); }, StepKind::Lineup);
  return {Refusal::None, changed};
}

bool GameSession::setGameTime(int32_t gameTime) {
  return change([gameTime](GameRecord& game, int32_t&) { game.gameTime = gameTime; },
                StepKind::GameTime);
}

PickOutcome GameSession::pickGameTime(std::optional<CalendarDate> date,
                                      std::optional<TimeOfDay> time) {
  if (!game_) return PickOutcome::NoDate;
  const PickedGameTime picked = pickedGameTime(game_->gameTime, date, time);
  if (picked.outcome == PickOutcome::Applied) setGameTime(picked.gameTime);
  return picked.outcome;
}

SaveResult GameSession::saveTo(const std::string& target, SaveGuard guard, Language language) {
  SaveResult result;
  if (guard == SaveGuard::AskFirst) {
    // Over the file the game came from, what its reading left out would be lost.
    result.lost = contentLostBySaving(target, path_, diagnostics_, language);
    if (!result.lost.empty()) return result;
  }
  result.status = save(*game_, target);
  if (result.status.ok()) markSaved(target);
  return result;
}

void GameSession::keep(History& history, std::unique_ptr<Snapshot> step) {
  step->memory = sizeof(Snapshot) + stepBytes(step->game, step->bytes, step->viewer);
  historyBytes_ += step->memory;
  history.push_back(std::move(step));
}

std::unique_ptr<GameSession::Snapshot> GameSession::take(History& history) {
  std::unique_ptr<Snapshot> step = std::move(history.back());
  history.pop_back();
  historyBytes_ -= step->memory;
  return step;
}

void GameSession::clearHistory() noexcept {
  undo_.clear();
  redo_.clear();
  historyBytes_ = 0;
}

void GameSession::trimHistory() {
  while (historyBytes_ > historyLimit_ && undo_.size() + redo_.size() > 1) {
    // The oldest step to undo goes first; a last one to undo stays while
    // there are steps to redo, which are farther from it the deeper they lie.
    History& history = undo_.size() > 1 || redo_.empty() ? undo_ : redo_;
    historyBytes_ -= history.front()->memory;
    history.pop_front();
  }
}

void GameSession::setHistoryLimit(size_t bytes) {
  historyLimit_ = bytes;
  trimHistory();
}

void GameSession::restore(Snapshot& from, History& to) {
  const ViewerTexts& shown = viewer();
  // The game as it stands moves to the other history: no copy is needed.
  fileBytes();
  keep(to, std::make_unique<Snapshot>(
               Snapshot{std::move(*game_), curPlay_, std::move(*bytes_), shown, from.kind}));
  *game_ = std::move(from.game);
  curPlay_ = from.curPlay;
  bytes_ = std::move(from.bytes);
  // The viewer as it stood then: the pitch line of a play that sets none
  // keeps the text of the play shown before it in that game, not in this one.
  viewer_.restore(std::move(from.viewer));
  refresh();
  trimHistory();
}

bool GameSession::undo() {
  if (undo_.empty()) return false;
  std::unique_ptr<Snapshot> step = take(undo_);
  restore(*step, redo_);
  return true;
}

bool GameSession::redo() {
  if (redo_.empty()) return false;
  std::unique_ptr<Snapshot> step = take(redo_);
  restore(*step, undo_);
  return true;
}

std::string_view GameSession::undoLabel() const {
  return undo_.empty() ? std::string_view() : stepLabel(undo_.back()->kind);
}

std::string_view GameSession::redoLabel() const {
  return redo_.empty() ? std::string_view() : stepLabel(redo_.back()->kind);
}

bool GameSession::modified() const {
  if (!game_ || !saved_) return false;
  return fileBytes() != *saved_;
}

void GameSession::markSaved(const std::string& savedTo) {
  if (!game_) return;
  saved_ = fileBytes();
  if (savedTo.empty()) return;
  currentFile_ = savedTo;
  if (sameFile(savedTo, path_)) diagnostics_.forgetDroppedContent();
}

}  // namespace nubara
