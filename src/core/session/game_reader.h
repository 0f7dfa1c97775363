#pragma once

// A reader of game after game, which reads each into the memory of the one
// before: what a batch of nubara-report reads with on each of its threads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "io/file_bytes.h"
#include "model/game_record.h"
#include "session/load_selection.h"

namespace nubara {

// Owns every buffer a reading reuses: the one the file's bytes are read
// into (which holds the folder of the file before open, see FileBytes),
// the play rows, a record done with and the memory of a path. No result
// depends on what they held. With FileCloses::InGroups the files it reads
// are closed a group at a time; such a reader must be made, used and
// destroyed on one thread (a thread_local), whose end closes what is left.
class GameReader {
 public:
  explicit GameReader(FileCloses closes = FileCloses::AtOnce);
  ~GameReader();
  GameReader(const GameReader&) = delete;
  GameReader& operator=(const GameReader&) = delete;

  // Reads the game of a selection as readSelection() does (several files
  // joined in memory, nothing written), into the record handed back last
  // (see recycle()), which the result then holds; on failure the record
  // stays with the reader for the next reading.
  LoadedGame read(const std::vector<std::string>& paths);

  // Reads the bytes of the file at `path` as readFile() does, into the
  // reader's buffer: `bytes` views them until the next call of the reader.
  // On failure `bytes` is empty.
  Status readBytes(const std::string& path, std::string_view& bytes);

  // Takes back a game done with, read by this reader or not (a
  // GameSession's close() gives one back), so that the next read() reads
  // into its record and its path's memory. A result without a game gives
  // nothing back.
  void recycle(LoadedGame&& done) noexcept;

 private:
  LoadedGame readGame(const std::string& path, const std::string* bytes, const std::string& source);

  FileBytes bytes_;
  std::vector<PlayRecord> rows_;
  std::unique_ptr<GameRecord> record_;  // reset before it is read into; may be null
  std::string path_;                    // memory for the path of the next game read
};

}  // namespace nubara
