#include "session/game_session.h"

#include <utility>

#include "gamefile/game_file_writer.h"
#include "io/file_io.h"
#include "stats/replay.h"
#include "view/navigation.h"
#include "view/play_text.h"

namespace nubara {

// The game, the current play and the viewer's texts at one moment of the
// history, with the bytes a save would then write (so undo needs no
// serialisation) and the memory all that holds.
struct GameSession::Snapshot {
  GameRecord game;
  int32_t curPlay = kNone;
  std::string bytes;
  ViewerTexts viewer;
  size_t memory = 0;
};

namespace {

// Puts the resource captions into `texts`, reusing the memory they hold.
void showInitialTexts(ViewerTexts& texts) {
  texts.inningLine = initialInningLine();
  texts.playLine = initialPlayLine();
  texts.pitchLine = initialPitchLine();
  texts.pitchSequenceLine = initialPitchSequenceLine();
  texts.focusHalfInning = kNone;
}

// What a step holds: the record, its file bytes and the viewer's texts.
size_t stepBytes(const GameRecord& game, const std::string& bytes, const ViewerTexts& viewer) {
  return recordBytes(game) + bytes.capacity() + viewer.inningLine.capacity() +
         viewer.playLine.capacity() + viewer.pitchLine.capacity() +
         viewer.pitchSequenceLine.capacity();
}

}  // namespace

ViewerTexts initialViewerTexts() {
  ViewerTexts texts;
  showInitialTexts(texts);
  return texts;
}

GameSession::GameSession() : viewer_(initialViewerTexts()) {}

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

std::unique_ptr<GameRecord> GameSession::close() noexcept {
  captionsPending_ = false;  // no texts are made: no game is shown any more
  pendingPlay_ = kNone;
  std::unique_ptr<GameRecord> game = std::move(game_);
  curPlay_ = kNone;
  path_.clear();
  currentFile_.clear();
  diagnostics_.clear();
  lineScoreKnown_ = false;
  clearHistory();
  bytesKnown_ = false;
  savedKnown_ = false;
  return game;
}

void GameSession::close(ReadingMemory& memory) noexcept {
  // A move: the path's buffer goes with it, and path_ is left without one,
  // so that the next adopt() takes the next path's without freeing any.
  memory.path = std::move(path_);
  memory.record = close();
}

void GameSession::adopt(std::unique_ptr<GameRecord> game, std::string path,
                        Diagnostics diagnostics) {
  game_ = std::move(game);
  path_ = std::move(path);
  currentFile_ = path_;
  diagnostics_ = std::move(diagnostics);
  curPlay_ = clampCurrentPlay(*game_, 0);
  captionsPending_ = true;  // the captions are put back when the texts are asked for
  pendingPlay_ = kNone;
  clearHistory();
  bytesKnown_ = false;
  savedKnown_ = false;
  refresh();
}

const LineScore& GameSession::lineScore() const {
  if (!game_) {
    static const LineScore none;
    return none;
  }
  if (!lineScoreKnown_) {
    lineScore_ = lineScoreOf(*game_);
    lineScoreKnown_ = true;
  }
  return lineScore_;
}

void GameSession::refresh() {
  updateLineScoreTotals(*game_);
  lineScoreKnown_ = false;
  replayStatistics(*game_);
  showCurrentPlay();
}

void GameSession::showCurrentPlay() {
  if (curPlay_ < 0 || curPlay_ >= game_->playCount()) {
    // A game without plays: an empty viewer, no count, no runner, so that
    // nothing of a game shown before stays on screen.
    viewer_ = ViewerTexts{};
    captionsPending_ = false;
    pendingPlay_ = kNone;
    game_->viewOuts = game_->viewStrikes = game_->viewBalls = 0;
    game_->viewRunner1 = game_->viewRunner2 = game_->viewRunner3 = kNone;
    return;
  }
  setViewFields(*game_, curPlay_);
  // The texts of a play shown before go in first; captions still to be put
  // back can wait, as they go in before this play's texts either way.
  if (pendingPlay_ != kNone) showPendingTexts();
  pendingPlay_ = curPlay_;
}

void GameSession::showPendingTexts() const {
  if (captionsPending_) {
    showInitialTexts(viewer_);
    captionsPending_ = false;
  }
  if (pendingPlay_ == kNone) return;
  PlayTexts texts = playTexts(*game_, pendingPlay_);
  pendingPlay_ = kNone;
  viewer_.inningLine = std::move(texts.inningLine);
  viewer_.playLine = std::move(texts.playLine);
  if (texts.pitchLine) viewer_.pitchLine = std::move(*texts.pitchLine);
  viewer_.pitchSequenceLine = std::move(texts.pitchSequenceLine);
  viewer_.focusHalfInning = texts.focusHalfInning;
}

const ViewerTexts& GameSession::viewer() const {
  showPendingTexts();
  return viewer_;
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
  if (!bytesKnown_) {
    bytes_ = game_ ? gameFileBytes(*game_) : std::string();
    bytesKnown_ = true;
  }
  return bytes_;
}

const std::string& GameSession::savedBytes() const {
  // Until the first change the game is what was loaded or saved.
  if (!savedKnown_) {
    saved_ = fileBytes();
    savedKnown_ = true;
  }
  return saved_;
}

bool GameSession::change(const Edit& edit) {
  if (!game_) return false;
  showPendingTexts();
  savedBytes();
  auto before = std::make_unique<Snapshot>(Snapshot{*game_, curPlay_, fileBytes(), viewer_});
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

bool GameSession::setGameTime(int32_t gameTime) {
  return change([gameTime](GameRecord& game, int32_t&) { game.gameTime = gameTime; });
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
  showPendingTexts();
  // The game as it stands moves to the other history: no copy is needed.
  fileBytes();
  keep(to, std::make_unique<Snapshot>(
               Snapshot{std::move(*game_), curPlay_, std::move(bytes_), viewer_}));
  *game_ = std::move(from.game);
  curPlay_ = from.curPlay;
  bytes_ = std::move(from.bytes);
  bytesKnown_ = true;
  // The viewer as it stood then: the pitch line of a play that sets none
  // keeps the text of the play shown before it in that game, not in this one.
  viewer_ = std::move(from.viewer);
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

bool GameSession::modified() const {
  if (!game_ || !savedKnown_) return false;
  return fileBytes() != saved_;
}

void GameSession::markSaved(const std::string& savedTo) {
  if (!game_) return;
  saved_ = fileBytes();
  savedKnown_ = true;
  if (savedTo.empty()) return;
  currentFile_ = savedTo;
  if (sameFile(savedTo, path_)) diagnostics_.forgetDroppedContent();
}

}  // namespace nubara
