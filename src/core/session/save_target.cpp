/*
 * Words what a reading dropped from its file, grouped by reason, and gives that text for a save
 * only when the target is the very file that was read.
 */
#include "session/save_target.h"

#include <cstdint>
#include <vector>

#include "io/file_io.h"

namespace nubara {

std::string droppedContent(const Diagnostics& diagnostics) {
  // One group per reason, in the order first met: a file of a million plays
  // too many is one line of text, not a million.
  struct Group {
    // Borrowed from `diagnostics`, which outlives the groups, so no reason is copied.
    const std::string* reason;
    int32_t first;
    int32_t last;
    int64_t count;
  };
  std::vector<Group> groups;
  for (const Diagnostic& diagnostic : diagnostics) {
    if (!diagnostic.dropsContent) continue;
    Group* group = nullptr;
    for (Group& g : groups) {
      if (*g.reason == diagnostic.reason) group = &g;
    }
    if (group) {
      group->last = diagnostic.line;
      ++group->count;
    } else {
      groups.push_back({&diagnostic.reason, diagnostic.line, diagnostic.line, 1});
    }
  }
  std::string text;
  for (const Group& group : groups) {
    if (group.count == 1) {
      text += "line " + std::to_string(group.first);
    } else {
      text += "lines " + std::to_string(group.first) + "-" + std::to_string(group.last) + " (" +
              std::to_string(group.count) + " lines)";
    }
    text += ": " + *group.reason + "\n";
  }
  // The last group's line end goes, so line ends only separate groups.
  if (!text.empty()) text.pop_back();
  return text;
}

std::string contentLostBySaving(const std::string& target, const std::string& source,
                                const Diagnostics& diagnostics) {
  if (target.empty() || source.empty() || !sameFile(target, source)) return {};
  return droppedContent(diagnostics);
}

}  // namespace nubara
