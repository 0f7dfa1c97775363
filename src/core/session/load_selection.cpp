/*
 * Takes a selection of paths to a loaded game. loadSelection lets selectedFiles settle which files
 * count, reads a single one directly, and otherwise joins them in memory, writes the join to disk
 * and reads that file back. Each step runs only if the one before it succeeded, and the check that
 * no part is the join's own target comes before the write. readSelection hands the paths to a new
 * GameReader and writes nothing itself.
 */
#include "session/load_selection.h"

#include <utility>

#include "gamefile/file_join.h"
#include "io/file_io.h"
#include "session/game_reader.h"

namespace nubara {
namespace {

// Compares the paths as text only; loadSelection uses sameFile to catch a part that reaches the
// joined file by another name.
bool isJoinedFile(const std::string& path, const std::string& joined) {
  return baseName(path) == kJoinedFileName && folderOf(path) == folderOf(joined);
}

LoadedGame failure(Status status) {
  LoadedGame result;
  result.status = std::move(status);
  return result;
}

}  // namespace

bool holdsGame(const GameRecord& game) {
  for (const TeamRecord* team : {&game.teamBef, &game.teamAft}) {
    // One team with a name or a member is enough.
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
  // The root folder already ends in a slash, so adding another would give "//GameScore.txt".
  return (folder == "/" ? folder : folder + "/") + kJoinedFileName;
}

std::vector<std::string> selectedFiles(const std::vector<std::string>& paths, Status& status) {
  // A single path skips the filter, so GameScore.txt picked alone can be loaded. Picked together
  // with one other file it is dropped, and just that other file is left. An empty selection passes
  // through the filter and stays empty.
  std::vector<std::string> files = paths.size() == 1 ? paths : filesToJoin(paths);
  if (files.empty())
    status = Status::Failure(StatusAction::Load, std::string(), StatusReason::NoFileSelected);
  return files;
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
  if (files.size() == 1) return readSelection({files.front()});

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
  // Swapping with a temporary releases the buffer, which clear() need not do.
  std::string().swap(joined);  // the reading needs its own copy only
  return readSelection({joinedPath});
}

LoadedGame readSelection(const std::vector<std::string>& paths) {
  GameReader reader;
  return reader.read(paths);
}

}  // namespace nubara
