#pragma once

// The reference reader of the differential fuzz target (see reference_reader.cpp).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostics.h"
#include "model/game_record.h"

namespace nubara::reference {

// A diagnostic as the reader kept it before its codes: the English text.
struct ReferenceDiagnostic {
  int32_t line = 0;
  std::string reason;
  bool dropsContent = false;
};
using ReferenceDiagnostics = std::vector<ReferenceDiagnostic>;

// What nubara::parse() did before its rewrite, for the same arguments.
bool parse(std::string_view bytes, GameRecord& game, ReferenceDiagnostics* diagnostics = nullptr);

}  // namespace nubara::reference
