// The game file reader as it stood before it was rewritten for speed, kept
// unchanged as the reference that the differential fuzz target holds the
// present reader to: the same record and the same diagnostics on every input.
// Built into that target only.

#include "reference/reference_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "text/cp932.h"

namespace nubara::reference {
namespace {

constexpr int32_t kMaxPlays = 1000000;
constexpr int32_t kMaxItems = 128;

constexpr size_t kMaxTeamNameBytes = 255;
// Any file may create this many plays; beyond it a count must be backed by
// the play lines the rest of the file can hold, four bytes each ("\nPLY").
constexpr int64_t kMinPlayBound = 4096;

// A number read from bytes, and whether it had to be clipped into int32.
struct Number {
  int32_t value = 0;
  bool clipped = false;
};

// The value of the decimal digits [start, stop), saturated at the int32 range.
Number digitsValue(const char* start, const char* stop, bool negative) {
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (const char* q = start; q < stop && magnitude <= kLimit; ++q)
    magnitude = magnitude * 10 + (*q - '0');
  const int64_t bound = negative ? kLimit : kLimit - 1;
  if (magnitude > bound) return {static_cast<int32_t>(negative ? -bound : bound), true};
  return {static_cast<int32_t>(negative ? -magnitude : magnitude), false};
}

// Reads the decimal digits from `cursor` on and leaves it on the first byte
// that is not a digit. Nine digits cannot overflow 32 bits, so only longer
// numbers take the careful path.
inline Number readDigits(const char*& cursor, const char* end, bool negative) {
  const char* p = cursor;
  uint32_t value = 0;
  while (p < end) {
    const uint32_t digit = static_cast<unsigned char>(*p) - static_cast<uint32_t>('0');
    if (digit > 9) break;
    value = value * 10 + digit;
    ++p;
  }
  const char* const start = cursor;
  cursor = p;
  if (p - start > 9) return digitsValue(start, p, negative);
  return {negative ? static_cast<int32_t>(0u - value) : static_cast<int32_t>(value), false};
}

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Item numbers and the GAME time: white space, an optional sign, digits; the
// first other byte ends the number; no digits give 0.
inline Number itemNumber(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && isWhiteSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  return readDigits(p, end, negative);
}

// Header numbers: leading spaces, an optional '-', digits.
Number headerNumber(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && *p == '-') {
    negative = true;
    ++p;
  }
  return readDigits(p, end, negative);
}

// The items of one line, at most kMaxItems; `truncated` when more followed.
struct Items {
  std::array<std::string_view, kMaxItems> item;
  int32_t count = 0;
  bool truncated = false;

