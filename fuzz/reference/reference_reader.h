#pragma once

// The reference reader of the differential fuzz target (see reference_reader.cpp).

#include <string_view>

#include "common/diagnostics.h"
#include "model/game_record.h"

namespace nubara::reference {

// What nubara::parse() did before its rewrite, for the same arguments.
bool parse(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics = nullptr);

}  // namespace nubara::reference
