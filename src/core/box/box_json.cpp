#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "box/box_text.h"
#include "box/plate_texts.h"
#include "common/byte_writer.h"
#include "text/cp932.h"
#include "view/line_score.h"

namespace nubara::box {
namespace {

using byte_text::writeBytes;
using byte_text::writeInt;
using byte_text::writeShortBytes;

// Whether `cp932` goes into JSON as it stands: printable ASCII without a
// quote or a backslash.
bool isPlainAscii(std::string_view cp932) {
  for (const char c : cp932) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80 || u == '"' || u == '\\') return false;
  }
  return true;
}

// JSON text of CP932 bytes: converted to UTF-8, then escaped (after the
// conversion, since a CP932 trail byte may be a backslash). Runs of bytes
// that need no escape are copied whole.
void appendString(std::string& out, std::string_view cp932) {
  const bool plain = isPlainAscii(cp932);
  const std::string converted = plain ? std::string() : cp932ToUtf8(cp932);
  const std::string_view utf8 = plain ? cp932 : std::string_view(converted);
  out += '"';
  size_t from = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char u = static_cast<unsigned char>(utf8[i]);
    if (u >= 0x20 && u != '"' && u != '\\') continue;
    out.append(utf8.substr(from, i - from));
    if (u == '"' || u == '\\') {
      out += '\\';
      out += static_cast<char>(u);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    }
    from = i + 1;
  }
  out.append(utf8.substr(from));
  out += '"';
}

// Writes the box token by token into a buffer this thread keeps from game
// to game, whose bytes nobody fills beforehand, and appends what was
// written to the output in one copy: a box is some thousand tokens and
// 9 KB, written for every game of a batch. Every token asks for its room,
// a comparison; the buffer doubles when a game of long names needs it.
class JsonWriter {
 public:
  JsonWriter() {
    Kept& kept = buffer();
    if (kept.size == 0) grow(kept, 16384);
    begin_ = kept.bytes.get();
    p_ = begin_;
    end_ = begin_ + kept.size;
  }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  // A key of the literal `name`, which needs no escape.
  template <size_t N>
  void key(const char (&name)[N]) {
    p_ = writeKey(room(N + 3), name);
    fresh_ = true;
  }
  void open(char bracket) {
    char* p = room(2);
    *p = ',';
    p += !fresh_;
    *p++ = bracket;
    p_ = p;
    fresh_ = true;
  }
  void close(char bracket) {
    *room(1) = bracket;
    ++p_;
    fresh_ = false;
  }
  void value(int32_t number) {
    char* p = room(1 + byte_text::kIntRoom);
    *p = ',';
    p_ = writeInt(p + !fresh_, number);
    fresh_ = false;
  }
  void value(bool flag) { raw(flag ? std::string_view("true") : std::string_view("false")); }
  // A CP932 text as a JSON string.
  void text(std::string_view cp932) {
    if (isPlainAscii(cp932)) [[likely]] {
      char* p = room(cp932.size() + 3);
      *p = ',';
      p += !fresh_;
      *p++ = '"';
      p = writeShortBytes(p, cp932);
      *p++ = '"';
      p_ = p;
      fresh_ = false;
      return;
    }
    thread_local std::string escaped;
    escaped.clear();
    appendString(escaped, cp932);
    raw(escaped);
  }
  // A value already written as JSON.
  void raw(std::string_view json) {
    char* p = room(json.size() + 1);
    *p = ',';
    p_ = writeShortBytes(p + !fresh_, json);
    fresh_ = false;
  }
  void null() { raw("null"); }
  template <size_t N>
  void field(const char (&name)[N], int32_t number) {
    p_ = writeInt(writeKey(room(N + 3 + byte_text::kIntRoom), name), number);
    fresh_ = false;
  }
  template <size_t N>
  void field(const char (&name)[N], bool flag) {
    key(name);
    value(flag);
  }
  template <size_t N>
  void textField(const char (&name)[N], std::string_view cp932) {
    key(name);
    text(cp932);
  }
  void lineEnd() {
    *room(1) = '\n';
    ++p_;
  }
  // Writes `,"key":number` for each of `keys` (given as those bytes) and
  // `numbers`, in one room: the figures of a player, after a value of his.
  template <size_t N>
  void figures(const std::array<std::string_view, N>& keys, const std::array<int32_t, N>& numbers) {
    char* p = room(N * (16 + byte_text::kIntRoom));
    for (size_t i = 0; i < N; ++i) p = writeInt(writeShortBytes(p, keys[i]), numbers[i]);
    p_ = p;
    fresh_ = false;
  }
  // Appends what was written to `out`.
  void finish(std::string& out) const {
    out.append(begin_, static_cast<size_t>(p_ - begin_));
    Kept& kept = buffer();
    if (kept.size > (1 << 20)) kept = Kept{};  // after a game of giant names
  }