  std::string_view operator[](int32_t i) const { return item[static_cast<size_t>(i)]; }
};

// The end of the item that begins at `p`: the first separator outside a
// double-byte character, or the end of the line. Tokenizer A
// (`spaceSeparates`) ends items at commas and spaces, tokenizer B at commas
// only. A CP932 lead byte takes the byte after it along, so the second byte
// of a double-byte character never separates.
inline const char* itemEnd(const char* p, const char* end, bool spaceSeparates) {
  while (p < end) {
    const auto c = static_cast<unsigned char>(*p);
    if (c > ',' && c < 0x81) {  // digits, signs, letters: the common bytes
      ++p;
    } else if (c == ',' || (c == ' ' && spaceSeparates)) {
      return p;
    } else {
      p += isCp932LeadByte(c) ? 2 : 1;
    }
  }
  return end;  // a lead byte at the very end ends the line
}

// Splits `text` into at most `limit` items. Outside an item, tokenizer A
// skips spaces; with both tokenizers a comma there gives an empty item. The
// separator that ends an item is consumed with it.
void tokenize(std::string_view text, bool spaceSeparates, Items& items, int32_t limit = kMaxItems) {
  const char* p = text.data();
  const char* const end = p + text.size();
  int32_t count = 0;
  items.truncated = false;
  while (p < end) {
    if (*p == ' ' && spaceSeparates) {
      ++p;
      continue;
    }
    if (count == limit) {
      items.truncated = true;
      break;
    }
    const char* const start = p;
    if (*p != ',') p = itemEnd(p, end, spaceSeparates);
    items.item[static_cast<size_t>(count++)] =
        std::string_view(start, static_cast<size_t>(p - start));
    if (p < end) ++p;
  }
  items.count = count;
}

// Reads up to `wanted` items of tokenizer A from `cursor` as numbers into
// `out` and gives how many there were. The byte at `end` must be one that
// ends a number (the line's CR or LF). Plain items such as 12 or -1 take a
// short road; anything else is read by the item number rule.
int32_t readNumbers(const char*& cursor, const char* end, int32_t* out, int32_t wanted,
                    bool& clipped) {
  const char* p = cursor;
  int32_t count = 0;
  while (count < wanted) {
    while (*p == ' ') ++p;
    if (p >= end) break;
    const char* const start = p;
    const bool negative = *p == '-';
    p += negative;
    uint32_t digit = static_cast<unsigned char>(*p) - static_cast<uint32_t>('0');
    if (digit <= 9) {
      const char* const digits = p;
      uint32_t value = digit;
      while ((digit = static_cast<unsigned char>(*++p) - static_cast<uint32_t>('0')) <= 9)
        value = value * 10 + digit;
      const char c = *p;
      // A plain item ends at its separator or at the end of the line.
      if (p - digits <= 9 && (c == ',' || c == ' ' || p == end)) {
        out[count++] = negative ? static_cast<int32_t>(0u - value) : static_cast<int32_t>(value);
        p += p < end;
        continue;
      }
    } else if (*start == ',') {
      out[count++] = 0;
      p = start + 1;
      continue;
    }
    const char* const stop = itemEnd(start, end, true);
    const Number number = itemNumber(std::string_view(start, static_cast<size_t>(stop - start)));
    out[count++] = number.value;
    clipped |= number.clipped;
    p = stop + (stop < end);
  }
  cursor = p;
  return count;
}

// Keeps at most `limit` bytes of `text` without splitting a double-byte character.
std::string_view clipText(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t i = 0;
  while (i < limit) {
    const size_t width = isCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return text.substr(0, i);
}

class Reader {
 public:
  Reader(std::string_view bytes, GameRecord& game, ReferenceDiagnostics* diagnostics)
      : bytes_(bytes), game_(game), diagnostics_(diagnostics) {}

  bool run() {
    const bool complete = walk();
    // The list was only ever extended; the last count says how many plays there are.
    if (sawPlayCount_) game_.plays.resize(static_cast<size_t>(playCount_));
    return complete;
  }

 private:
  bool walk() {
    const char* data = bytes_.data();
    const size_t size = bytes_.size();
    size_t p = 0;
    while (p < size) {
      ++line_;
      const void* found = std::memchr(data + p, '\n', size - p);
      const size_t lf = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
      size_t stop = lf;
      if (found && stop > p && data[stop - 1] == '\r') --stop;
      if (stop == p) {
        const size_t after = found ? lf + 1 : size;
        const bool more = bytes_.find_first_not_of("\r\n", after) != std::string_view::npos;
        note("empty line: reading stops here; later lines are not read", more);
        return false;
      }
      if (found) {
        handle(std::string_view(data + p, stop - p));
      } else {
        // Every line handed on is followed by a byte that ends numbers (its
        // CR or LF); the last line without a terminator gets one in a copy.
        lastLine_.assign(data + p, stop - p);
        lastLine_.push_back('\n');
        lastLineCopy_ = true;
        handle(std::string_view(lastLine_.data(), stop - p));
      }
      p = found ? lf + 1 : size;
    }
    return true;
  }

  void note(const char* reason, bool dropsContent = false) {
    if (diagnostics_) diagnostics_->push_back({line_, reason, dropsContent});
  }
  void note(std::string reason, bool dropsContent = false) {
    if (diagnostics_) diagnostics_->push_back({line_, std::move(reason), dropsContent});
  }

  static bool startsWith(std::string_view line, std::string_view keyword) {
    return line.size() >= keyword.size() &&
           std::memcmp(line.data(), keyword.data(), keyword.size()) == 0;
  }

  // Keywords are matched as prefixes. No keyword is a prefix of another, so
  // the first byte picks the few candidates and the order among them does
  // not matter; the play lines, most of any file, are found at once.
  void handle(std::string_view line) {
    using Apply = void (Reader::*)(std::string_view rest);
    struct Keyword {
      std::string_view text;
      Apply apply;
    };
    auto match = [&](std::initializer_list<Keyword> candidates) {
      for (const Keyword& keyword : candidates) {
        if (startsWith(line, keyword.text)) {
          (this->*keyword.apply)(line.substr(keyword.text.size()));
          return true;
        }
      }
      return false;
    };
    bool known = false;
    switch (line[0]) {
      case 'P':
        known = match({{"PLY", &Reader::readPlay}});
        break;
      case 'M':
        known = match({{"MEM", &Reader::readMember}});
        break;
      case 'G':
        known = match({{"GAME", &Reader::readGame}});
        break;
      case 'g':
        known = match({{"gameset", &Reader::readGameset}});
        break;
      case 't':
        known = match({{"tmf curBatter", &Reader::readBefCurBatter},
                       {"tmf curPitcher", &Reader::readBefCurPitcher},
                       {"tml curBatter", &Reader::readAftCurBatter},
                       {"tml curPitcher", &Reader::readAftCurPitcher}});
        break;
      case 'T':
        known = match({{"TNA BEF", &Reader::readBefName}, {"TNA AFT", &Reader::readAftName}});
        break;
      case 'N':
        known = match({{"NMM", &Reader::readMemberCount}, {"NPL", &Reader::readPlayCount}});
        break;
      case 'S':
        known = match({{"SCB", &Reader::readBefScore}, {"SCA", &Reader::readAftScore}});
        break;
      default:
        break;
    }
    if (known) return;
    // The writer's own section and comment lines are unknown here by design.
    if (line != "Score" && line != "Member" && !isMemberComment(line))
      note("line ignored: no known keyword");
  }

  static bool isMemberComment(std::string_view line) {
    static const std::string comment =
        utf8ToCp932("背番号/名前/交代回数/イニング・守備位置・打順/球数");
    return line == comment;
  }

  int32_t header(std::string_view rest, const char* what) {
    const Number n = headerNumber(rest);
    if (n.clipped) note(std::string(what) + ": number out of range, clipped");
    return n.value;
  }

  int32_t item(std::string_view text) {
    const Number n = itemNumber(text);
    if (n.clipped) clippedNumber_ = true;
    return n.value;
  }

  void split(std::string_view rest, bool spaceSeparates, const char* what) {
    clippedNumber_ = false;
    tokenize(rest, spaceSeparates, items_);
    if (items_.truncated)
      note(std::string(what) + " line has more than 128 items; the rest are ignored");
  }

  void noteClippedNumbers(const char* what) {
    if (clippedNumber_) note(std::string(what) + " line: a number out of range was clipped");
  }

  // "GAME": drop the last three characters (the writer's milliseconds), then
  // read the number after the keyword and one separator.
  void readGame(std::string_view rest) {
    const size_t lineLength = rest.size() + 4;
    if (lineLength < 3 + 5) {
      game_.gameTime = 0;
      return;
    }
    const Number n = itemNumber(rest.substr(1, lineLength - 3 - 5));
    if (n.clipped) note("GAME: time out of range, clipped");
    game_.gameTime = n.value;
  }

  void readGameset(std::string_view rest) { game_.gameset = header(rest, "gameset"); }
  void readBefCurBatter(std::string_view rest) {
    game_.teamBef.curBatter = header(rest, "tmf curBatter");
  }
  void readBefCurPitcher(std::string_view rest) {
    game_.teamBef.curPitcher = header(rest, "tmf curPitcher");
  }
  void readAftCurBatter(std::string_view rest) {
    game_.teamAft.curBatter = header(rest, "tml curBatter");
  }
  void readAftCurPitcher(std::string_view rest) {
    game_.teamAft.curPitcher = header(rest, "tml curPitcher");
  }

  void readTeamName(TeamRecord& team, std::string_view rest) {
    size_t skip = 0;
    while (skip < rest.size() && rest[skip] == ' ') ++skip;
    std::string_view name = rest.substr(skip);
    if (name.size() > kMaxTeamNameBytes) {
      name = clipText(name, kMaxTeamNameBytes);
      note("team name longer than 255 bytes, clipped");
    }
    team.name.assign(name);
    team.hasName = true;
    team_ = &team;
    memberRow_ = 0;
  }
  void readBefName(std::string_view rest) { readTeamName(game_.teamBef, rest); }
  void readAftName(std::string_view rest) { readTeamName(game_.teamAft, rest); }

  void readMemberCount(std::string_view rest) {
    if (!team_) {
      note("NMM before any team line: ignored");
      return;
    }
    const int32_t count = header(rest, "NMM");
    team_->memberCount = std::clamp(count, 0, kMaxMembers);
    if (count != team_->memberCount) note("NMM: member count outside 0-24, clipped");
  }

  void readMember(std::string_view rest) {
    if (!team_) {
      note("MEM before any team line: ignored");
      return;
    }
    const int32_t row = memberRow_;
    if (memberRow_ < std::numeric_limits<int32_t>::max()) ++memberRow_;
    if (row >= kMaxMembers) {
      note("MEM: more than 24 members for the team; line ignored");
      return;
    }
    split(rest.empty() ? rest : rest.substr(1), false, "MEM");
    const int32_t count = items_.count;
    // A member without appearances needs only number, name, 0 and pitches.
    const int32_t n = count >= 3 ? item(items_[2]) : 0;
    if (count < 4 || (n != 0 && count < 7)) {
      note("MEM line with too few items: member not read, its row is skipped");
      return;
    }
    MemberRecord& member = team_->members[static_cast<size_t>(row)];
    member.number = items_[0].empty() ? kNone : item(items_[0]);
    if (items_[1].empty())
      member.name = "xxx";
    else
      member.name.assign(items_[1]);

    int32_t entries = std::clamp(n, 0, kMaxAppearances);
    if (n < 0) note("MEM: negative appearance count read as 0");
    if (n > kMaxAppearances) note("MEM: more than 10 appearances; the first 10 are kept");
    const int64_t needed = 4 + 3 * int64_t{std::max(n, 0)};
    int32_t pitchItem = static_cast<int32_t>(needed - 1);
    if (count < needed) {
      // A short line: keep the whole entries that fit before the last item,
      // which the writer always makes the pitch count.
      entries = std::min(entries, (count - 4) / 3);
      pitchItem = count - 1;
      note("MEM line shorter than its appearance count needs; the entries it holds are kept");
    }
    for (int32_t j = 0; j < entries; ++j) {
      Appearance& entry = member.appearances[static_cast<size_t>(j)];
      entry.start = item(items_[3 + 3 * j]);
      entry.position = item(items_[4 + 3 * j]);
      entry.order = item(items_[5 + 3 * j]);
    }
    member.appearanceCount = entries;
    member.pitchCount = item(items_[pitchItem]);
    noteClippedNumbers("MEM");
  }

  void readScore(std::string_view rest, int32_t parity, int32_t& total, const char* what) {
    split(rest, true, what);
    if (items_.count == 0) {
      note(std::string(what) + " line without items: ignored");
      return;
    }
    const int32_t innings = items_.count - 1;
    const int32_t kept = std::min(innings, kHalfInningSlots / 2);
    if (innings > kept)
      note(std::string(what) + ": more than 18 innings; the extra ones are ignored");
    for (int32_t k = 0; k < kept; ++k)
      game_.halfRuns[static_cast<size_t>(2 * k + parity)] = item(items_[k]);
    total = item(items_[innings]);
    noteClippedNumbers(what);
  }
  void readBefScore(std::string_view rest) { readScore(rest, 0, game_.befTotal, "SCB"); }
  void readAftScore(std::string_view rest) { readScore(rest, 1, game_.aftTotal, "SCA"); }

  void readPlayCount(std::string_view rest) {
    int32_t count = header(rest, "NPL");
    if (count < 0) {
      note("NPL: negative play count read as 0");
      count = 0;
    }
    const int64_t after =
        lastLineCopy_ ? 0 : bytes_.data() + bytes_.size() - (rest.data() + rest.size());
    const int64_t bound = std::min<int64_t>(kMaxPlays, std::max<int64_t>(kMinPlayBound, after / 4));
    if (count > bound) {
      note("NPL: play count larger than the file can hold, clipped to " + std::to_string(bound));
      count = static_cast<int32_t>(bound);
    }
    // Every count replaces the plays, yet reading stays linear whatever the
    // counts say: only the rows filled since the last count go back to their
    // defaults, and the list only grows, to the largest count; run() cuts it
    // to the last one.
    std::vector<PlayRecord>& plays = game_.plays;
    const size_t filled = std::min(filledRows_, plays.size());
    for (size_t i = 0; i < filled; ++i) plays[i] = PlayRecord{};
    if (static_cast<size_t>(count) > plays.size()) plays.resize(static_cast<size_t>(count));
    filledRows_ = 0;
    playCount_ = count;
    playRow_ = 0;
    sawPlayCount_ = true;
  }

  void readPlay(std::string_view rest) {
    if (!sawPlayCount_) {
      note("PLY before any NPL line: ignored");
      return;
    }
    if (playRow_ >= playCount_) {
      note("PLY: more plays than the NPL count; line ignored", true);
      return;
    }
    // A row is filled once after its NPL line, so the play is at its defaults.
    PlayRecord& play = game_.plays[static_cast<size_t>(playRow_++)];
    filledRows_ = static_cast<size_t>(playRow_);
    clippedNumber_ = false;

    // The numbers up to the scored count are read in one pass over the line;
    // the items after them are split as usual.
    const char* p = rest.data();
    const char* const end = p + rest.size();
    int32_t numbers[21];
    const int32_t count = readNumbers(p, end, numbers, 21, clippedNumber_);
    // The numbered items in the order of the line.
    static constexpr int32_t PlayRecord::*kFields[20] = {
        &PlayRecord::kind,          &PlayRecord::halfInning,    &PlayRecord::outs,
        &PlayRecord::balls,         &PlayRecord::strikes,       &PlayRecord::battingOrder,
        &PlayRecord::pitches,       &PlayRecord::batter,        &PlayRecord::fielder,
        &PlayRecord::pitcher,       &PlayRecord::runnerBefore1, &PlayRecord::runnerBefore2,
        &PlayRecord::runnerBefore3, &PlayRecord::runnerAfter1,  &PlayRecord::runnerAfter2,
        &PlayRecord::runnerAfter3,  &PlayRecord::result,        &PlayRecord::rbi,
        &PlayRecord::subBatter,     &PlayRecord::subFielder};
    if (count < 20)
      note("PLY line with fewer than 20 items: the missing fields keep their defaults");
    const int32_t filled = std::min(count, 20);
    for (int32_t i = 0; i < filled; ++i) play.*kFields[i] = numbers[i];
    play.fielder %= 100;  // the hundreds are not kept; the sign is
    if (count <= 20) {
      noteClippedNumbers("PLY");
      return;
    }

    // items_[k] is item 21 + k of the line.
    tokenize(std::string_view(p, static_cast<size_t>(end - p)), true, items_, kMaxItems - 21);
    if (items_.truncated) note("PLY line has more than 128 items; the rest are ignored");
    const int32_t more = items_.count;
    const int32_t scoredCount = numbers[20];
    int32_t next = 0;
    if (scoredCount < 0) note("PLY: negative scored count read as 0");
    if (scoredCount > 0) {
      if (more >= scoredCount) {
        play.scored.resize(static_cast<size_t>(scoredCount));
        for (int32_t k = 0; k < scoredCount; ++k)
          play.scored[static_cast<size_t>(k)] = item(items_[k]);
        next = scoredCount;
      } else {
        // The count promises runners the line does not name: they stand as
        // "none", and the count is held to what a line could ever carry.
        const int32_t kept = std::min(scoredCount, kMaxItems);
        play.scored.assign(static_cast<size_t>(kept), kNone);
        note("PLY: scored count larger than the runners listed; the missing runners are none");
      }
    }

    if (next < more) {
      const int32_t length = item(items_[next++]);
      if (length > 0) {
        if (next < more)
          play.pitchSequence.assign(items_[next++]);
        else
          next = more;
      }
    }
    if (next < more) {
      const int32_t length = item(items_[next++]);
      if (length > 0 && next < more) {
        play.fieldingText.assign(items_[next]);
        setFielderFromText(play);
      }
    }
    noteClippedNumbers("PLY");
  }

  // The fielder concerned is the digit before the first '*', or else the
  // first digit of the text. A '*' in first place marks nobody, so the first
  // byte's value stands then.
  static void setFielderFromText(PlayRecord& play) {
    const std::string text(play.fieldingText);
    play.fielder = static_cast<unsigned char>(text[0]) - '0';
    const size_t star = text.find('*');
    if (star != std::string::npos && star > 0)
      play.fielder = static_cast<unsigned char>(text[star - 1]) - '0';
  }

  std::string_view bytes_;
  GameRecord& game_;
  ReferenceDiagnostics* diagnostics_;
  int32_t line_ = 0;
  TeamRecord* team_ = nullptr;
  int32_t memberRow_ = 0;
  int32_t playRow_ = 0;
  int32_t playCount_ = 0;  // the last NPL count; the list may be longer while reading
  // Leading rows that may differ from the defaults: the rows PLY lines filled
  // since the last count (a record handed in with plays counts them all).
  size_t filledRows_ = game_.plays.size();
  bool sawPlayCount_ = false;
  bool clippedNumber_ = false;
  Items items_;
  std::string lastLine_;
  bool lastLineCopy_ = false;
};

}  // namespace

bool parse(std::string_view bytes, GameRecord& game, ReferenceDiagnostics* diagnostics) {
  return Reader(bytes, game, diagnostics).run();
}

}  // namespace nubara::reference
