// Whatever a game file holds, the box score worked out from it (both rule
// sets) and written as text and as JSON stays inside the record's arrays.

#include <cstdint>
#include <string>
#include <string_view>

#include "box/box_score.h"
#include "box/box_text.h"
#include "gamefile/game_file_reader.h"
#include "stats/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nubara::GameRecord game;
  nubara::parse(std::string_view(reinterpret_cast<const char*>(data), size), game);
  nubara::replayStatistics(game);
  std::string out;
  for (const nubara::box::RuleSet rules : {nubara::box::RuleSet::Npb, nubara::box::RuleSet::Mlb}) {
    const nubara::box::BoxScore box = nubara::box::buildBoxScore(game, rules);
    nubara::box::appendBoxText(game, box, out);
    nubara::box::appendBoxJson(game, box, out);
  }
  return 0;
}