 private:
  struct Kept {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
  };
  static Kept& buffer() {
    thread_local Kept kept;
    return kept;
  }
  // Makes `kept` hold at least `size` bytes, keeping the `used` first.
  static void grow(Kept& kept, size_t size, size_t used = 0) {
    std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(size);
    if (used > 0) std::memcpy(bytes.get(), kept.bytes.get(), used);
    kept.bytes = std::move(bytes);
    kept.size = size;
  }
  char* room(size_t bytes) {
    if (static_cast<size_t>(end_ - p_) < bytes) [[unlikely]]
      enlarge(bytes);
    return p_;
  }
  [[gnu::noinline]] void enlarge(size_t bytes) {
    Kept& kept = buffer();
    const size_t used = static_cast<size_t>(p_ - begin_);
    grow(kept, std::max(2 * kept.size, used + bytes + 8192), used);
    begin_ = kept.bytes.get();
    p_ = begin_ + used;
    end_ = begin_ + kept.size;
  }

  template <size_t N>
  char* writeKey(char* p, const char (&name)[N]) const {
    *p = ',';
    p += !fresh_;
    *p++ = '"';
    std::memcpy(p, name, N - 1);
    p += N - 1;
    *p++ = '"';
    *p++ = ':';
    return p;
  }

  char* begin_ = nullptr;
  char* p_ = nullptr;
  char* end_ = nullptr;
  bool fresh_ = true;
};

const TeamRecord& teamOf(const GameRecord& game, int32_t t) {
  return t == 0 ? game.teamBef : game.teamAft;
}

// The game and its members' names as JSON strings, made once: a player
// is named in several places.
struct JsonGame {
  const GameRecord& record;
  // Kept per thread from game to game, with the memory of their texts.
  struct Memory {
    // Every name met so far (CP932) as a JSON string: a season's games
    // name the same few hundred players again and again.
    std::unordered_map<std::string, std::string> known;
    // This game's members' names, in `known`.
    std::array<std::array<const std::string*, kMaxMembers>, 2> names{};

    const std::string& json(const std::string& cp932) {
      const auto [at, fresh] = known.try_emplace(cp932);
      if (fresh) appendString(at->second, cp932);
      return at->second;
    }
    // The plate results met so far (a few dozen kinds), as JSON strings.
    std::vector<std::pair<std::string, std::string>> results;
    // By a hash of a result's first bytes, its index in `results` plus one
    // (0 for none); a full table sends a result to the list's search.
    std::array<uint8_t, 256> slots{};
    std::array<uint64_t, 256> slotKeys{};  // the key of the result in each slot
  };
  Memory& memory;

  std::string_view name(int32_t t, int32_t member) const {
    return *memory.names[static_cast<size_t>(t)][static_cast<size_t>(member)];
  }

  std::string_view result(const std::string& cp932) const {
    // A result is a few bytes: those up to seven, with the length, are its key.
    uint64_t key = cp932.size();
    for (size_t i = 0; i < cp932.size() && i < 7; ++i)
      key |= uint64_t{static_cast<unsigned char>(cp932[i])} << (8 * (i + 1));
    size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 56);
    for (size_t probe = 0; probe < memory.slots.size(); ++probe) {
      const uint8_t at = memory.slots[slot];
      if (at == 0) break;
      // A key holds the whole of a result up to seven bytes.
      if (memory.slotKeys[slot] == key &&
          (cp932.size() <= 7 || memory.results[at - 1u].first == cp932))
        return memory.results[at - 1u].second;
      slot = (slot + 1) % memory.slots.size();
    }
    for (const auto& [source, json] : memory.results)
      if (source == cp932) return json;
    std::string json;
    appendString(json, cp932);
    memory.results.emplace_back(cp932, std::move(json));
    // The table holds the first 200 results met; a few dozen kinds exist.
    if (memory.results.size() <= 200 && memory.slots[slot] == 0) {
      memory.slots[slot] = static_cast<uint8_t>(memory.results.size());
      memory.slotKeys[slot] = key;
    }
    return memory.results.back().second;
  }

  JsonGame(const GameRecord& game, Memory& kept) : record(game), memory(kept) {
    // Room for this game's names, whose places must hold while it is written.
    if (memory.known.size() > 4096) memory.known.clear();
    for (int32_t t = 0; t < 2; ++t) {
      const TeamRecord& team = teamOf(game, t);
      for (int32_t m = 0; m < usedMemberCount(team); ++m)
        memory.names[static_cast<size_t>(t)][static_cast<size_t>(m)] =
            &memory.json(team.members[static_cast<size_t>(m)].name);
    }
  }
};

