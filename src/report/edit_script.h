#pragma once

// `nubara-report edit`: a script of lines, each doing what a person does
// through the windows (a click, a choice, a typed text), carried out on a
// game session. One table of commands per window (edit_command.h); a line
// that opens a dialog leaves it open for the lines that fill it in and close it.

#include <span>
#include <string_view>

#include "common/status.h"
#include "edit_command.h"
#include "session/game_session.h"

namespace nubara::report {

// Carries out the lines of `script` (UTF-8, a byte order mark allowed; CR LF
// or LF; blank lines and lines that start with '#' are skipped) on `session`
// in order. Stops at the first line that cannot be carried out, with the
// message "SCRIPT: line N: reason" (SCRIPT is `scriptName`; a reason longer
// than kLongestReason cut); memory running out within a line is such a
// reason ("Cannot allocate memory"). A script that ends with a dialog still
// open fails likewise, naming its last line.
Status runEditScript(std::string_view script, std::string_view scriptName, GameSession& session);

// The play viewer's and the history's lines: `play C`, `next`, `prev`,
// `half H`, `gametime YYYY-MM-DD HH:MM[:SS]`, `undo`, `redo`.
std::span<const EditCommand> viewerCommands();

}  // namespace nubara::report
