#pragma once

// Whole-file reading and safe writing, with errors as values.

#include <string>
#include <string_view>

#include "common/status.h"

namespace nubara {

// Reads the whole file at `path` into `bytes` (binary). On failure `bytes` is
// unchanged and the message names the file and the reason.
Status readFile(const std::string& path, std::string& bytes);

// Writes `bytes` to `path` so that the old file stays whole on any failure:
// the bytes go to a temporary file in the same folder, which is flushed,
// synced and then renamed over `path`. Every write, sync, close and rename
// error makes the call fail with the file and the reason; the temporary file
// is removed then. A new file gets the usual permissions (0666 less umask);
// an existing file keeps its own.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

// The text after the last '/' of `path` (the whole path when there is none).
std::string_view baseName(std::string_view path);

// The folder part of `path`: everything before the last '/', or "." when
// there is none; "/" for a file at the root.
std::string folderOf(std::string_view path);

}  // namespace nubara
