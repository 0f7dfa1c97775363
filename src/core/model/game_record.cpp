/*
 * Returns a used game record to its new state and answers lookups by uniform number, by
 * half-inning and by moment. For a member's place at a moment, a caller reads the team's key
 * encoding, builds a matching key, passes it to appearanceInForce and reads the index through
 * appearanceAt.
 */
#include "model/game_record.h"

namespace nubara {

// The orders run from 1 to 24, past the nine batting slots, but appearanceCount stays 0, so these
// entries are not yet in use.
TeamRecord::TeamRecord() {
  for (int32_t i = 0; i < kMaxMembers; ++i)
    members[static_cast<size_t>(i)].appearances[0].order = i + 1;
}

namespace {

// Each reset names every field of its record in a structured binding, which
// stops compiling when a field is added, so that none is forgotten. Texts
// and lists are emptied, which keeps their memory.
void resetMember(MemberRecord& member, const MemberRecord& fresh) {
  auto& [name, number, appearances, appearanceCount, pitchCount, counters] = member;
  name.clear();
  number = fresh.number;
  appearances = fresh.appearances;
  appearanceCount = fresh.appearanceCount;
  pitchCount = fresh.pitchCount;
  clearCounters(counters);  // a new member's are zero
}

void resetTeam(TeamRecord& team, const TeamRecord& fresh) {
  auto& [name, members, memberCount, curBatter, curPitcher] = team;
  name.clear();
  // Each member is reset from its own counterpart, since the defaults differ: the first entry of
  // member 0 has order 1, that of member 23 order 24.
  for (size_t i = 0; i < members.size(); ++i) resetMember(members[i], fresh.members[i]);
  memberCount = fresh.memberCount;
  curBatter = fresh.curBatter;
  curPitcher = fresh.curPitcher;
}

}  // namespace

void resetGameRecord(GameRecord& game) {
  static const GameRecord fresh;
  auto& [gameTime, teamBef, teamAft, plays, gameset, halfRuns, befTotal, aftTotal, viewOuts,
         viewStrikes, viewBalls, viewRunner1, viewRunner2, viewRunner3] = game;
  gameTime = fresh.gameTime;
  resetTeam(teamBef, fresh.teamBef);
  resetTeam(teamAft, fresh.teamAft);
  // Destroys the plays with their own texts and scored lists; the vector's capacity stays for the
  // next game.
  plays.clear();
  gameset = fresh.gameset;
  halfRuns = fresh.halfRuns;
  befTotal = fresh.befTotal;
  aftTotal = fresh.aftTotal;
  viewOuts = fresh.viewOuts;
  viewStrikes = fresh.viewStrikes;
  viewBalls = fresh.viewBalls;
  viewRunner1 = fresh.viewRunner1;
  viewRunner2 = fresh.viewRunner2;
  viewRunner3 = fresh.viewRunner3;
}

// Searching for kNone finds the first member in use whose number is unset.
int32_t indexOfNumber(const TeamRecord& team, int32_t number) {
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i)
    if (team.members[static_cast<size_t>(i)].number == number) return i;
  return kNone;
}

TeamRecord& battingTeam(GameRecord& game, int32_t halfInning) {
  return isTopHalf(halfInning) ? game.teamBef : game.teamAft;
}
const TeamRecord& battingTeam(const GameRecord& game, int32_t halfInning) {
  return isTopHalf(halfInning) ? game.teamBef : game.teamAft;
}
TeamRecord& fieldingTeam(GameRecord& game, int32_t halfInning) {
  return isTopHalf(halfInning) ? game.teamAft : game.teamBef;
}
const TeamRecord& fieldingTeam(const GameRecord& game, int32_t halfInning) {
  return isTopHalf(halfInning) ? game.teamAft : game.teamBef;
}

KeyEncoding keyEncoding(const TeamRecord& team) {
  // A new team reads as play-based, because an unwritten entry starts at 10000.
  const int32_t first = team.members[0].appearances[0].start;
  if (first == 0) return KeyEncoding::OutBased;
  if (first == kPlayKeyBase) return KeyEncoding::PlayBased;
  return KeyEncoding::None;
}

int32_t outBasedKey(int32_t halfInning, int32_t outs) {
  // Half-inning 5 with 2 outs gives 17 and half-inning 6 with none gives 18, so keys rise through
  // a game.
  return static_cast<int32_t>(static_cast<uint32_t>(halfInning) * 3u + static_cast<uint32_t>(outs));
}

int32_t appearanceInForce(const MemberRecord& member, int32_t key) {
  const int32_t count = usedAppearanceCount(member);
  for (int32_t j = 0; j < count; ++j) {
    const auto& entry = member.appearances[static_cast<size_t>(j)];
    if (entry.start > key) continue;
    // With starts 0, 12, 30 and key 17, entry 0 fails because 12 is not above 17, and entry 1 is
    // returned. Testing for the last entry first keeps j + 1 within the used ones.
    if (j == count - 1 || member.appearances[static_cast<size_t>(j + 1)].start > key) return j;
  }
  return count;
}

Appearance appearanceAt(const MemberRecord& member, int32_t index) {
  if (index < 0 || index >= kMaxAppearances) return Appearance{kPlayKeyBase, kNone, kNone};
  return member.appearances[static_cast<size_t>(index)];
}

}  // namespace nubara
