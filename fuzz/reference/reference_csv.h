#pragma once

// The reference CSV writer of the CSV differential fuzz target (see reference_csv.cpp).

#include <string>

#include "model/game_record.h"

namespace nubara::reference {

// What nubara::csvBytes() gives, written the plain way.
std::string csvBytes(const GameRecord& game);

}  // namespace nubara::reference
