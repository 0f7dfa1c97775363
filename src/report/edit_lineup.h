#pragma once

// The lineup lines of `nubara-report edit`: `lineup bef|aft` opens the lineup
// dialog of that team, whose own lines are `teamname TEXT`,
// `row S [order=TEXT] [position=TEXT] [number=TEXT] [name=TEXT]`, `ok` and
// `cancel`.

#include <span>

#include "edit_command.h"

namespace nubara::report {

// The main window's lineup buttons: `lineup bef` (先攻) and `lineup aft` (後攻).
std::span<const EditCommand> lineupCommands();

}  // namespace nubara::report
