/*
 * Words a load's diagnostics as text lines, in English for the report and in Japanese for the
 * window. Both start from the listed diagnostics and end with the groups counted in unlisted().
 * reportLines prints these as they stand, while noteLines cuts the list at `shown` and has
 * groupsAfter fold the remainder into groups through mergeInto.
 */
#include "session/load_report.h"

#include <algorithm>

namespace nubara {
namespace {

void mergeInto(std::vector<DiagnosticGroup>& groups, const DiagnosticGroup& part) {
  for (DiagnosticGroup& group : groups) {
    if (group.code == part.code && group.keyword == part.keyword) {
      group.count += part.count;
      group.firstLine = std::min(group.firstLine, part.firstLine);
      group.lastLine = std::max(group.lastLine, part.lastLine);
      group.dropsContent = group.dropsContent || part.dropsContent;
      return;
    }
  }
  groups.push_back(part);
}

}  // namespace

std::string diagnosticLine(const std::string& path, const Diagnostic& diagnostic) {
  return path + ":" + std::to_string(diagnostic.line) + ": " +
         diagnosticReason(diagnostic, Language::English);
}

std::string groupLine(const std::string& path, const DiagnosticGroup& group) {
  std::string lines = std::to_string(group.firstLine);
  // A group that starts and ends on one line shows a single number.
  if (group.lastLine != group.firstLine) lines += "-" + std::to_string(group.lastLine);
  return path + ": and " + groupedNumber(group.count) +
         (group.count == 1 ? " more line (" : " more lines (") + lines +
         "): " + groupReason(group, Language::English);
}

std::vector<std::string> reportLines(const std::string& path, const Diagnostics& diagnostics) {
  std::vector<std::string> lines;
  lines.reserve(diagnostics.size() + diagnostics.unlisted().size());
  for (const Diagnostic& diagnostic : diagnostics)
    lines.push_back(diagnosticLine(path, diagnostic));
  for (const DiagnosticGroup& group : diagnostics.unlisted())
    lines.push_back(groupLine(path, group));
  return lines;
}

std::vector<DiagnosticGroup> groupsAfter(const Diagnostics& diagnostics, size_t shown) {
  std::vector<DiagnosticGroup> groups;
  // With `shown` at or past the list's size this loop adds nothing and only the unlisted groups
  // remain. Listed diagnostics go in before those, which fixes the order of the result.
  for (size_t i = shown; i < diagnostics.size(); ++i) {
    const Diagnostic& d = diagnostics[i];
    mergeInto(groups, {d.code, d.keyword, d.dropsContent, 1, d.line, d.line});
  }
  for (const DiagnosticGroup& group : diagnostics.unlisted()) mergeInto(groups, group);
  return groups;
}

std::vector<std::string> noteLines(const Diagnostics& diagnostics, size_t shown) {
  std::vector<std::string> lines;
  // With five listed and `shown` 3, entries 0 to 2 get their own lines here and 3 and 4 go into
  // the groups below.
  for (size_t i = 0; i < diagnostics.size() && i < shown; ++i) {
    lines.push_back(std::to_string(diagnostics[i].line) +
                    " 行目: " + diagnosticReason(diagnostics[i], Language::Japanese));
  }
  for (const DiagnosticGroup& group : groupsAfter(diagnostics, shown)) {
    std::string where = groupedNumber(group.firstLine);
    if (group.lastLine != group.firstLine) where += "～" + groupedNumber(group.lastLine);
    lines.push_back("ほか " + groupedNumber(group.count) + " 行 (" + where +
                    " 行目): " + groupReason(group, Language::Japanese));
  }
  return lines;
}

}  // namespace nubara
