#include "session/game_reader.h"

#include <utility>

#include "gamefile/file_join.h"
#include "gamefile/reader/reused_rows.h"

namespace nubara {
namespace {

LoadedGame failure(Status status) {
  LoadedGame result;
  result.status = std::move(status);
  return result;
}

// Memory above this is not kept for the next game: one large file does
// not hold on to its memory for the rest of a batch.
constexpr size_t kKeptFileBytes = size_t{1} << 20;

// The names of joined files in a message: "a + b + c".
std::string joinedNames(const std::vector<std::string>& files) {
  std::string names;
  for (const std::string& file : files) names += (names.empty() ? "" : " + ") + file;
  return names;
}

}  // namespace

GameReader::GameReader(FileCloses closes) : bytes_(closes) {}

GameReader::~GameReader() = default;

LoadedGame GameReader::read(const std::vector<std::string>& paths) {
  if (paths.size() == 1) return readGame(paths.front(), nullptr, std::string());
  Status status = Status::Ok();
  const std::vector<std::string> files = selectedFiles(paths, status);
  if (!status.ok()) return failure(std::move(status));
  if (files.size() == 1) return readGame(files.front(), nullptr, std::string());
  std::string joined;
  if (status = joinFiles(files, joined); !status.ok()) return failure(std::move(status));
  return readGame(files.front(), &joined, joinedNames(files));
}

Status GameReader::readBytes(const std::string& path, std::string_view& bytes) {
  Status status = readFile(path, bytes_);
  bytes = bytes_.view();
  return status;
}

void GameReader::recycle(LoadedGame&& done) noexcept {
  if (!done.game) return;
  record_ = std::move(done.game);
  // A move: the path's buffer comes along, for the next game's path.
  path_ = std::move(done.path);
}

// Reads the file at `path`, or, when `bytes` is given, those bytes in its
// place (`source` names them in a message), into the record given back
// last, if any; a failed allocation in the reading is a failure, not an
// abort. The diagnostics are kept also when the bytes hold no game, so
// that a check can show them.
LoadedGame GameReader::readGame(const std::string& path, const std::string* bytes,
                                const std::string& source) {
  const std::string& name = source.empty() ? path : source;
  LoadedGame result;
  result.status = guardAllocation("read", name, [&] {
    std::unique_ptr<GameRecord> game;
    if (record_) {
      // Its plays become the reader's rows, which the reading reuses.
      game = std::move(record_);
      rows_ = std::move(game->plays);
      resetGameRecord(*game);
    } else {
      // Default-initialised: every field has its default already, and value
      // initialisation would first clear the whole record (13 KB) for nothing.
      game.reset(new GameRecord);
    }
    Diagnostics diagnostics;
    Status status = Status::Ok();
    if (bytes) {
      reader::parseIntoRows(*bytes, *game, &diagnostics, rows_);
    } else {
      status = readFile(path, bytes_);
      if (status.ok()) reader::parseIntoRows(bytes_.view(), *game, &diagnostics, rows_);
    }
    if (status.ok()) {
      result.diagnostics = std::move(diagnostics);
      status = checkHoldsGame(*game, name);
    }
    if (status.ok())
      result.game = std::move(game);
    else
      record_ = std::move(game);
    return status;
  });
  bytes_.release(kKeptFileBytes);
  if (!result.status.ok()) {
    result.game.reset();
    return result;
  }
  // A batch reads game after game: the path goes into the memory the path
  // of the game before held, not into memory of its own.
  result.path.swap(path_);
  if (bytes)
    result.path.clear();
  else
    result.path.assign(path);
  return result;
}

}  // namespace nubara
