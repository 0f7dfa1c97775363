#pragma once

// How the lines that a load skipped or clipped are told to the user, the
// same in the window and in `nubara-report check`.

#include <string>

#include "common/diagnostics.h"

namespace nubara {

// One diagnostic of the file at `path` as "PATH:LINE: reason" (no line end).
std::string diagnosticLine(const std::string& path, const Diagnostic& diagnostic);

}  // namespace nubara
