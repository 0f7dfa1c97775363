#pragma once

// The outputs of nubara-report for one loaded game. Each is built exactly as
// the windows show or write the same thing.

#include <string>
#include <string_view>

#include "box/box_score.h"
#include "session/game_session.h"

namespace nubara::report {

// Box is the box score's text, BoxJson the same as JSON (box --format json).
enum class Command { Save, Csv, Stats, LineScore, Plays, Box, BoxJson };

// Parses a command name ("save", "csv", "stats", "linescore", "plays", "box").
bool parseCommand(std::string_view name, Command& command);

// The extension of a command's output files in --each mode (".csv", ".txt",
// ".json").
const char* outputExtension(Command command);

// Whether the command's output is text for people, which --encoding applies
// to; save and csv always write the file bytes (CP932).
bool isTextOutput(Command command);

// Appends the output of `command` for the game of `session` (which must
// hold one) to `out`, as CP932 bytes, as the windows show or write it: a
// batch reuses one buffer for its games. The plays output steps the play
// viewer through every play in turn, starting from what the session's
// viewer shows now. The box score follows `rules`.
void appendCommandOutput(Command command, const GameSession& session, std::string& out,
                         box::RuleSet rules = box::RuleSet::Npb);

}  // namespace nubara::report
