#include "session/load_selection.h"

#include <utility>

#include "gamefile/file_join.h"
#include "gamefile/game_file_reader.h"
#include "io/file_io.h"

namespace nubara {
namespace {

bool isJoinedFile(const std::string& path, const std::string& joined) {
  return baseName(path) == kJoinedFileName && folderOf(path) == folderOf(joined);
}

LoadedGame failure(Status status) {
  LoadedGame result;
  result.status = std::move(status);
  return result;
}

// Memory above this is not kept for the next game: one large file does
// not hold on to its memory for the rest of a batch.
constexpr size_t kKeptFileBytes = size_t{1} << 20;

// Reads the file at `path`, or, when `bytes` is given, those bytes in its
// place (`source` names them in a message), into the record of `memory`
// when there is one; a failed allocation in the reading is a failure, not
// an abort. The diagnostics are kept also when the bytes hold no game, so
// that a check can show them.
LoadedGame readGame(const std::string& path, const std::string* bytes = nullptr,
                    const std::string& source = std::string(), ReadingMemory* memory = nullptr) {
  const std::string& name = source.empty() ? path : source;
  LoadedGame result;
  result.status = guardAllocation("read", name, [&] {
    std::unique_ptr<GameRecord> game;
    if (memory && memory->record) {
      // Its plays become the reader's rows, which the reading reuses.
      game = std::move(memory->record);
      memory->reader.rows = std::move(game->plays);
      resetGameRecord(*game);
    } else {
      // Default-initialised: every field has its default already, and value
      // initialisation would first clear the whole record (13 KB) for nothing.
      game.reset(new GameRecord);
    }
    Diagnostics diagnostics;
    Status status = Status::Ok();
    if (bytes)
      parse(*bytes, *game, &diagnostics, memory ? &memory->reader.rows : nullptr);
    else
      status = load(path, *game, &diagnostics, memory ? &memory->reader : nullptr);
    if (status.ok()) {
      result.diagnostics = std::move(diagnostics);
      status = checkHoldsGame(*game, name);
    }
    if (status.ok())
      result.game = std::move(game);
    else if (memory)
      memory->record = std::move(game);
    return status;
  });
  if (memory && memory->reader.bytes.capacity() > kKeptFileBytes)
    memory->reader.bytes = FileBytes();
  if (!result.status.ok()) {
    result.game.reset();
    return result;
  }
  // A batch reads game after game: the path goes into the memory the path
  // of the game before held, not into memory of its own.
  if (memory) result.path.swap(memory->path);
  if (bytes)
    result.path.clear();
  else
    result.path.assign(path);
  return result;
}

// The names of joined files in a message: "a + b + c".
std::string joinedNames(const std::vector<std::string>& files) {
  std::string names;
  for (const std::string& file : files) names += (names.empty() ? "" : " + ") + file;
  return names;
}

// The files of a selection that go into its game: the one file read, or the
// parts to join. Empty (with the status set) when nothing is left.
std::vector<std::string> selectedFiles(const std::vector<std::string>& paths, Status& status) {
  std::vector<std::string> files = paths.size() == 1 ? paths : filesToJoin(paths);
  if (files.empty())
    status = Status::Failure(StatusAction::Load, std::string(), StatusReason::NoFileSelected);
  return files;
}

}  // namespace

bool holdsGame(const GameRecord& game) {
  for (const TeamRecord* team : {&game.teamBef, &game.teamAft}) {
    if (!team->name.empty() || team->memberCount != 0) return true;
  }
  return !game.plays.empty();
}

Status checkHoldsGame(const GameRecord& game, const std::string& source) {
  if (holdsGame(game)) return Status::Ok();
  return Status::Failure(StatusAction::Load, source, StatusReason::NotGameFile);
}

std::string joinedFilePath(const std::vector<std::string>& paths) {
  const std::string folder = paths.empty() ? std::string(".") : folderOf(paths.front());
  return (folder == "/" ? folder : folder + "/") + kJoinedFileName;
}

std::vector<std::string> filesToJoin(const std::vector<std::string>& paths) {
  const std::string joined = joinedFilePath(paths);
  std::vector<std::string> files;
  files.reserve(paths.size());
  for (const std::string& path : paths) {
    if (!isJoinedFile(path, joined)) files.push_back(path);
  }
  return files;
}

LoadedGame loadSelection(const std::vector<std::string>& paths) {
  Status status = Status::Ok();
  const std::vector<std::string> files = selectedFiles(paths, status);
  if (!status.ok()) return failure(std::move(status));
  if (files.size() == 1) return readGame(files.front());

  // The join replaces its file: never one of the parts it reads, which a
  // link or a second name of a part would make it.
  const std::string joinedPath = joinedFilePath(paths);
  for (const std::string& file : files) {
    if (sameFile(file, joinedPath)) {
      return failure(
          Status::Failure(StatusAction::Write, joinedPath, StatusReason::PartOfJoin, 0, file));
    }
  }
  std::string joined;
  if (status = joinFiles(files, joined); !status.ok()) return failure(std::move(status));
  if (status = writeFileAtomically(joinedPath, joined, WriteTarget::JoinedFile); !status.ok()) {
    return failure(std::move(status));
  }
  std::string().swap(joined);  // the reading needs its own copy only
  return readGame(joinedPath);
}

LoadedGame readSelection(const std::vector<std::string>& paths, ReadingMemory* memory) {
  Status status = Status::Ok();
  if (paths.size() == 1) return readGame(paths.front(), nullptr, std::string(), memory);
  const std::vector<std::string> files = selectedFiles(paths, status);
  if (!status.ok()) return failure(std::move(status));
  if (files.size() == 1) return readGame(files.front(), nullptr, std::string(), memory);
  std::string joined;
  if (status = joinFiles(files, joined); !status.ok()) return failure(std::move(status));
  return readGame(files.front(), &joined, joinedNames(files), memory);
}

}  // namespace nubara
