// Whatever an edit script does to a game (the lines of `nubara-report
// edit`: corrections, inserts, deletes, lineups, names, game times, undo
// and redo), what it set comes back when the game is saved and read again:
// the names, the numbers, the appearances of a team with out-based keys,
// every field of every play, the runs up to the last play's half-inning.
//
// Input: a script, then a line "%%GAME%%" and the game file; without that
// line the whole input is the script and the game is a small one of its own.
// Games that do not come back from a save even before the script (what
// the reader and the writer leave open) are skipped: what is held here is
// what the edits set.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "edit_script.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"
#include "model/game_record.h"
#include "session/game_session.h"

namespace {

using nubara::GameRecord;
using nubara::TeamRecord;

constexpr std::string_view kSeparator = "%%GAME%%\n";

// Two half-innings of two teams with out-based keys and a bench each.
constexpr std::string_view kSmallGame =
    "GAME 1746331500000\n"
    "gameset 1\n"
    "TNA BEF Bef\n"
    "NMM 4\n"
    "MEM 11,B0,1,0,1,1,40\n"
    "MEM 12,B1,1,0,2,2,0\n"
    "MEM 13,B2,1,0,6,3,0\n"
    "MEM 20,B9,1,0,-1,-1,0\n"
    "TNA AFT Aft\n"
    "NMM 4\n"
    "MEM 31,A0,1,0,1,1,35\n"
    "MEM 32,A1,1,0,2,2,0\n"
    "MEM 33,A2,1,0,4,3,0\n"
    "MEM 40,A9,1,0,-1,-1,0\n"
    "SCB 1,,1\n"
    "SCA 0,,0\n"
    "NPL 5\n"
    "PLY 1,0,0,1,1,1,4,11,6,0,-1,-1,-1,11,-1,-1,1,0,-1,-1,0,0,0\n"
    "PLY 1,0,1,0,2,2,9,12,6,0,11,-1,-1,-1,12,-1,1024,0,-1,-1,0,0,3,6-3\n"
    "PLY 1,0,3,2,1,3,15,13,7,0,-1,12,-1,-1,-1,-1,2,1,-1,-1,1,12,0,1,7\n"
    "PLY 1,1,1,0,0,1,3,31,4,0,-1,-1,-1,-1,-1,-1,1024,0,-1,-1,0,0,3,4*3\n"
    "PLY 1,1,3,1,2,2,8,32,2,0,-1,-1,-1,-1,-1,-1,512,0,-1,-1,0,4,SSBS,0\n";

GameRecord readBack(const GameRecord& game) {
  GameRecord read;
  nubara::parse(nubara::gameFileBytes(game), read);
  return read;
}

// The first field in which `read` does not hold what `game` holds, as the
// file can carry it; null when none.
class Compare {
 public:
  const char* operator()(const GameRecord& game, const GameRecord& read) {
    same("gameTime", game.gameTime, read.gameTime);
    same("gameset", game.gameset, read.gameset);
    team("teamBef", game.teamBef, read.teamBef);
    team("teamAft", game.teamAft, read.teamAft);
    same("playCount", game.playCount(), read.playCount());
    if (differs_) return differs_;
    for (size_t i = 0; i < game.plays.size(); ++i)
      same("a play", game.plays[i] == read.plays[i], true);
    if (!game.plays.empty()) {
      const int32_t last = game.plays.back().halfInning;
      for (int32_t i = 0; i <= last && i < nubara::kHalfInningSlots; ++i)
        same("halfRuns", game.halfRuns[static_cast<size_t>(i)],
             read.halfRuns[static_cast<size_t>(i)]);
      same("befTotal", game.befTotal, read.befTotal);
      same("aftTotal", game.aftTotal, read.aftTotal);
    }
    return differs_;
  }

 private:
  template <typename T>
  void same(const char* field, const T& a, const T& b) {
    if (!differs_ && !(a == b)) differs_ = field;
  }

  void team(const char* which, const TeamRecord& a, const TeamRecord& b) {
    same(which, a.name, b.name);
    if (a.hasName) same("hasName", a.hasName, b.hasName);  // the writer names every team
    same("memberCount", a.memberCount, b.memberCount);
    same("curBatter", a.curBatter, b.curBatter);
    same("curPitcher", a.curPitcher, b.curPitcher);
    // Only out-based keys are written as they are held.
    const bool keys = nubara::keyEncoding(a) == nubara::KeyEncoding::OutBased;
    for (int32_t i = 0; i < nubara::usedMemberCount(a); ++i) {
      const nubara::MemberRecord& m = a.members[static_cast<size_t>(i)];
      const nubara::MemberRecord& n = b.members[static_cast<size_t>(i)];
      same("member.name", m.name, n.name);
      same("member.number", m.number, n.number);
      same("member.pitchCount", m.pitchCount, n.pitchCount);
      if (!keys) continue;
      same("member.appearanceCount", m.appearanceCount, n.appearanceCount);
      for (int32_t j = 0; j < nubara::usedAppearanceCount(m); ++j)
        same("member.appearance", m.appearances[static_cast<size_t>(j)],
             n.appearances[static_cast<size_t>(j)]);
    }
  }

  const char* differs_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t separator = input.find(kSeparator);
  const std::string_view script = input.substr(0, separator);
  const std::string_view file = separator == std::string_view::npos
                                    ? kSmallGame
                                    : input.substr(separator + kSeparator.size());

  GameRecord first;
  nubara::parse(file, first);
  const GameRecord loaded = readBack(readBack(first));
  if (Compare()(loaded, readBack(loaded))) return 0;

  nubara::GameSession session;
  session.open(loaded);
  // A line that cannot be carried out ends the script; what came before stays.
  (void)nubara::report::runEditScript(script, "fuzz", session);
  const GameRecord& edited = session.game();
  if (const char* field = Compare()(edited, readBack(edited))) {
    std::fprintf(stderr, "the saved game reads back with another %s\n", field);
    std::abort();
  }
  return 0;
}
