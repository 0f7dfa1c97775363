/*
 * Turns a play index into the key at which a team's lineup is read, and finds members by what they
 * do at that key. The overloads that take a team check the encoding and the index, then call those
 * that take an encoding, which check neither. The two roster lookups share findAtStart and differ
 * only in the appearance field they compare.
 */
#include "correction/play_keys.h"

namespace nubara {
namespace {

bool isPlay(const GameRecord& game, int32_t p) { return p >= 0 && p < game.playCount(); }

const PlayRecord& playAt(const GameRecord& game, int32_t p) {
  return game.plays[static_cast<size_t>(p)];
}

// The first member whose appearance in force at the start key of play `p`
// has `value` in the field `field` of the appearance.
int32_t findAtStart(const GameRecord& game, const TeamRecord& team, int32_t Appearance::*field,
                    int32_t value, int32_t p) {
  const std::optional<int32_t> key = playStartKey(game, team, p);
  if (!key) return kNone;
  const int32_t count = usedMemberCount(team);
  for (int32_t i = 0; i < count; ++i)
    if (appearanceAtKey(team.members[static_cast<size_t>(i)], *key).*field == value) return i;
  return kNone;
}

}  // namespace

int32_t playStartKey(const GameRecord& game, KeyEncoding encoding, int32_t p) {
  if (encoding == KeyEncoding::PlayBased) return kPlayKeyBase + p;
  const PlayRecord& play = playAt(game, p);
  int32_t outs = 0;
  // The first play of a half-inning starts at 0 outs; p >= 1 keeps the very first play from
  // reading index -1. In half-inning 4, a play that follows one with 1 out and itself ends with 2
  // has start key 3 x 4 + 1 = 13 and end key 14.
  if (p >= 1 && playAt(game, p - 1).halfInning == play.halfInning) outs = playAt(game, p - 1).outs;
  return outBasedKey(play.halfInning, outs);
}

int32_t playEndKey(const GameRecord& game, KeyEncoding encoding, int32_t p) {
  // Play-based keys do not tell the start of a play from its end: both are 10000 + p.
  if (encoding == KeyEncoding::PlayBased) return kPlayKeyBase + p;
  const PlayRecord& play = playAt(game, p);
  return outBasedKey(play.halfInning, play.outs);
}

std::optional<int32_t> playStartKey(const GameRecord& game, const TeamRecord& team, int32_t p) {
  const KeyEncoding encoding = keyEncoding(team);
  if (encoding == KeyEncoding::None || !isPlay(game, p)) return std::nullopt;
  return playStartKey(game, encoding, p);
}

std::optional<int32_t> playEndKey(const GameRecord& game, const TeamRecord& team, int32_t p) {
  const KeyEncoding encoding = keyEncoding(team);
  if (encoding == KeyEncoding::None || !isPlay(game, p)) return std::nullopt;
  return playEndKey(game, encoding, p);
}

Appearance appearanceAtKey(const MemberRecord& member, int32_t key) {
  return appearanceAt(member, appearanceInForce(member, key));
}

int32_t FindByBattingOrder(const GameRecord& game, const TeamRecord& team, int32_t order,
                           int32_t p) {
  return findAtStart(game, team, &Appearance::order, order, p);
}

int32_t FindByPosition(const GameRecord& game, const TeamRecord& team, int32_t position,
                       int32_t p) {
  return findAtStart(game, team, &Appearance::position, position, p);
}

}  // namespace nubara
