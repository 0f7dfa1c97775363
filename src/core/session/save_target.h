#pragma once

// Whether saving a game over a file would lose for good what the reading of
// that file left out (lines after a stopping blank line, plays beyond the
// count), so the save can ask first.

#include <string>

#include "common/diagnostics.h"

namespace nubara {

// What a reading left out of its file, one line per kind of loss with where
// it is: "line 12: <reason>" or "lines 40-90 (51 lines): <reason>" in
// English, "12 行目: <reason>" or "40～90 行目 (51 行): <reason>" in
// Japanese (UTF-8). Only the diagnostics marked dropsContent count, listed
// or counted; empty when there are none.
std::string droppedContent(const Diagnostics& diagnostics, Language language = Language::English);

// What saving over `target` would lose: droppedContent(diagnostics, language) when
// `target` is the file the game was read from (`source`; the same device and
// inode, links followed), otherwise empty. Empty too when either file cannot
// be looked up (a new target loses nothing).
std::string contentLostBySaving(const std::string& target, const std::string& source,
                                const Diagnostics& diagnostics,
                                Language language = Language::English);

}  // namespace nubara