// How a player came into the game, as a JSON string.
std::string_view roleJson(EntryRole role) {
  switch (role) {
    case EntryRole::Starter:
      return R"("starter")";
    case EntryRole::PinchHitter:
      return R"("pinch hitter")";
    case EntryRole::PinchRunner:
      return R"("pinch runner")";
    case EntryRole::Fielder:
      return R"("fielder")";
  }
  return R"("")";
}

// A team's side, as a JSON string.
std::string_view sideJson(int32_t team) { return team == 0 ? R"("bef")" : R"("aft")"; }

void player(JsonWriter& json, const JsonGame& game, int32_t t, int32_t member) {
  const TeamRecord& team = teamOf(game.record, t);
  const bool known = member >= 0 && member < usedMemberCount(team);
  json.field("number", known ? team.members[static_cast<size_t>(member)].number : kNone);
  json.key("name");
  json.raw(known ? game.name(t, member) : std::string_view("\"\""));
}

template <size_t N>
void decision(JsonWriter& json, const JsonGame& game, const char (&name)[N], const Decision& who) {
  json.key(name);
  if (!who.exists()) {
    json.null();
    return;
  }
  json.open('{');
  json.key("team");
  json.raw(sideJson(who.team));
  player(json, game, who.team, who.member);
  json.close('}');
}

// A batter's figures, each key with its comma before it (at most 16 bytes).
constexpr std::array<std::string_view, 16> kBatterKeys = {
    R"(,"PA":)", R"(,"AB":)",  R"(,"R":)",  R"(,"H":)",  R"(,"2B":)",  R"(,"3B":)",
    R"(,"HR":)", R"(,"RBI":)", R"(,"SO":)", R"(,"BB":)", R"(,"HBP":)", R"(,"SH":)",
    R"(,"SF":)", R"(,"SB":)",  R"(,"CS":)", R"(,"E":)"};

void batters(JsonWriter& json, const JsonGame& game, int32_t t, const TeamBox& team) {
  json.key("batters");
  json.open('[');
  for (const BatterLine& line : team.batters) {
    json.open('{');
    player(json, game, t, line.member);
    json.field("order", line.order);
    json.key("role");
    json.raw(roleJson(line.role));
    json.key("pos");
    json.open('[');
    for (const int32_t position : line.positions) json.value(position);
    json.close(']');
    json.figures(
        kBatterKeys,
        {line.plateAppearances, line.atBats, line.runs, line.hits, line.doubles, line.triples,
         line.homeRuns, line.rbi, line.strikeouts, line.walks, line.hitByPitch, line.sacrificeBunts,
         line.sacrificeFlies, line.stolenBases, line.caughtStealing, line.errors});
    // Each plate appearance as [inning, result].
    json.key("results");
    json.open('[');
    for (const PlateResult& result : line.results) {
      json.open('[');
      json.value(result.halfInning / 2 + 1);
      json.raw(game.result(result.text));
      json.close(']');
    }
    json.close(']');
    json.close('}');
  }
  json.close(']');
}

// A pitcher's counted figures, as kBatterKeys.
constexpr std::array<std::string_view, 12> kPitcherKeys = {
    R"(,"OUTS":)", R"(,"BF":)", R"(,"NP":)", R"(,"H":)",  R"(,"HR":)", R"(,"BB":)",
    R"(,"HBP":)",  R"(,"SO":)", R"(,"WP":)", R"(,"BK":)", R"(,"R":)",  R"(,"ER":)"};

