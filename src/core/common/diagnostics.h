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
};

using Diagnostics = std::vector<Diagnostic>;

}  // namespace nubara
