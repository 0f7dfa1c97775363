#include <cstdio>
#include <string_view>

#include "box/box_text.h"
#include "box/plate_texts.h"
#include "text/cp932.h"
#include "view/line_score.h"

namespace nubara::box {
namespace {

// JSON text of CP932 bytes: converted to UTF-8, then escaped (after the
// conversion, since a CP932 trail byte may be a backslash).
void appendString(std::string& out, std::string_view cp932) {
  const std::string utf8 = cp932ToUtf8(cp932);
  out += '"';
  for (const char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void key(const char* name) {
    comma();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    fresh_ = true;
  }
  void open(char bracket) {
    comma();
    out_ += bracket;
    fresh_ = true;
  }
  void close(char bracket) {
    out_ += bracket;
    fresh_ = false;
  }
  void value(int32_t number) {
    comma();
    out_ += std::to_string(number);
  }
  void value(bool flag) {
    comma();
    out_ += flag ? "true" : "false";
  }
  void text(std::string_view cp932) {
    comma();
    appendString(out_, cp932);
  }
  void null() {
    comma();
    out_ += "null";
  }
  void field(const char* name, int32_t number) {
    key(name);
    value(number);
  }
  void field(const char* name, bool flag) {
    key(name);
    value(flag);
  }
  void textField(const char* name, std::string_view cp932) {
    key(name);
    text(cp932);
  }

 private:
  void comma() {
    if (!fresh_) out_ += ',';
    fresh_ = false;
  }
  std::string& out_;
  bool fresh_ = true;
};

const TeamRecord& teamOf(const GameRecord& game, int32_t t) {
  return t == 0 ? game.teamBef : game.teamAft;
}

void player(JsonWriter& json, const GameRecord& game, int32_t t, int32_t member) {
  const TeamRecord& team = teamOf(game, t);
  const bool known = member >= 0 && member < usedMemberCount(team);
  json.field("number", known ? team.members[static_cast<size_t>(member)].number : kNone);
  json.textField("name", known ? std::string_view(team.members[static_cast<size_t>(member)].name)
                               : std::string_view());
}

void decision(JsonWriter& json, const GameRecord& game, const char* name, const Decision& who) {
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

void batters(JsonWriter& json, const GameRecord& game, int32_t t, const TeamBox& team) {
  json.key("batters");
  json.open('[');
  for (const BatterLine& line : team.batters) {
    json.open('{');
    player(json, game, t, line.member);
    json.field("order", line.order);
    json.textField("role", roleName(line.role));
    json.key("positions");
    json.open('[');
    for (const int32_t position : line.positions) json.value(position);
    json.close(']');
    json.field("plateAppearances", line.plateAppearances);
    json.field("atBats", line.atBats);
    json.field("runs", line.runs);
    json.field("hits", line.hits);
    json.field("doubles", line.doubles);
    json.field("triples", line.triples);
    json.field("homeRuns", line.homeRuns);
    json.field("rbi", line.rbi);
    json.field("strikeouts", line.strikeouts);
    json.field("walks", line.walks);
    json.field("hitByPitch", line.hitByPitch);
    json.field("sacrificeBunts", line.sacrificeBunts);
    json.field("sacrificeFlies", line.sacrificeFlies);
    json.field("stolenBases", line.stolenBases);
    json.field("caughtStealing", line.caughtStealing);
    json.field("errors", line.errors);
    json.key("results");
    json.open('[');
    for (const PlateResult& result : line.results) {
      json.open('{');
      json.field("inning", result.halfInning / 2 + 1);
      json.field("halfInning", result.halfInning);
      json.textField("text", result.text);
      json.close('}');
    }
    json.close(']');
    json.close('}');
  }
  json.close(']');
}

void pitchers(JsonWriter& json, const GameRecord& game, int32_t t, const TeamBox& team) {
  json.key("pitchers");
  json.open('[');
  for (const PitcherLine& line : team.pitchers) {
    json.open('{');
    player(json, game, t, line.member);
    json.field("started", line.started);
    json.textField("innings", inningsText(line));
    json.field("outs", line.outs);
    json.field("battersFaced", line.battersFaced);
    json.field("pitches", line.pitches);
    json.field("hits", line.hits);
    json.field("homeRuns", line.homeRuns);
    json.field("walks", line.walks);
    json.field("hitBatsmen", line.hitBatsmen);
    json.field("strikeouts", line.strikeouts);
    json.field("wildPitches", line.wildPitches);
    json.field("balks", line.balks);
    json.field("runs", line.runs);
    json.field("earnedRuns", line.earnedRuns);
    json.field("win", line.win);
    json.field("loss", line.loss);
    json.field("save", line.save);
    json.field("hold", line.hold);
    json.field("holdPoints", line.holdPoints);
    json.close('}');
  }
  json.close(']');
}

void notes(JsonWriter& json, const GameRecord& game, const char* name,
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

void appendBoxJson(const GameRecord& game, const BoxScore& box, std::string& out) {
  JsonWriter json(out);
  json.open('{');
  json.textField("date", gameTimeText(game.gameTime));
  json.textField("rules", box.rules == RuleSet::Npb ? "npb" : "mlb");
  json.field("innings", box.innings);
  for (int32_t t = 0; t < 2; ++t) {
    const TeamBox& team = box.teams[static_cast<size_t>(t)];
    json.key(t == 0 ? "bef" : "aft");
    json.open('{');
    json.textField("name", teamOf(game, t).name);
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
  out += '\n';
}

}  // namespace nubara::box
