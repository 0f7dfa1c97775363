/*
 * Tells which content would be lost if a game were saved over the file it was read from.
 * contentLostBySaving first settles whether target and source are one file, and only then has
 * droppedContent group and word the diagnostics that drop content.
 */
#include "session/save_target.h"

#include <cstdint>
#include <vector>

#include "io/file_io.h"

namespace nubara {

std::string droppedContent(const Diagnostics& diagnostics, Language language) {
  // One group per reason, in the order first met: a file of a million plays
  // too many is one line of text, not a million.
  std::vector<DiagnosticGroup> groups;
  const auto count = [&groups](const DiagnosticGroup& part) {
    for (DiagnosticGroup& group : groups) {
      if (group.code == part.code && group.keyword == part.keyword) {
        group.count += part.count;
        group.lastLine = part.lastLine;
        return;
      }
    }
    groups.push_back(part);
  };
  for (const Diagnostic& d : diagnostics)
    if (d.dropsContent) count({d.code, d.keyword, true, 1, d.line, d.line});
  for (const DiagnosticGroup& group : diagnostics.unlisted())
    if (group.dropsContent) count(group);
  const bool english = language == Language::English;
  std::string text;
  for (const DiagnosticGroup& group : groups) {
    const std::string first = std::to_string(group.firstLine);
    const std::string last = std::to_string(group.lastLine);
    if (group.count == 1)
      text += english ? "line " + first : first + " 行目";
    else if (english)
      text += "lines " + first + "-" + last + " (" + std::to_string(group.count) + " lines)";
    else
      text += first + "～" + last + " 行目 (" + std::to_string(group.count) + " 行)";
    text += ": " + groupReason(group, language) + "\n";
  }
  // Removes the last line end; the check is needed because pop_back on an empty string is
  // undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

std::string contentLostBySaving(const std::string& target, const std::string& source,
                                const Diagnostics& diagnostics, Language language) {
  // Empty paths are ruled out before sameFile looks the files up.
  if (target.empty() || source.empty() || !sameFile(target, source)) return {};
  return droppedContent(diagnostics, language);
}

}  // namespace nubara
