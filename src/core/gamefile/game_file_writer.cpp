#include "gamefile/game_file_writer.h"

#include <algorithm>
#include <charconv>

#include "io/file_io.h"
#include "text/cp932.h"

namespace nubara {
namespace {

class Out {
 public:
  explicit Out(std::string& bytes) : bytes_(bytes) {}

  Out& text(std::string_view s) {
    bytes_.append(s);
    return *this;
  }
  Out& number(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    bytes_.append(buffer, static_cast<size_t>(result.ptr - buffer));
    return *this;
  }
  // ",%d"
  Out& item(int64_t value) {
    bytes_.push_back(',');
    return number(value);
  }

 private:
  std::string& bytes_;
};

void writeMembers(Out& out, const TeamRecord& team) {
  static const std::string comment =
      utf8ToCp932("背番号/名前/交代回数/イニング・守備位置・打順/球数");
  const int32_t count = usedMemberCount(team);
  out.text("NMM ").number(count).text("\nMember\n").text(comment).text("\n");
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    const int32_t entries = usedAppearanceCount(member);
    out.text("MEM ").number(member.number).text(",").text(member.name).item(entries);
    // Keys are written as held, whichever encoding the team uses, so that a
    // later reading matches them exactly as before.
    for (int32_t j = 0; j < entries; ++j) {
      const Appearance& entry = member.appearances[static_cast<size_t>(j)];
      out.item(entry.start).item(entry.position).item(entry.order);
    }
    out.item(member.pitchCount).text("\n");
  }
}

// "SCB "/"SCA ": the runs of the team's half-innings up to the last play's
// half-inning, each followed by a comma, then ",total".
void writeScore(Out& out, const GameRecord& game, int32_t first, int32_t total, const char* key) {
  const int32_t last = game.plays.empty() ? kNone : game.plays.back().halfInning;
  const int32_t bound = std::min(last, kHalfInningSlots - 1);
  out.text(key);
  for (int32_t i = first; i <= bound; i += 2)
    out.number(game.halfRuns[static_cast<size_t>(i)]).text(",");
  out.item(total).text("\n");
}

void writePlay(Out& out, const PlayRecord& play) {
  out.text("PLY ").number(play.kind);
  const int32_t fields[] = {play.halfInning,    play.outs,          play.balls,
                            play.strikes,       play.battingOrder,  play.pitches,
                            play.batter,        play.fielder,       play.pitcher,
                            play.runnerBefore1, play.runnerBefore2, play.runnerBefore3,
                            play.runnerAfter1,  play.runnerAfter2,  play.runnerAfter3,
                            play.result,        play.rbi,           play.subBatter,
                            play.subFielder};
  for (int32_t value : fields) out.item(value);
  out.item(play.scoredCount);
  for (int32_t number : play.scored) out.item(number);
  out.item(static_cast<int64_t>(play.pitchSequence.size()));
  if (!play.pitchSequence.empty()) out.text(",").text(play.pitchSequence);
  out.item(static_cast<int64_t>(play.fieldingText.size()));
  if (!play.fieldingText.empty()) out.text(",").text(play.fieldingText);
  out.text("\n");
}

}  // namespace

std::string gameFileBytes(const GameRecord& game) {
  std::string bytes;
  bytes.reserve(1024 + game.plays.size() * 80);
  Out out(bytes);
  out.text("GAME ").number(game.gameTime).text("000\n");
  out.text("gameset ").number(game.gameset).text("\n");
  out.text("tmf curBatter ").number(game.teamBef.curBatter).text("\n");
  out.text("tmf curPitcher ").number(game.teamBef.curPitcher).text("\n");
  out.text("tml curBatter ").number(game.teamAft.curBatter).text("\n");
  out.text("tml curPitcher ").number(game.teamAft.curPitcher).text("\n");
  out.text("TNA BEF ").text(game.teamBef.name).text("\n");
  writeMembers(out, game.teamBef);
  out.text("TNA AFT ").text(game.teamAft.name).text("\n");
  writeMembers(out, game.teamAft);
  out.text("Score\n");
  writeScore(out, game, 0, game.befTotal, "SCB ");
  writeScore(out, game, 1, game.aftTotal, "SCA ");
  out.text("NPL ").number(static_cast<int64_t>(game.plays.size())).text("\n");
  for (const PlayRecord& play : game.plays) writePlay(out, play);
  return bytes;
}

Status save(const GameRecord& game, const std::string& path) {
  return writeFileAtomically(path, gameFileBytes(game));
}

}  // namespace nubara
