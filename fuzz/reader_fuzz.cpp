// Any bytes read as a game file must stay inside the record's arrays, keep
// the record's invariants, and give a file that reads again.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkInvariants(const nubara::GameRecord& game) {
  check(game.plays.size() <= static_cast<size_t>(nubara::kMaxPlays));
  for (const nubara::TeamRecord* team : {&game.teamBef, &game.teamAft}) {
    check(team->memberCount >= 0 && team->memberCount <= nubara::kMaxMembers);
    for (const nubara::MemberRecord& member : team->members)
      check(member.appearanceCount >= 0 && member.appearanceCount <= nubara::kMaxAppearances);
  }
  for (const nubara::PlayRecord& play : game.plays)
    check(play.scored.size() <= static_cast<size_t>(nubara::kMaxItems));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nubara::GameRecord game;
  nubara::Diagnostics diagnostics;
  nubara::parse(bytes, game, &diagnostics);
  checkInvariants(game);

  nubara::GameRecord again;
  nubara::parse(nubara::gameFileBytes(game), again);
  checkInvariants(again);
  return 0;
}
