#pragma once

// What LOAD GAME does with the files the user picked: one file is read as it
// is; several partial files are first joined into one game file.

#include <memory>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/status.h"
#include "model/game_record.h"

namespace nubara {

// The name of the file that several selected files are joined into.
inline constexpr char kJoinedFileName[] = "GameScore.txt";

// The result of a load: on success a freshly read game and the path it was
// read from; on failure only the status, whose message names the file and
// the reason.
struct LoadedGame {
  Status status = Status::Ok();
  std::unique_ptr<GameRecord> game;  // set exactly when status.ok()
  std::string path;                  // the file read: the one selected or the joined one
  Diagnostics diagnostics;           // lines the reader skipped or clipped
};

// Whether the reader found anything of a game: a team name, a roster member
// or a play. A file with none of them (a binary file, an empty file, a text
// without keywords) is not a game file.
bool holdsGame(const GameRecord& game);

// Ok when `game`, read from `source` (a path, or the names of joined files),
// holds a game; otherwise an error that names `source` and says why.
Status checkHoldsGame(const GameRecord& game, const std::string& source);

// The path of the joined file for a selection of several files:
// "GameScore.txt" in the folder of the first selected file (a file dialog
// returns files of one folder).
std::string joinedFilePath(const std::vector<std::string>& paths);

// The files that go into the join, in selection order: every selected file
// except the joined file itself, which the join is about to replace.
std::vector<std::string> filesToJoin(const std::vector<std::string>& paths);

// The files of a selection that go into its game: the one file selected, or
// the files to join. Empty, with `status` the error, when none is left.
std::vector<std::string> selectedFiles(const std::vector<std::string>& paths, Status& status);

// Reads the game of a selection. With one file left (after filesToJoin when
// several were selected) that file is read directly and nothing is written.
// Otherwise the files are joined in file-order-key order, the joined bytes
// are written atomically to joinedFilePath(), and that file is read. A file
// that cannot be read, a file that holds no game (holdsGame), a join that
// cannot be written (it is read-only, one of the files joined by a link or
// another name, or anything but a regular file of one name: a link there is
// never followed out of the folder), running out of memory or an empty
// selection fails
// the whole load: no game is given, and a joined file on disk is then left
// as it was, so neither a partial nor a stale join is ever read and no part
// is ever written. The diagnostics of a file that was read are kept also
// when it holds no game.
LoadedGame loadSelection(const std::vector<std::string>& paths);

// Reads the game of a selection as loadSelection() does, but joins several
// files in memory and writes nothing (for nubara-report). `path` is the file
// read when one is left, empty for a join; the diagnostics' line numbers
// count the lines of the joined bytes. (A reader of game after game reuses
// its memory: see GameReader.)
LoadedGame readSelection(const std::vector<std::string>& paths);

}  // namespace nubara
