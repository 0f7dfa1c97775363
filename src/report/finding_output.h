#pragma once

// How `nubara-report check` writes the review of one game file: the lines
// of a person's terminal, or objects of a JSON list for scripts and editors.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostics.h"
#include "model/game_record.h"
#include "review/game_review.h"

namespace nubara::report {

// Where the records of a game stand in its file: the line of each play and
// of each roster member (0 when unknown).
struct RecordLines {
  std::vector<int32_t> plays;
  int32_t members[2][kMaxMembers] = {};
  int32_t scores[2] = {};  // the SCB and SCA lines the reader takes, 0 for none
};

// Finds the lines of `bytes`, the file `game` was read from, as the reader
// takes them: plays by the reader itself, members by the rows the TNA and
// MEM lines fill up to the first empty line, the score lines by the last
// SCB and SCA line before it.
void findRecordLines(std::string_view bytes, RecordLines& lines);

// The line of the file a finding stands on, 0 for none: a play's line, a
// member's MEM line, or for the runs of a half-inning or a team's total the
// score line that holds them.
int32_t findingLine(const Finding& finding, const RecordLines& lines);

// "FILE:LINE: play N (3回表 5番): reason" and the like, one line with its
// line end; warnings say so before their reason. UTF-8.
std::string findingTextLine(const std::string& file, const GameRecord& game, const Finding& finding,
                            const RecordLines& lines);

// One object of the JSON list for a finding, and for a reader diagnostic
// (code "reader"), without a separator.
std::string findingJson(const std::string& file, const GameRecord& game, const Finding& finding,
                        const RecordLines& lines);
std::string diagnosticJson(const std::string& file, const Diagnostic& diagnostic);
// The same for a group of diagnostics past the listed ones.
std::string diagnosticGroupJson(const std::string& file, const DiagnosticGroup& group);

// What check tells of a save's temporary file left for more than a day.
inline constexpr char kLeftoverText[] =
    "left over from a save that was interrupted more than a day ago; it may be removed";
// The same as an object of the JSON list; an error, as check fails for it.
std::string leftoverJson(const std::string& leftover);

// `text` as a JSON string, quotes included; bytes from 0x80 on are kept.
std::string jsonString(std::string_view text);

}  // namespace nubara::report
