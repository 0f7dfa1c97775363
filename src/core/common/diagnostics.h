#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nubara {

// One recoverable oddity found while reading a file: the 1-based line number
// and a short English reason ("line ignored: unknown keyword").
struct Diagnostic {
  int32_t line = 0;
  std::string reason;
  // The game read lacks content that the file holds, so that saving it over
  // the file would lose that content: the lines after a blank line that
  // stopped the reading, or plays beyond what the record kept.
  bool dropsContent = false;
};

using Diagnostics = std::vector<Diagnostic>;

}  // namespace nubara
