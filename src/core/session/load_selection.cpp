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

LoadedGame readGame(const std::string& path) {
  LoadedGame result;
  auto game = std::make_unique<GameRecord>();
  result.status = load(path, *game, &result.diagnostics);
  if (result.status.ok()) result.status = checkHoldsGame(*game, path);
  if (result.status.ok()) {
    result.game = std::move(game);
    result.path = path;
  }
  return result;
}

LoadedGame failure(Status status) {
  LoadedGame result;
  result.status = std::move(status);
  return result;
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
  return Status::Error("cannot load " + source +
                       ": not a game file (no team, roster or play found in it)");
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
  if (paths.empty()) return failure(Status::Error("no game file selected"));
  if (paths.size() == 1) return readGame(paths.front());

  const std::vector<std::string> files = filesToJoin(paths);
  if (files.empty()) return failure(Status::Error("no game file selected"));
  if (files.size() == 1) return readGame(files.front());

  std::string joined;
  if (Status status = joinFiles(files, joined); !status.ok()) return failure(std::move(status));
  const std::string joinedPath = joinedFilePath(paths);
  if (Status status = writeFileAtomically(joinedPath, joined); !status.ok()) {
    return failure(std::move(status));
  }
  return readGame(joinedPath);
}

}  // namespace nubara
