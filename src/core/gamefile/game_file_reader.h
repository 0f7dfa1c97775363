#pragma once

// Reads the game file format into a GameRecord.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostics.h"
#include "common/status.h"
#include "io/file_io.h"
#include "model/game_record.h"

namespace nubara {

// Largest play count an "NPL" line can create. A count above it, or above
// both 4096 and the play lines the rest of the file can hold (each takes at
// least four bytes, "PLY" and a line feed), is clipped with a diagnostic, so
// that the plays a count makes cost no more memory than a file of that many
// play lines.
inline constexpr int32_t kMaxPlays = 1000000;

// Items a MEM, SCB, SCA or PLY line is split into at most; the rest is ignored.
inline constexpr int32_t kMaxItems = 128;

// Reads a game file's bytes into `game`, which must be freshly created.
// Lines the format does not know are skipped; each ignored, clipped or
// stopping line is added to `diagnostics` (may be null) with its line number,
// which keeps the first ones whole and counts the rest.
// Returns false when an empty line ended the reading early, true when the
// reading reached the end. Any byte sequence is safe: every value that would
// index outside the record's arrays is clipped or the line is skipped.
// `spareRows` (may be null) are play rows of an earlier reading, whatever
// they hold: the plays are read into them, and the vector is left empty then.
// `playLines` (may be null) gets the 1-based line of each play: the PLY line
// that filled it, or the NPL line that made a row no line filled.
bool parse(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics = nullptr,
           std::vector<PlayRecord>* spareRows = nullptr, std::vector<int32_t>* playLines = nullptr);

// What one reading leaves for the next on the same thread, so that a batch
// does not allocate and clear them for every game: the buffer the file's
// bytes were read into, and play rows. What they hold is of no account.
struct ReaderMemory {
  FileBytes bytes;
  std::vector<PlayRecord> rows;
};

// Reads the file at `path` into `game`, which must be freshly created. When
// the file cannot be read, returns the error and leaves `game` untouched;
// otherwise parses the bytes and returns ok whatever parse() returned. With
// `memory`, the bytes are read into its buffer and the plays into its rows.
Status load(const std::string& path, GameRecord& game, Diagnostics* diagnostics = nullptr,
            ReaderMemory* memory = nullptr);

}  // namespace nubara
