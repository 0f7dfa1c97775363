#pragma once

// The outputs of nubara-report for one loaded game. Each is built exactly as
// the windows show or write the same thing right after a load.

#include <string>
#include <string_view>

#include "model/game_record.h"
#include "view/line_score.h"
#include "view/play_text.h"

namespace nubara::report {

enum class Command { Save, Csv, Stats, LineScore, Plays };

// Parses a command name ("save", "csv", "stats", "linescore", "plays").
bool parseCommand(std::string_view name, Command& command);

// The extension of a command's output files in --each mode (".csv", ".txt").
const char* outputExtension(Command command);

// Whether the command's output is text for people, which --encoding applies
// to; save and csv always write the file bytes (CP932).
bool isTextOutput(Command command);

// The output of `command` for `game`, refreshed into `score`, as CP932
// bytes. `pitchLine` is what the play viewer's pitch line shows before the
// first play is stepped to (plays output): it keeps that text up to the
// first play that sets one.
std::string commandOutput(Command command, const GameRecord& game, const LineScore& score,
                          const std::string& pitchLine = initialPitchLine());

// Appends commandOutput() to `out`; a batch reuses one buffer for its games.
void appendCommandOutput(Command command, const GameRecord& game, const LineScore& score,
                         const std::string& pitchLine, std::string& out);

}  // namespace nubara::report
