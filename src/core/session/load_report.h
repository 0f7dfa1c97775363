#pragma once

// How the lines that a load skipped or clipped are told to the user: in
// English by `nubara-report check`, in Japanese by the window's list.

#include <cstddef>
#include <string>
#include <vector>

#include "common/diagnostics.h"

namespace nubara {

// One diagnostic of the file at `path` as "PATH:LINE: reason" (no line end),
// the reason in English.
std::string diagnosticLine(const std::string& path, const Diagnostic& diagnostic);

// One group of diagnostics past the listed ones, in English: "PATH: and
// 15,999,000 more lines (1001-16000000): reason" ("1 more line (1001)" for one).
std::string groupLine(const std::string& path, const DiagnosticGroup& group);

// What `nubara-report check` prints for a file: diagnosticLine() of every
// listed diagnostic, then groupLine() of every group of the rest.
std::vector<std::string> reportLines(const std::string& path, const Diagnostics& diagnostics);

// The diagnostics past the first `shown` listed ones, in groups of one code
// and keyword, in the order each group's first member came; the counted
// ones (Diagnostics::unlisted()) join the groups of the listed.
std::vector<DiagnosticGroup> groupsAfter(const Diagnostics& diagnostics, size_t shown);

// The entries of the window's list, UTF-8 Japanese: the first `shown`
// diagnostics as "12 行目: reason", then one line per group of the rest
// (groupsAfter()) as "ほか 15,999,000 行 (1,001～16,000,000 行目): reason".
std::vector<std::string> noteLines(const Diagnostics& diagnostics, size_t shown);

}  // namespace nubara
