#include "model/game_record.h"

#include <bit>

namespace nubara {

// The orders run from 1 to 24, past the nine batting slots, but appearanceCount stays 0, so these
// entries are not yet in use.
TeamRecord::TeamRecord() {
  for (int32_t i = 0; i < kMaxMembers; ++i)
    members[static_cast<size_t>(i)].appearances[0].order = i + 1;
}

namespace {

using Block = std::array<uint32_t, 4>;
using Appearances = std::array<Appearance, kMaxAppearances>;
static_assert(std::is_trivially_copyable_v<Appearances> && sizeof(Appearance) == 12 &&
              sizeof(Appearances) == 7 * sizeof(Block) + 8);

// Unwritten entries repeat every three blocks (four entries).
constexpr std::array<Block, 3> kUnwrittenBlocks =
    std::bit_cast<std::array<Block, 3>>(std::array<Appearance, 4>{});

// Sets all ten entries to an unwritten one, in sixteen-byte stores of the
// three patterns: a copy of a new member's entries would load each of them
// too, for 48 members a game.
inline void writeUnwrittenEntries(Appearances& appearances) {
  char* const bytes = reinterpret_cast<char*>(appearances.data());
  for (size_t at = 0; at < 96; at += 48) std::memcpy(bytes + at, kUnwrittenBlocks.data(), 48);
  std::memcpy(bytes + 96, &kUnwrittenBlocks[0], 16);
  // The last eight bytes stand where the second block's first eight do.
  std::memcpy(bytes + 112, &kUnwrittenBlocks[1], 8);
}

// Each reset names every field of its record in a structured binding, which
// stops compiling when a field is added, so that none is forgotten. Texts
// and lists are emptied, which keeps their memory. A new member's fields are
// the defaults of MemberRecord, but for the order of his first entry, which
// TeamRecord's constructor numbers from 1; a test compares the two.
void resetMember(MemberRecord& member, int32_t firstOrder) {
  auto& [name, number, appearances, appearanceCount, pitchCount, counters] = member;
  name.clear();
  number = kNone;
  writeUnwrittenEntries(appearances);
  appearances[0].order = firstOrder;
  appearanceCount = 0;
  pitchCount = 0;
  clearCounters(counters);
}

void resetTeam(TeamRecord& team, const TeamRecord& fresh) {
  auto& [name, hasName, members, memberCount, curBatter, curPitcher] = team;
  name.clear();
  hasName = fresh.hasName;
  // Two members a turn, so that the patterns are loaded once for both.
#pragma GCC unroll 2
  for (size_t i = 0; i < members.size(); ++i) resetMember(members[i], static_cast<int32_t>(i) + 1);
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

namespace {

// The heap bytes of a std::string: none while it holds its bytes in itself.
size_t heapBytesOf(const std::string& text) {
  const char* const self = reinterpret_cast<const char*>(&text);
  const char* const data = text.data();
  if (data >= self && data < self + sizeof text) return 0;
  return text.capacity() + 1;
}

size_t teamHeapBytes(const TeamRecord& team) {
  size_t bytes = heapBytesOf(team.name);
  for (const MemberRecord& member : team.members) bytes += heapBytesOf(member.name);
  return bytes;
}

}  // namespace

size_t recordBytes(const GameRecord& game) {
  size_t bytes = sizeof game + teamHeapBytes(game.teamBef) + teamHeapBytes(game.teamAft) +
                 game.plays.capacity() * sizeof(PlayRecord);
  for (const PlayRecord& play : game.plays)
    bytes += play.scored.capacity() * sizeof(int32_t) + play.pitchSequence.heapBytes() +
             play.fieldingText.heapBytes();
  return bytes;
}

int32_t fielderOfFieldingText(std::string_view text) {
  if (text.empty()) return 0;
  const size_t star = text.find('*');
  const size_t at = star != std::string_view::npos && star > 0 ? star - 1 : 0;
  return static_cast<unsigned char>(text[at]) - '0';
}

void matchFieldingTextToFielder(PlayRecord& play) {
  const std::string_view text = play.fieldingText.view();
  if (text.empty() || fielderOfFieldingText(text) == play.fielder) return;
  if (!isFieldingPosition(play.fielder)) {
    play.fieldingText.clear();
    return;
  }
  const char digits[2] = {static_cast<char>('0' + play.fielder), '*'};
  const bool marked = text.find('*') != std::string_view::npos;
  play.fieldingText.assign(std::string_view(digits, marked ? 2 : 1));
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
