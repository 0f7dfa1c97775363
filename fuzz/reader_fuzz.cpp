// Any bytes read as a game file must stay inside the record's arrays, keep
// the record's invariants, and give a file that reads again.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// Memory follows the input: no more plays than 4096 or the play lines the
// bytes could hold (four bytes each), and a bounded list of diagnostics.
void checkInvariants(const nubara::GameRecord& game, size_t size,
                     const nubara::Diagnostics* diagnostics = nullptr) {
  check(game.plays.size() <= static_cast<size_t>(nubara::kMaxPlays));
  check(game.plays.size() <= std::max<size_t>(4096, size / 4));
  if (diagnostics) {
    check(diagnostics->size() <= nubara::Diagnostics::kListedLimit);
    int64_t counted = static_cast<int64_t>(diagnostics->size());
    for (const nubara::DiagnosticGroup& group : diagnostics->unlisted()) counted += group.count;
    check(counted == diagnostics->total());
  }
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
  checkInvariants(game, size, &diagnostics);

  nubara::GameRecord again;
  const std::string written = nubara::gameFileBytes(game);
  nubara::parse(written, again);
  checkInvariants(again, written.size());
  return 0;
}
