/*
 * Turns what a check found into terminal lines or JSON objects. findRecordLines() first notes the
 * line numbers of a file's plays, members and scores in a RecordLines; findingLine() then picks
 * the one a finding belongs to, and both the text and the JSON form ask it, so they name the same
 * line. Reader diagnostics and leftover files carry no finding, so they go through one helper that
 * writes the same keys with null or empty values. Text taken from outside passes through
 * jsonString() on its way into an object.
 */
#include "finding_output.h"

#include "gamefile/game_file_reader.h"

namespace nubara::report {
namespace {

// substr() shortens its count at the end of the line, so a line shorter than the keyword simply
// compares unequal.
bool startsWith(std::string_view line, std::string_view keyword) {
  return line.substr(0, keyword.size()) == keyword;
}

}  // namespace

void findRecordLines(std::string_view bytes, RecordLines& lines) {
  // The record itself is thrown away; the reader runs here for the line numbers of the plays.
  GameRecord scratch;
  parse(bytes, scratch, nullptr, lines.plays);
  // Cleared because the caller may pass lines filled from another file; a record that is not met
  // below keeps 0, for unknown.
  for (auto& team : lines.members)
    for (int32_t& line : team) line = 0;
  lines.scores[0] = lines.scores[1] = 0;
  // No team until the first TNA line, so MEM lines before it are passed over.
  int32_t team = -1;
  int32_t row = 0;
  int32_t number = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t lf = bytes.find('\n', at);
    const size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    std::string_view line = bytes.substr(at, end - at);
    // Stripped only in front of a line feed, so a line holding just CR LF counts as empty below
    // and ends the search.
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    if (line.empty() && lf != std::string_view::npos) break;  // the reading stops there
    if (startsWith(line, "TNA BEF") || startsWith(line, "TNA AFT")) {
      // The fifth character tells "TNA BEF" from "TNA AFT". Rows start again at 0, so a repeated
      // TNA line of a team overwrites its rows from the top.
      team = line[4] == 'B' ? 0 : 1;
      row = 0;
    } else if (startsWith(line, "MEM") && team >= 0) {
      // Rows past the roster's size are counted but not stored, which keeps the index within the
      // array.
      if (row < kMaxMembers) lines.members[team][row] = number;
      ++row;
    } else if ((startsWith(line, "SCB") || startsWith(line, "SCA")) &&
               line.find_first_not_of(' ', 3) != std::string_view::npos) {
      // The third letter picks the team, B for 0 and A for 1. A later line replaces an earlier
      // one.
      lines.scores[line[2] == 'B' ? 0 : 1] = number;  // a line without items is ignored
    }
    at = end + 1;
  }
}

int32_t findingLine(const Finding& finding, const RecordLines& lines) {
  // The most exact place wins: a play, then a member, then a score line. The sign is tested before
  // the cast, which would turn -1 into a huge index.
  if (finding.play >= 0 && static_cast<size_t>(finding.play) < lines.plays.size())
    return lines.plays[static_cast<size_t>(finding.play)];
  if (finding.member >= 0 && finding.member < kMaxMembers &&
      (finding.team == 0 || finding.team == 1))
    return lines.members[finding.team][finding.member];
  // The runs of a half-inning and a team's total stand on the team's score line.
  if (finding.rule == Rule::TeamTotal && (finding.team == 0 || finding.team == 1))
    return lines.scores[finding.team];
  // Half-innings alternate between the teams from 0 on: 4 gives 0, the SCB line, and 5 gives 1,
  // the SCA line.
  if ((finding.rule == Rule::RunsWithoutPlay || finding.rule == Rule::HalfWithoutPlay) &&
      finding.halfInning >= 0)
    return lines.scores[finding.halfInning % 2];
  return 0;
}

