#pragma once

// The play correction dialog's lines of an edit script. Each opens the
// dialog on the current play, whose lists start with the rows the dialog
// selects, changes the selections its KEY=VALUE words name, presses the
// button and shows the game again as the window does after it:
//   correct KEY=VALUE ...        修正
//   insert-before KEY=VALUE ...  前に挿入
//   insert-after KEY=VALUE ...   後に挿入
//   delete                       削除
// A key selects the first row whose row data is VALUE (no row when none
// has it): kind, batter, result (decimal or 0x hex), runner1-3 (a number or
// none), fielder, pos1-pos9, tobench, tofield; strikes, balls, outs and rbi
// select the row of that index. scored=N[,N...] selects the rows of those
// numbers, scored=none the なし row alone, scored= no row.

#include <span>

#include "edit_command.h"

namespace nubara::report {

std::span<const EditCommand> correctionCommands();

}  // namespace nubara::report
