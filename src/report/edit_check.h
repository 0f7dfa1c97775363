#pragma once

// The edit script's `check` line: the script fails where the game, as the
// lines before have left it, has an error finding.

#include <string_view>

#include "common/status.h"
#include "edit_script.h"

namespace nubara::report {

// Ok when the review of the session's game finds no error; otherwise an
// error that counts them and tells the first, with where it stands.
// Warnings pass. Takes no arguments.
Status runCheckLine(EditContext& context, std::string_view arguments);

}  // namespace nubara::report
