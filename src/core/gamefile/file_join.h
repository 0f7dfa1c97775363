#pragma once

// The order in which several partial game files are joined, and the join.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "io/file_io.h"

namespace nubara {

// The file order key of a path: over the bytes of its base name (after the
// last '/') up to the first '.', key = key * 11 + (byte - 48), with each byte
// taken as signed 8-bit and the arithmetic wrapping in 32 bits.
int32_t fileOrderKey(std::string_view path);

// The merge order of `paths`: indexes into `paths` by ascending file order
// key, equal keys in selection order. A permutation of 0..paths.size()-1.
std::vector<int32_t> OrderSelectedFiles(const std::vector<std::string>& paths);

// Reads every file of `paths` in merge order and appends its bytes, unchanged
// and with nothing between files, to `joined`. Fails on the first file that
// cannot be read (see readFile), and when the joined bytes would exceed
// `limit`, naming the file; also when memory runs out. `joined` is then
// unchanged.
Status joinFiles(const std::vector<std::string>& paths, std::string& joined,
                 int64_t limit = kMaxGameFileBytes);

}  // namespace nubara