std::string findingTextLine(const std::string& file, const GameRecord& game, const Finding& finding,
                            const RecordLines& lines) {
  const int32_t line = findingLine(finding, lines);
  std::string text = file + ":";
  if (line > 0) text += std::to_string(line) + ":";
  text += " " + findingPlace(game, finding) + ": ";
  if (finding.severity() == Severity::Warning) text += "warning: ";
  return text + findingText(finding) + "\n";
}

std::string jsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of UTF-8 text are negative and would pass for control
    // characters below; unsigned, they are kept as they are.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string findingJson(const std::string& file, const GameRecord& game, const Finding& finding,
                        const RecordLines& lines) {
  const RuleInfo& info = ruleInfo(finding.rule);
  const int32_t line = findingLine(finding, lines);
  // Negative means not applicable and becomes null, while 0 is a real play, half-inning or member.
  // An unknown line is 0, so it is passed as -1 below.
  const auto number = [](int32_t value) {
    return value >= 0 ? std::to_string(value) : std::string("null");
  };
  std::string out =
      "{\"file\": " + jsonString(file) + ", \"line\": " + number(line > 0 ? line : -1);
  out += ", \"play\": " + number(finding.play);
  out += ", \"half_inning\": " + number(finding.halfInning);
  out += ", \"half_inning_name\": " + jsonString(halfInningName(finding.halfInning));
  out += ", \"team\": " + (finding.team == 0   ? std::string("\"bef\"")
                           : finding.team == 1 ? std::string("\"aft\"")
                                               : std::string("null"));
  out += ", \"member\": " + number(finding.member);
  out += ", \"code\": " + jsonString(info.code);
  out += ", \"severity\": " + jsonString(severityName(info.severity));
  out += ", \"place\": " + jsonString(findingPlace(game, finding));
  out += ", \"text\": " + jsonString(findingText(finding));
  out += ", \"text_ja\": " + jsonString(findingText(finding, true)) + "}";
  return out;
}

namespace {

// One object of the list for what is not a finding of a play: a reader
// diagnostic, a group of them, a leftover file.
std::string otherJson(const std::string& file, const std::string& line, const char* code,
                      const char* severity, const std::string& text, const std::string& textJa) {
  // The line, code and severity are pasted in unescaped: the line must already be a number or
  // null, and the other two must need no escaping. The keys follow findingJson(), so a key added
  // there belongs here too.
  return "{\"file\": " + jsonString(file) + ", \"line\": " + line +
         ", \"play\": null, \"half_inning\": null, \"half_inning_name\": \"\", \"team\": null, "
         "\"member\": null, \"code\": \"" +
         code + "\", \"severity\": \"" + severity +
         "\", \"place\": \"\", \"text\": " + jsonString(text) +
         ", \"text_ja\": " + jsonString(textJa) + "}";
}

}  // namespace

std::string diagnosticJson(const std::string& file, const Diagnostic& diagnostic) {
  return otherJson(file, std::to_string(diagnostic.line), "reader", "error",
                   diagnosticReason(diagnostic, Language::English),
                   diagnosticReason(diagnostic, Language::Japanese));
}

// One object stands for the whole group, placed at its first line; the range up to the last line
// is told in the English text only.
std::string diagnosticGroupJson(const std::string& file, const DiagnosticGroup& group) {
  const std::string count = groupedNumber(group.count);
  return otherJson(file, std::to_string(group.firstLine), "reader", "error",
                   "and " + count + " more lines (" + std::to_string(group.firstLine) + "-" +
                       std::to_string(group.lastLine) +
                       "): " + groupReason(group, Language::English),
                   "ほか " + count + " 行: " + groupReason(group, Language::Japanese));
}

std::string leftoverJson(const std::string& leftover) {
  // The leftover is itself the file named, and no line applies, hence the bare null.
  return otherJson(leftover, "null", "leftover", "error", kLeftoverText,
                   "中断された保存の一時ファイルが 1 日以上残っています。削除してかまいません");
}

}  // namespace nubara::report
