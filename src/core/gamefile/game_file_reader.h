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
// (A reader of game after game reuses its memory: see GameReader.)
bool parse(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics = nullptr);

// The same, and `playLines` gets the 1-based line of each play: the PLY line
// that filled it, or the NPL line that made a row no line filled.
bool parse(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics,
           std::vector<int32_t>& playLines);

// Reads the file at `path` into `game`, which must be freshly created. When
// the file cannot be read, returns the error and leaves `game` untouched;
// otherwise parses the bytes and returns ok whatever parse() returned.
Status load(const std::string& path, GameRecord& game, Diagnostics* diagnostics = nullptr);

}  // namespace nubara
