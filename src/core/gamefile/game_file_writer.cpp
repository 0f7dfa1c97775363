/*
 * Turns a GameRecord into the text lines of the game file, in memory first and then on disk.
 * gameFileBytes() appends the header lines, both teams' members, the score lines and the plays to
 * one string through a single Out, whose calls chain because they return the object itself. The
 * order of those calls is the file's layout. save() builds the complete bytes before it hands them
 * to the file write.
 */
#include "gamefile/game_file_writer.h"

#include <algorithm>
#include <charconv>

#include "common/byte_writer.h"
#include "io/file_io.h"

namespace nubara {
namespace {

// The game file's bytes, appended through one ByteWriter.
class Out {
 public:
  Out(std::string& bytes, size_t expected) : writer_(bytes, expected) {}
  // Trims the room asked for but not written; call once at the end.
  void finish() { writer_.finish(); }

  Out& text(std::string_view s) {
    writer_.put(s);
    return *this;
  }
  Out& number(int32_t value) {
    writer_.commit(byte_text::writeInt(writer_.room(byte_text::kIntRoom), value));
    return *this;
  }
  // ",%d"
  Out& item(int32_t value) {
    // Room for the comma and the longest number is asked for together, so one commit covers both.
    char* p = writer_.room(1 + byte_text::kIntRoom);
    *p = ',';
    writer_.commit(byte_text::writeInt(p + 1, value));
    return *this;
  }
  // ",%d" of a text's length in bytes.
  Out& length(size_t bytes) {
    // The comma and the 20 digits of the largest 64-bit size fit in 24 bytes.
    char* p = writer_.room(24);
    *p = ',';
    writer_.commit(std::to_chars(p + 1, p + 24, bytes).ptr);
    return *this;
  }

 private:
  byte_text::ByteWriter writer_;
};

// The entry count goes before the entries because it tells a reader where the pitch count stands:
// with one entry 1, 1, 9 and 85 pitches, the line ends ",1,1,1,9,85".
void writeMembers(Out& out, const TeamRecord& team) {
  const int32_t count = usedMemberCount(team);
  out.text("NMM ").number(count).text("\nMember\n").text(kMemberCommentLine.view()).text("\n");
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
  // Keeps the index inside halfRuns; without plays the loop writes nothing.
  const int32_t bound = std::min(last, kHalfInningSlots - 1);
  out.text(key);
  // Steps over the other team's halves: when the last play is in half-inning 3, SCB takes 0 and 2,
  // SCA 1 and 3.
  for (int32_t i = first; i <= bound; i += 2)
    out.number(game.halfRuns[static_cast<size_t>(i)]).text(",");
  out.item(total).text("\n");
}

void writePlay(Out& out, const PlayRecord& play) {
  out.text("PLY ").number(play.kind);
  // Item order is the format: these 19 follow the kind, so the scored count is item 20, counting
  // from 0.
  const int32_t fields[] = {
      play.halfInning,   play.outs,          play.balls,         play.strikes,
      play.battingOrder, play.pitches,       play.batter,        play.fielder,
      play.pitcher,      play.runnerBefore1, play.runnerBefore2, play.runnerBefore3,
      play.runnerAfter1, play.runnerAfter2,  play.runnerAfter3,  play.result,
      play.rbi,          play.subBatter,     play.subFielder};
  for (int32_t value : fields) out.item(value);
  out.item(play.scoredCount());
  for (int32_t number : play.scored) out.item(number);
  out.length(play.pitchSequence.size());
  // An empty text leaves only its length, with no comma for the text: "BS" and no fielding text
  // give ",2,BS,0".
  if (!play.pitchSequence.empty()) out.text(",").text(play.pitchSequence);
  out.length(play.fieldingText.size());
  if (!play.fieldingText.empty()) out.text(",").text(play.fieldingText);
  out.text("\n");
}

}  // namespace

std::string gameFileBytes(const GameRecord& game) {
  std::string bytes;
  Out out(bytes, 4096 + game.plays.size() * 80);
  // Appending the zeros as text multiplies by 1000 without an int32_t product that could overflow.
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
  out.text("NPL ").number(game.playCount()).text("\n");
  for (const PlayRecord& play : game.plays) writePlay(out, play);
  out.finish();
  return bytes;
}

Status save(const GameRecord& game, const std::string& path) {
  // The bytes are built inside the guarded call, so running out of memory there also becomes a
  // status.
  return guardAllocation("write", path,
                         [&] { return writeFileAtomically(path, gameFileBytes(game)); });
}

}  // namespace nubara
