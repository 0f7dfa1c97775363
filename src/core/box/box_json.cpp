#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "box/box_text.h"
#include "box/plate_texts.h"
#include "text/cp932.h"
#include "view/line_score.h"

namespace nubara::box {
namespace {

// JSON text of CP932 bytes: converted to UTF-8, then escaped (after the
// conversion, since a CP932 trail byte may be a backslash). Runs of bytes
// that need no escape are copied whole.
void appendString(std::string& out, std::string_view cp932) {
  bool plain = true;
  for (const char c : cp932)
    plain = plain && static_cast<unsigned char>(c) >= 0x20 &&
            static_cast<unsigned char>(c) < 0x80 && c != '"' && c != '\\';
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

// Writes each token with its separator straight into the output's bytes,
// which grow a chunk at a time: a box of some thousand tokens is written for
// every game of a batch. finish() gives the output its final size.
class JsonWriter {
 public:
  // Room for a typical box is made at once, a game's box being some 9 KB.
  explicit JsonWriter(std::string& out) : out_(out), size_(out.size()) {
    out_.resize(size_ + 12288);
  }

  void key(std::string_view name) {
    char* p = room(name.size() + 4);
    if (!fresh_) *p++ = ',';
    *p++ = '"';
    p = copy(p, name);
    *p++ = '"';
    *p++ = ':';
    done(p);
    fresh_ = true;
  }
  void open(char bracket) {
    char* p = room(2);
    if (!fresh_) *p++ = ',';
    *p++ = bracket;
    done(p);
    fresh_ = true;
  }
  void close(char bracket) {
    char* p = room(1);
    *p++ = bracket;
    done(p);
    fresh_ = false;
  }
  void value(int32_t number) {
    char* p = room(13);
    if (!fresh_) *p++ = ',';
    done(std::to_chars(p, p + 12, number).ptr);
    fresh_ = false;
  }
  void value(bool flag) { raw(flag ? std::string_view("true") : std::string_view("false")); }
  void text(std::string_view cp932) {
    thread_local std::string escaped;
    escaped.clear();
    appendString(escaped, cp932);
    raw(escaped);
  }
  // A value already written as JSON.
  void raw(std::string_view json) {
    char* p = room(json.size() + 1);
    if (!fresh_) *p++ = ',';
    done(copy(p, json));
    fresh_ = false;
  }
  void null() { raw("null"); }
  void field(std::string_view name, int32_t number) {
    key(name);
    value(number);
  }
  void field(std::string_view name, bool flag) {
    key(name);
    value(flag);
  }
  void textField(std::string_view name, std::string_view cp932) {
    key(name);
    text(cp932);
  }
  void finish() { out_.resize(size_); }

 private:
  char* room(size_t bytes) {
    if (size_ + bytes > out_.size()) [[unlikely]]
      out_.resize(std::max(out_.size() * 2, size_ + bytes + 8192));
    return out_.data() + size_;
  }
  void done(char* end) { size_ = static_cast<size_t>(end - out_.data()); }
  static char* copy(char* to, std::string_view from) {
    std::memcpy(to, from.data(), from.size());
    return to + from.size();
  }

  std::string& out_;
  size_t size_;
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
    std::array<std::array<std::string, kMaxMembers>, 2> names;
    std::array<std::array<std::string, kMaxMembers>, 2> sources;  // the names' CP932
    // The plate results met so far (a few dozen kinds), as JSON strings.
    std::vector<std::pair<std::string, std::string>> results;
    std::vector<uint64_t> resultKeys;  // by result, for the search
  };
  Memory& memory;

  std::string_view name(int32_t t, int32_t member) const {
    return memory.names[static_cast<size_t>(t)][static_cast<size_t>(member)];
  }

  std::string_view result(const std::string& cp932) const {
    // A result is a few bytes: those up to eight, with the length, are its key.
    uint64_t key = cp932.size();
    for (size_t i = 0; i < cp932.size() && i < 7; ++i)
      key |= uint64_t{static_cast<unsigned char>(cp932[i])} << (8 * (i + 1));
    for (size_t i = 0; i < memory.resultKeys.size(); ++i)
      if (memory.resultKeys[i] == key && memory.results[i].first == cp932)
        return memory.results[i].second;
    std::string json;
    appendString(json, cp932);
    memory.resultKeys.push_back(key);
    memory.results.emplace_back(cp932, std::move(json));
    return memory.results.back().second;
  }

  JsonGame(const GameRecord& game, Memory& kept) : record(game), memory(kept) {
    for (int32_t t = 0; t < 2; ++t) {
      const TeamRecord& team = teamOf(game, t);
      for (int32_t m = 0; m < usedMemberCount(team); ++m) {
        // A batch's games often name the same players in the same places.
        const std::string& source = team.members[static_cast<size_t>(m)].name;
        std::string& kept = memory.sources[static_cast<size_t>(t)][static_cast<size_t>(m)];
        std::string& name = memory.names[static_cast<size_t>(t)][static_cast<size_t>(m)];
        if (kept == source && !name.empty()) continue;
        kept = source;
        name.clear();
        appendString(name, source);
      }
    }
  }
};

void player(JsonWriter& json, const JsonGame& game, int32_t t, int32_t member) {
  const TeamRecord& team = teamOf(game.record, t);
  const bool known = member >= 0 && member < usedMemberCount(team);
  json.field("number", known ? team.members[static_cast<size_t>(member)].number : kNone);
  json.key("name");
  json.raw(known ? game.name(t, member) : std::string_view("\"\""));
}

void decision(JsonWriter& json, const JsonGame& game, const char* name, const Decision& who) {
  json.key(name);
  if (!who.exists()) {
    json.null();
    return;
  }
  json.open('{');
  json.textField("team", who.team == 0 ? "bef" : "aft");
  player(json, game, who.team, who.member);
  json.close('}');
}

const char* roleName(EntryRole role) {
  switch (role) {
    case EntryRole::Starter:
      return "starter";
    case EntryRole::PinchHitter:
      return "pinch hitter";
    case EntryRole::PinchRunner:
      return "pinch runner";
    case EntryRole::Fielder:
      return "fielder";
  }
  return "";
}

void batters(JsonWriter& json, const JsonGame& game, int32_t t, const TeamBox& team) {
  json.key("batters");
  json.open('[');
  for (const BatterLine& line : team.batters) {
    json.open('{');
    player(json, game, t, line.member);
    json.field("order", line.order);
    json.textField("role", roleName(line.role));
    json.key("pos");
    json.open('[');
    for (const int32_t position : line.positions) json.value(position);
    json.close(']');
    json.field("PA", line.plateAppearances);
    json.field("AB", line.atBats);
    json.field("R", line.runs);
    json.field("H", line.hits);
    json.field("2B", line.doubles);
    json.field("3B", line.triples);
    json.field("HR", line.homeRuns);
    json.field("RBI", line.rbi);
    json.field("SO", line.strikeouts);
    json.field("BB", line.walks);
    json.field("HBP", line.hitByPitch);
    json.field("SH", line.sacrificeBunts);
    json.field("SF", line.sacrificeFlies);
    json.field("SB", line.stolenBases);
    json.field("CS", line.caughtStealing);
    json.field("E", line.errors);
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

void pitchers(JsonWriter& json, const JsonGame& game, int32_t t, const TeamBox& team) {
  json.key("pitchers");
  json.open('[');
  for (const PitcherLine& line : team.pitchers) {
    json.open('{');
    player(json, game, t, line.member);
    json.field("started", line.started);
    json.textField("IP", inningsText(line));
    json.field("OUTS", line.outs);
    json.field("BF", line.battersFaced);
    json.field("NP", line.pitches);
    json.field("H", line.hits);
    json.field("HR", line.homeRuns);
    json.field("BB", line.walks);
    json.field("HBP", line.hitBatsmen);
    json.field("SO", line.strikeouts);
    json.field("WP", line.wildPitches);
    json.field("BK", line.balks);
    json.field("R", line.runs);
    json.field("ER", line.earnedRuns);
    json.field("W", line.win);
    json.field("L", line.loss);
    json.field("SV", line.save);
    json.field("HLD", line.hold);
    json.field("HP", line.holdPoints);
    json.close('}');
  }
  json.close(']');
}

void notes(JsonWriter& json, const JsonGame& game, const char* name,
           const std::vector<EventNote>& list) {
  json.key(name);
  json.open('[');
  for (const EventNote& note : list) {
    json.open('{');
    json.textField("team", note.team == 0 ? "bef" : "aft");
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
  JsonWriter json(out);
  json.open('{');
  json.textField("date", gameTimeText(record.gameTime));
  json.textField("rules", box.rules == RuleSet::Npb ? "npb" : "mlb");
  json.field("innings", box.innings);
  for (int32_t t = 0; t < 2; ++t) {
    const TeamBox& team = box.teams[static_cast<size_t>(t)];
    json.key(t == 0 ? "bef" : "aft");
    json.open('{');
    json.textField("name", teamOf(record, t).name);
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
    json.textField("team", who.team == 0 ? "bef" : "aft");
    player(json, game, who.team, who.member);
    json.close('}');
  }
  json.close(']');
  json.close('}');
  json.key("homeRuns");
  json.open('[');
  for (const HomeRunNote& hr : box.homeRuns) {
    json.open('{');
    json.textField("team", hr.team == 0 ? "bef" : "aft");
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
  json.finish();
  out += '\n';
}

}  // namespace nubara::box
