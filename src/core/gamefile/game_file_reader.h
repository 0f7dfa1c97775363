#pragma once

// Reads the game file format into a GameRecord.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/diagnostics.h"
#include "common/status.h"
#include "io/file_io.h"
#include "model/game_record.h"

namespace nubara {

// Largest play count an "NPL" line can create. A count above it, or above
// both 4096 and the number of bytes in the file (a real file spends far more
// than a byte per play), is clipped with a diagnostic, so that a bad count
// cannot exhaust memory.
inline constexpr int32_t kMaxPlays = 1000000;

// Items a MEM, SCB, SCA or PLY line is split into at most; the rest is ignored.
inline constexpr int32_t kMaxItems = 128;

// Reads a game file's bytes into `game`, which must be freshly created.
// Lines the format does not know are skipped; each ignored, clipped or
// stopping line is added to `diagnostics` (may be null) with its line number.
// Returns false when an empty line ended the reading early, true when the
// reading reached the end. Any byte sequence is safe: every value that would
// index outside the record's arrays is clipped or the line is skipped.
bool parse(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics = nullptr);

// Reads the file at `path` into `game`, which must be freshly created. When
// the file cannot be read, returns the error and leaves `game` untouched;
// otherwise parses the bytes and returns ok whatever parse() returned. The
// bytes are read into `buffer` when one is given (a reading reuses its
// memory), else into memory of the call's own.
Status load(const std::string& path, GameRecord& game, Diagnostics* diagnostics = nullptr,
            FileBytes* buffer = nullptr);

}  // namespace nubara
