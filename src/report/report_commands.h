#pragma once

// The outputs of nubara-report for one loaded game. Each is built exactly as
// the windows show or write the same thing right after a load.

#include <string>
#include <string_view>

#include "model/game_record.h"
#include "view/line_score.h"

namespace nubara::report {

enum class Command { Save, Csv, Stats, LineScore, Plays };

// Parses a command name ("save", "csv", "stats", "linescore", "plays").
bool parseCommand(std::string_view name, Command& command);

// The extension of a command's output files in --each mode (".csv", ".txt").
const char* outputExtension(Command command);

// Whether the command's output is text for people, which --encoding applies
// to; save and csv always write the file bytes (CP932).
bool isTextOutput(Command command);

// What a load does before the window shows the game: the line score
// recomputes the totals, then the statistics are replayed. Gives the line
// score the window shows for the linescore command, which prints it; the
// others only need the totals, and get an empty LineScore.
LineScore refreshAfterLoad(Command command, GameRecord& game);

// The output of `command` for `game`, refreshed by refreshAfterLoad() into
// `score`, as CP932 bytes.
std::string commandOutput(Command command, GameRecord& game, const LineScore& score);

// Appends commandOutput() to `out`; a batch reuses one buffer for its games.
void appendCommandOutput(Command command, GameRecord& game, const LineScore& score,
                         std::string& out);

}  // namespace nubara::report
