#include "report_commands.h"

#include "box_command.h"
#include "gamefile/game_file_writer.h"
#include "stats/csv_export.h"
#include "stats/replay.h"
#include "stats/stats_lines.h"
#include "view/play_text.h"

namespace nubara::report {
namespace {

void appendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.push_back('\n');
}

void appendStatsOutput(const GameRecord& game, std::string& out) {
  appendStatisticsText(game.teamBef, out);
  appendStatisticsText(game.teamAft, out);
}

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

// The play viewer stepped through every play in turn: the pitch line keeps
// its text where the window keeps it, starting from `pitchLine`.
std::string playsOutput(const GameRecord& game, std::string pitchLine) {
  std::string out;
  for (int32_t i = 0; i < game.playCount(); ++i) {
    PlayTexts texts = playTexts(game, i);
    if (texts.pitchLine) pitchLine = std::move(*texts.pitchLine);
    out += std::to_string(i);
    for (const std::string* text :
         {&texts.inningLine, &texts.playLine, &pitchLine, &texts.pitchSequenceLine}) {
      out.push_back('\t');
      out.append(*text);
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace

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

bool isTextOutput(Command command) {
  return command != Command::Save && command != Command::Csv && command != Command::BoxJson;
}

void appendCommandOutput(Command command, const GameSession& session, std::string& out,
                         box::RuleSet rules) {
  const GameRecord& game = session.game();
  switch (command) {
    case Command::Save:
      out += gameFileBytes(game);
      return;
    case Command::Csv:
      appendCsvBytes(game, out);
      return;
    case Command::Stats:
      appendStatsOutput(game, out);
      return;
    case Command::LineScore:
      out += lineScoreOutput(session.lineScore());
      return;
    case Command::Plays:
      out += playsOutput(game, session.viewer().pitchLine);
      return;
    case Command::Box:
    case Command::BoxJson:
      appendBoxOutput(session, command == Command::BoxJson, rules, out);
      return;
  }
}

}  // namespace nubara::report
