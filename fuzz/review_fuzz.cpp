// Whatever a game file holds, the review of the game read from it and the
// texts of its findings stay inside the record's arrays, and each finding
// stands where it says: on a play that exists, or on a member of a roster.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "gamefile/game_file_reader.h"
#include "review/game_review.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nubara::GameRecord game;
  std::vector<int32_t> lines;
  nubara::parse(std::string_view(reinterpret_cast<const char*>(data), size), game, nullptr, lines);
  if (lines.size() != game.plays.size()) std::abort();
  for (const bool reentry : {false, true}) {
    const nubara::Findings findings =
        nubara::reviewGame(game, nubara::ReviewSettings{.reentryAllowed = reentry});
    for (const nubara::Finding& f : findings) {
      if (f.play >= game.playCount()) std::abort();
      if (f.member >= nubara::kMaxMembers || (f.member >= 0 && f.team != 0 && f.team != 1))
        std::abort();
      nubara::findingText(f);
      nubara::findingText(f, true);
      nubara::findingPlace(game, f);
    }
  }
  return 0;
}
