#pragma once

// The outputs of nubara-report for one loaded game. Each is built exactly as
// the windows show or write the same thing.

#include <functional>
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

// How many bytes of an output are made before a piece of it goes on: more
// than a typical game's output, so that those go out whole.
inline constexpr size_t kOutputPiece = size_t{1} << 20;

// Takes a piece of an output (whole lines) and empties the buffer.
using OutputFlush = std::function<void(std::string& piece)>;

// Appends the output of `command` for the game of `session` (which must
// hold one) to `out`, as CP932 bytes, as the windows show or write it: a
// batch reuses one buffer for its games. The plays output steps the play
// viewer through every play in turn, starting from what the session's
// viewer shows now. With `flush`, the output is made in pieces: whenever
// `out` holds kOutputPiece bytes or more at the end of a play's line (or
// of a team's statistics), flush(out) passes them on, so that the memory
// of a long output does not grow with it; the last piece stays in `out`.
// The box score follows `rules`.
void appendCommandOutput(Command command, const GameSession& session, std::string& out,
                         const OutputFlush* flush = nullptr,
                         box::RuleSet rules = box::RuleSet::Npb);

}  // namespace nubara::report
