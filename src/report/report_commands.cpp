/*
 * Builds a command's output from a loaded game by appending to the caller's buffer.
 * appendCommandOutput picks the builder; statistics and plays may hand the buffer on through
 * `flush` as they grow, while the other outputs are left whole in `out`. What remains at the end
 * is the caller's to write. parseCommand, outputExtension and isTextOutput answer questions about
 * a command without needing a game.
 */
#include "report_commands.h"

#include "box_command.h"
#include "gamefile/game_file_writer.h"
#include "stats/csv_export.h"
#include "stats/replay.h"
#include "stats/stats_lines.h"
#include "view/play_viewer.h"

namespace nubara::report {
namespace {

void appendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.push_back('\n');
}

// Passes `out` on when it holds a piece's worth.
void flushWhenFull(std::string& out, const OutputFlush* flush) {
  // The callback has to empty `out`: otherwise the buffer stays over the limit and the same bytes
  // are passed on again after the next play.
  if (flush && out.size() >= kOutputPiece) (*flush)(out);
}

// Flushes between the teams but not after the second, whose text is left for the caller as the
// last piece.
void appendStatsOutput(const GameRecord& game, std::string& out, const OutputFlush* flush) {
  appendStatisticsText(game.teamBef, out);
  flushWhenFull(out, flush);
  appendStatisticsText(game.teamAft, out);
}

// An empty name or time still gets its line, so the lines after the captions keep their places.
std::string lineScoreOutput(const LineScore& score) {
  std::string out;
  for (const std::string& caption : score.captions) appendLine(out, caption);
  appendLine(out, std::to_string(score.befTotal));
  appendLine(out, std::to_string(score.aftTotal));
  appendLine(out, score.befName);
  appendLine(out, score.aftName);
  appendLine(out, score.gameTimeText);
  return out;
}

// The play viewer stepped through every play in turn, from what `shown`
// holds: the viewer keeps the pitch line where the window keeps it.
void appendPlaysOutput(const GameRecord& game, const ViewerTexts& shown, std::string& out,
                       const OutputFlush* flush) {
  // One viewer serves the whole loop, because what it shows for a play can depend on the plays
  // before. Being local, it leaves the session's own viewer where it stands.
  PlayViewer viewer(shown);
  for (int32_t i = 0; i < game.playCount(); ++i) {
    viewer.show(game, i);
    const ViewerTexts& texts = viewer.texts(game);
    out += std::to_string(i);
    for (const std::string* text :
         {&texts.inningLine, &texts.playLine, &texts.pitchLine, &texts.pitchSequenceLine}) {
      // A tab goes before each text, so a line has five columns, the index from 0 first, even when
      // some texts are empty.
      out.push_back('\t');
      out.append(*text);
    }
    out.push_back('\n');
    flushWhenFull(out, flush);
  }
}

}  // namespace

// BoxJson has no name here, as it is reached through --format json. An unknown name leaves
// `command` untouched.
bool parseCommand(std::string_view name, Command& command) {
  struct Entry {
    std::string_view name;
    Command command;
  };
  static constexpr Entry kCommands[] = {
      {"save", Command::Save},           {"csv", Command::Csv},     {"stats", Command::Stats},
      {"linescore", Command::LineScore}, {"plays", Command::Plays}, {"box", Command::Box}};
  for (const Entry& entry : kCommands) {
    if (entry.name == name) {
      command = entry.command;
      return true;
    }
  }
  return false;
}

const char* outputExtension(Command command) {
  return command == Command::Csv ? ".csv" : (command == Command::BoxJson ? ".json" : ".txt");
}

// JSON is left out along with the two file formats because its encoding is fixed (UTF-8), so
// --encoding has nothing to choose.
bool isTextOutput(Command command) {
  return command != Command::Save && command != Command::Csv && command != Command::BoxJson;
}

void appendCommandOutput(Command command, const GameSession& session, std::string& out,
                         const OutputFlush* flush, box::RuleSet rules) {
  const GameRecord& game = session.game();
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when Command grows.
  switch (command) {
    case Command::Save:
      // The file's bytes are made whole (the writer's room is an upper bound
      // of them): moved into an empty buffer rather than copied.
      if (out.empty())
        out = gameFileBytes(game);
      else
        out += gameFileBytes(game);
      return;
    case Command::Csv:
      // Takes no `flush`: the export stays whole in `out`, however long it is.
      appendCsvBytes(game, out);
      return;
    case Command::Stats:
      appendStatsOutput(game, out, flush);
      return;
    case Command::LineScore:
      out += lineScoreOutput(session.lineScore());
      return;
    case Command::Plays:
      appendPlaysOutput(game, session.viewer(), out, flush);
      return;
    case Command::Box:
    case Command::BoxJson:
      appendBoxOutput(session, command == Command::BoxJson, rules, out);
      return;
  }
}

}  // namespace nubara::report