void pitchers(JsonWriter& json, const JsonGame& game, int32_t t, const TeamBox& team) {
  json.key("pitchers");
  json.open('[');
  for (const PitcherLine& line : team.pitchers) {
    json.open('{');
    player(json, game, t, line.member);
    json.field("started", line.started);
    json.textField("IP", inningsText(line));
    json.figures(kPitcherKeys, {line.outs, line.battersFaced, line.pitches, line.hits,
                                line.homeRuns, line.walks, line.hitBatsmen, line.strikeouts,
                                line.wildPitches, line.balks, line.runs, line.earnedRuns});
    json.field("W", line.win);
    json.field("L", line.loss);
    json.field("SV", line.save);
    json.field("HLD", line.hold);
    json.field("HP", line.holdPoints);
    json.close('}');
  }
  json.close(']');
}

template <size_t N>
void notes(JsonWriter& json, const JsonGame& game, const char (&name)[N],
           const std::vector<EventNote>& list) {
  json.key(name);
  json.open('[');
  for (const EventNote& note : list) {
    json.open('{');
    json.key("team");
    json.raw(sideJson(note.team));
    player(json, game, note.team, note.member);
    json.field("inning", note.halfInning / 2 + 1);
    json.close('}');
  }
  json.close(']');
}

}  // namespace

void appendBoxJson(const GameRecord& record, const BoxScore& box, std::string& out) {
  thread_local JsonGame::Memory memory;
  const JsonGame game(record, memory);
  JsonWriter json;
  json.open('{');
  json.textField("date", gameTimeText(record.gameTime));
  json.textField("rules", box.rules == RuleSet::Npb ? "npb" : "mlb");
  json.field("innings", box.innings);
  for (int32_t t = 0; t < 2; ++t) {
    const TeamBox& team = box.teams[static_cast<size_t>(t)];
    json.key(t == 0 ? "bef" : "aft");
    json.open('{');
    json.key("name");
    json.raw(memory.json(teamOf(record, t).name));
    json.key("lineScore");
    json.open('[');
    for (const int32_t runs : team.inningRuns) json.value(runs);
    json.close(']');
    json.field("lastHalfNotPlayed", team.lastHalfNotPlayed);
    json.field("walkOff", team.walkOff);
    json.field("runs", team.runs);
    json.field("hits", team.hits);
    json.field("errors", team.errors);
    json.field("leftOnBase", team.leftOnBase);
    json.field("doublePlays", team.doublePlays);
    json.field("triplePlays", team.triplePlays);
    json.field("sacrificeBunts", team.sacrificeBunts);
    json.field("sacrificeFlies", team.sacrificeFlies);
    json.field("stolenBases", team.stolenBases);
    json.field("caughtStealing", team.caughtStealing);
    json.field("earnedRuns", team.earnedRuns);
    json.field("pitchersEarnedRuns", team.pitchersEarnedRuns);
    batters(json, game, t, team);
    pitchers(json, game, t, team);
    json.close('}');
  }
  json.key("decisions");
  json.open('{');
  decision(json, game, "win", box.win);
  decision(json, game, "loss", box.loss);
  decision(json, game, "save", box.save);
  json.key("holds");
  json.open('[');
  for (const Decision& who : box.holds) {
    json.open('{');
    json.key("team");
    json.raw(sideJson(who.team));
    player(json, game, who.team, who.member);
    json.close('}');
  }
  json.close(']');
  json.close('}');
  json.key("homeRuns");
  json.open('[');
  for (const HomeRunNote& hr : box.homeRuns) {
    json.open('{');
    json.key("team");
    json.raw(sideJson(hr.team));
    player(json, game, hr.team, hr.batter);
    json.field("countInGame", hr.countInGame);
    json.field("inning", hr.halfInning / 2 + 1);
    json.field("runs", hr.runs);
    json.key("pitcher");
    json.open('{');
    player(json, game, 1 - hr.team, hr.pitcher);
    json.close('}');
    json.close('}');
  }
  json.close(']');
  notes(json, game, "stolenBases", box.stolenBases);
  notes(json, game, "caughtStealing", box.caughtStealing);
  notes(json, game, "errors", box.errors);
  notes(json, game, "wildPitches", box.wildPitches);
  notes(json, game, "passedBalls", box.passedBalls);
  notes(json, game, "balks", box.balks);
  json.close('}');
  json.lineEnd();
  json.finish(out);
}

}  // namespace nubara::box
